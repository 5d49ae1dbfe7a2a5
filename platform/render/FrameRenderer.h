// Draws one frame of the game into an offscreen picture of the engine's stage (the layout's
// 720 x 1280 headless, a window's own shape otherwise), at the stage's size or larger for a
// bigger screen (a phone's canvas at its device pixels): background, 3D scene, UI. The 3D
// scene is drawn at most at a budget of pixels and scaled up, the UI always at full size.
// The picture, at the stage's size in layout pixels, is what a screenshot or a share reads;
// the window shows it whole.
#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "platform/core/Stage.h"
#include "platform/render/Gl.h"
#include "platform/render/GlyphCache.h"
#include "platform/render/SceneRenderer.h"
#include "platform/render/Theme.h"
#include "platform/render/UiBatch.h"
#include "platform/render/UiRenderer.h"
#include "platform/share/Image.h"

namespace platform {

class Engine;

class FrameRenderer {
  public:
    static constexpr int kWidth = 720;
    static constexpr int kHeight = 1280;

    // Needs a current OpenGL 3.3 context; nothing with `error` set when it cannot start.
    static std::unique_ptr<FrameRenderer> Create(std::string& error);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The frame's pixels per layout pixel from the next Draw on, at least 1: the window asks
    // for its stage's scale so that the frame is drawn at the size it is shown.
    void SetScale(float scale) { wantedScale_ = std::max(1.0f, scale); }
    void Draw(const Engine& engine);
    // The last drawn frame as RGB24, top row first, at the stage's size in layout pixels.
    bool Read(RgbImage& image, std::string& error) const;
    // Shows the last frame in the window's default framebuffer, filling it.
    void Present(int windowWidth, int windowHeight) const;
    const Theme& theme() const { return theme_; }
    // The last frame's pixels, and its 3D scene's (fewer when over the theme's budget).
    int frameWidth() const { return width_; }
    int frameHeight() const { return height_; }
    int sceneWidth() const { return sceneWidth_; }
    int sceneHeight() const { return sceneHeight_; }

  private:
    FrameRenderer() = default;
    bool MakeTargets(std::string& error);
    void DeleteTargets();
    // Sizes the targets for the stage; false when they stay as they were.
    void FitTargets(const Stage& stage);
    void DrawScene(const Engine& engine);

    Theme theme_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<UiBatch> batch_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;  // the scene's, at its size
    GLuint sceneFbo_ = 0, sceneColor_ = 0;  // the resolved scene, when smaller than the frame
    GLuint frameFbo_ = 0, frameColor_ = 0;
    GLuint readFbo_ = 0, readColor_ = 0;  // the layout-sized copy a scaled frame is read from
    int samples_ = 0;
    float wantedScale_ = 1, scale_ = 1;
    int width_ = kWidth, height_ = kHeight;  // the frame's pixels
    int sceneWidth_ = kWidth, sceneHeight_ = kHeight;
    int readWidth_ = kWidth, readHeight_ = kHeight;  // the stage in layout pixels
};

}  // namespace platform
