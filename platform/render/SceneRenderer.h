// Draws the 3D scene through the active camera: every active MeshRenderer, instanced by
// shape (the balls are one draw call), lit; the drum as a transparent shell; effects that
// burst and fade; and the 3D labels (the numbers on the balls) facing the camera.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Stage.h"
#include "platform/render/Gl.h"
#include "platform/render/Matrix.h"
#include "platform/render/Theme.h"
#include "platform/render/UiBatch.h"

namespace platform {

class Engine;
class Object;
class MeshRenderer;

class SceneRenderer {
  public:
    SceneRenderer(const Theme& theme, int width, int height);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;
    bool ok() const { return program_ != 0; }

    // Draws into the bound frame; the labels go through `labels` (flushed here).
    void Draw(const Engine& engine, UiBatch& labels);

  private:
    enum Shape { kSphere, kBox, kCylinder, kQuad, kShapes };
    struct Instance {
        std::array<float, 16> model;
        Color color;
        Color accent;
        float pattern, shine, edges, unused1;  // pattern: 0 solid, 1 ranges/band, 2 halves
    };
    struct Transparent {
        Instance instance;
        Shape shape;
        bool shell;
        int layer, order;
        float distance;
    };
    struct MeshBuffer {
        GLuint vao = 0, vbo = 0;
        GLsizei count = 0;
    };
    bool FindCamera(const Engine& engine);
    void Collect(const Engine& engine);
    void Add(const Object& o, const MeshRenderer& mesh);
    Instance MakeInstance(const Object& o, const MeshRenderer& mesh, Vec3 scale, float alpha) const;
    void DrawInstances(Shape shape, const Instance* first, size_t count, bool shell);
    void DrawLabels(const Engine& engine, UiBatch& labels);
    void MakeMesh(Shape shape);
    static Mat4 StageView(const Stage& stage);

    const Theme& theme_;
    int width_, height_;  // the design's, whose view the stage shows in its middle
    float stageWidth_ = 720, stageHeight_ = 1280;
    GLuint program_ = 0, instanceVbo_ = 0;
    GLint viewProjUniform_ = -1, eyeUniform_ = -1, shellUniform_ = -1;
    std::array<MeshBuffer, kShapes> meshes_{};
    std::array<std::vector<Instance>, kShapes> opaque_;
    std::vector<Transparent> transparent_;
    std::vector<Instance> single_;
    size_t instanceCapacity_ = 0;
    Mat4 viewProj_;
    Vec3 eye_{}, forward_{0, 0, -1};
    float focal_ = 1;
    double time_ = 0;
};

}  // namespace platform
