/*
 * Draws one frame of the 3D scene with instanced meshes, then its text labels. Draw picks a
 * camera, sorts the visible meshes into one opaque list per shape and a single ordered transparent
 * list, and uploads each group into one shared instance buffer. Opaque groups go first with depth
 * writes, transparent items follow one by one, and the labels come last through the UI batch. The
 * camera and the frame time have to be set before collecting, because distances and burst ages are
 * computed from them.
 */
#include "platform/render/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace platform {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The locations are fixed here and matched by number in MakeMesh. A mat4 takes four of them, so
// model fills 2 to 5 and color starts at 6. The four params are pattern, shine, edges and one
// unused float.
const char* kVertex = R"(layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
layout(location = 2) in mat4 model;
layout(location = 6) in vec4 color;
layout(location = 7) in vec4 accent;
layout(location = 8) in vec4 params;
uniform mat4 viewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out vec4 vAccent;
out vec4 vParams;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(mat3(model) * normal);
    vLocal = position;
    vColor = color;
    vAccent = accent;
    vParams = params;
    gl_Position = viewProj * world;
})";

// Blinn-Phong with a warm key light and a cool fill; a shell adds a fresnel rim so the
// drum reads as glass. Patterns come from the mesh's own coordinates, so they turn with it.
const char* kFragment = R"(in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in vec4 vAccent;
in vec4 vParams;
uniform vec3 eye;
uniform int shell;
out vec4 outColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(eye - vWorld);
    if (!gl_FrontFacing) n = -n;
    vec3 base = vColor.rgb;
    float pattern = vParams.x;
    if (pattern > 0.5 && pattern < 1.5 && abs(vLocal.y) < 0.28) base = vAccent.rgb;
    if (pattern > 1.5 && vLocal.y > 0.0) base = vAccent.rgb;
    vec3 keyDir = normalize(vec3(0.4, 0.8, 0.6));
    vec3 fillDir = normalize(vec3(-0.6, 0.2, 0.3));
    float key = max(dot(n, keyDir), 0.0);
    float fill = max(dot(n, fillDir), 0.0) * 0.35;
    float spec = pow(max(dot(n, normalize(keyDir + v)), 0.0), 48.0) * vParams.y;
    vec3 lit = base * (0.32 + 0.75 * key + fill * vec3(0.8, 0.9, 1.1)) + vec3(spec);
    float alpha = vColor.a;
    // A box's edges, where two of its faces meet, drawn as lines a pixel or two wide:
    // dark on solid parts, bright on clear ones, so the parts read as made things.
    if (vParams.z > 0.5) {
        vec3 toEdge = 0.5 - abs(vLocal);
        vec3 width = fwidth(vLocal) * 1.6;
        vec3 near = step(toEdge, width);
        if (near.x + near.y + near.z >= 2.0) {
            lit = alpha < 0.99 ? mix(lit, vec3(0.95, 0.98, 1.0), 0.7) : lit * 0.45;
            alpha = max(alpha, 0.85);
        }
    }
    if (shell == 1) {
        float rim = pow(1.0 - abs(dot(n, v)), 3.0);
        alpha = clamp(vColor.a * 0.6 + rim * 0.55 + spec * 0.5, 0.0, 1.0);
        lit = mix(base, vec3(1.0), rim * 0.5) + vec3(spec);
    }
    outColor = vec4(lit, alpha);
})";

// Plain triangles without indices, six floats per vertex. MakeMesh relies on this for its 24-byte
// stride and for the vertex count.
struct MeshData {
    std::vector<float> vertices;  // position, normal
    void Add(Vec3 p, Vec3 n) { vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z}); }
};

// The sphere has radius 1 around the origin, so each position is also its normal and a mesh's size
// acts as a radius. Rings run from the top pole (y = 1) to the bottom one. Triangles wind
// counter-clockwise seen from outside, as back-face culling needs. With 20 rings and 32 segments
// that makes 640 cells, or 3840 vertices.
MeshData SphereMesh(int rings, int segments) {
    MeshData m;
    auto point = [&](int r, int s) {
        float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        float phi = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        return Vec3{std::sin(theta) * std::cos(phi), std::cos(theta),
                    std::sin(theta) * std::sin(phi)};
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            for (Vec3 p : {a, c, b, a, d, c}) m.Add(p, p);
        }
    return m;
}

// A cube of edge 1, from -0.5 to 0.5 on each axis; the fragment shader's edge lines measure from
// those same limits. Corners are repeated per face so that each face keeps its own flat normal.
MeshData BoxMesh() {
    MeshData m;
    const Vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // u must not be parallel to the normal, or the cross product would vanish, so the top and
        // bottom faces take the x axis instead of y. Since w is n cross u, the corners wind
        // counter-clockwise from outside on all six faces.
        Vec3 u = std::fabs(n.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
        Vec3 w = Vec3::Cross(n, u);
        auto corner = [&](float a, float b) { return (n + u * a + w * b) * 0.5f; };
        Vec3 p0 = corner(-1, -1), p1 = corner(1, -1), p2 = corner(1, 1), p3 = corner(-1, 1);
        for (Vec3 p : {p0, p1, p2, p0, p2, p3}) m.Add(p, n);
    }
    return m;
}

// Radius 1 and height 1, centred on the origin along y. The side uses radial normals so it shades
// as round, while the caps repeat the rim points with straight up or down normals to keep a sharp
// edge.
MeshData CylinderMesh(int segments) {
    MeshData m;
    for (int s = 0; s < segments; ++s) {
        float a0 = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
        float a1 = 2 * kPi * static_cast<float>(s + 1) / static_cast<float>(segments);
        Vec3 n0{std::cos(a0), 0, std::sin(a0)}, n1{std::cos(a1), 0, std::sin(a1)};
        Vec3 b0 = n0 + Vec3{0, -0.5f, 0}, b1 = n1 + Vec3{0, -0.5f, 0};
        Vec3 t0 = n0 + Vec3{0, 0.5f, 0}, t1 = n1 + Vec3{0, 0.5f, 0};
        m.Add(b0, n0), m.Add(t1, n1), m.Add(b1, n1);
        m.Add(b0, n0), m.Add(t0, n0), m.Add(t1, n1);
        m.Add({0, 0.5f, 0}, {0, 1, 0}), m.Add(t1, {0, 1, 0}), m.Add(t0, {0, 1, 0});
        m.Add({0, -0.5f, 0}, {0, -1, 0}), m.Add(b0, {0, -1, 0}), m.Add(b1, {0, -1, 0});
    }
    return m;
}

// A unit square in the xy plane facing positive z. It has one side, so with back faces culled it
// cannot be seen from behind.
MeshData QuadMesh() {
    MeshData m;
    Vec3 n{0, 0, 1};
    for (Vec3 p : {Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, -0.5f, 0}, Vec3{0.5f, 0.5f, 0},
                   Vec3{-0.5f, -0.5f, 0}, Vec3{0.5f, 0.5f, 0}, Vec3{-0.5f, 0.5f, 0}})
        m.Add(p, n);
    return m;
}

int LayerOf(const std::string& name) {
    if (name == "Default") return 0;
    if (name == "Background") return -1;
    return 1;  // any named front layer draws after the default one
}

}  // namespace

// The design's view (the camera's field over the layout's 720 x 1280) where the stage shows
// the design's middle, the rest of the screen seeing more of the same scene around it: a
// scale and a shift in clip space, applied after the projection.
Mat4 SceneRenderer::StageView(const Stage& stage) {
    // The offsets sit in the w column, so after the perspective divide they are constant shifts
    // whatever the depth. A 720-wide design on a 1440-wide stage with contentX 360 gets scale 0.5
    // and shift 720 / 1440 * 2 - 1 = 0, so it stays centred at half the clip width.
    Mat4 m;
    const float middleX = stage.contentX + Stage::kDesignWidth / 2;
    const float middleY =
        stage.contentY + stage.ShiftY(UiAnchor::Centre) + Stage::kDesignHeight / 2;
    m.at(0, 0) = Stage::kDesignWidth / stage.width;
    m.at(0, 3) = middleX / stage.width * 2 - 1;
    m.at(1, 1) = Stage::kDesignHeight / stage.height;
    // The sign is the reverse of x because layout y grows downwards and clip y upwards.
    m.at(1, 3) = 1 - middleY / stage.height * 2;
    return m;
}

// Needs a current GL context, and keeps a reference to the theme, which must outlive the renderer.
// When the shader fails to build, program_ stays 0, ok() is false and Draw returns at once.
SceneRenderer::SceneRenderer(const Theme& theme, int width, int height)
    : theme_(theme), width_(width), height_(height) {
    std::string error;
    program_ = gl::MakeProgram(kVertex, kFragment, error);
    if (!program_) {
        Log::Error("scene shader: " + error);
        return;
    }
    viewProjUniform_ = glGetUniformLocation(program_, "viewProj");
    eyeUniform_ = glGetUniformLocation(program_, "eye");
    shellUniform_ = glGetUniformLocation(program_, "shell");
    // Has to exist before the meshes are made, because each vertex array records this buffer as
    // the source of its instance attributes.
    glGenBuffers(1, &instanceVbo_);
    for (int s = 0; s < kShapes; ++s) MakeMesh(static_cast<Shape>(s));
    transparent_.reserve(64);
}

// The zero checks cover a constructor that stopped early at the shader. The GL context must still
// be current.
SceneRenderer::~SceneRenderer() {
    for (auto& m : meshes_) {
        if (m.vbo) glDeleteBuffers(1, &m.vbo);
        if (m.vao) glDeleteVertexArrays(1, &m.vao);
    }
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    if (program_) glDeleteProgram(program_);
}

// Uploads one shape's fixed vertices and records in its vertex array both where they come from and
// how the shared instance buffer is read, so that drawing needs to bind just the array.
void SceneRenderer::MakeMesh(Shape shape) {
    MeshData data = shape == kSphere     ? SphereMesh(20, 32)
                    : shape == kBox      ? BoxMesh()
                    : shape == kCylinder ? CylinderMesh(32)
                                         : QuadMesh();
    MeshBuffer& m = meshes_[shape];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(float)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<void*>(12));
    // Each attribute pointer keeps the buffer bound at the time of the call, so attributes 0 and 1
    // stay on the mesh and those set from here on read the instances.
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    auto stride = static_cast<GLsizei>(sizeof(Instance));
    // Seven vec4 slots of 16 bytes cover an Instance: the four model columns, color at byte 64,
    // accent at 80, and pattern, shine, edges and the spare float at 96. Reordering Instance's
    // fields means changing this loop and the vertex shader too.
    for (GLuint i = 0; i < 7; ++i) {
        glEnableVertexAttribArray(2 + i);
        glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(static_cast<uintptr_t>(i * 16)));
        // Divisor 1 steps these attributes once per instance instead of once per vertex.
        glVertexAttribDivisor(2 + i, 1);
    }
    glBindVertexArray(0);
    m.count = static_cast<GLsizei>(data.vertices.size() / 6);
}

// Sets the eye, view direction, combined matrix, stage size and focal length that the rest of the
// frame uses. Without an active camera it returns false and leaves the previous values alone.
bool SceneRenderer::FindCamera(const Engine& engine) {
    const Object* best = nullptr;
    const Camera* bestCamera = nullptr;
    for (const Object* o : engine.Objects()) {
        auto* cam = o->GetComponent<Camera>();
        if (!cam || !o->activeInHierarchy()) continue;
        // The highest depth wins, and on a tie the later object in the engine's list does.
        if (!bestCamera || cam->depth >= bestCamera->depth) best = o, bestCamera = cam;
    }
    if (!best) return false;
    eye_ = best->position();
    Vec3 target = bestCamera->lookAt;
    // A lookAt point on top of the eye gives no direction, so the object's own positive z axis is
    // used instead.
    if ((target - eye_).Length() < 1e-4f) target = eye_ + best->rotation().Rotate({0, 0, 1});
    forward_ = (target - eye_).Normalized();
    // This is the design's aspect, not the stage's; StageView makes up the difference between the
    // two.
    float aspect = static_cast<float>(width_) / static_cast<float>(height_);
    // Read from right to left: world to camera, camera to the design's clip space, then the design
    // placed within the stage.
    viewProj_ = StageView(engine.stage) *
                Mat4::Perspective(bestCamera->fieldOfView, aspect, 0.1f, 200.0f) *
                Mat4::LookAt(eye_, target, {0, 1, 0});
    stageWidth_ = engine.stage.width;
    stageHeight_ = engine.stage.height;
    // The same factor Perspective puts in its second row, kept so DrawLabels can turn world sizes
    // into pixels.
    focal_ = 1.0f / std::tan(bestCamera->fieldOfView * kPi / 360.0f);
    return true;
}

// Packs what the shader needs for one object. The mesh's own colour applies unless a skin does,
// and the skin depends on the number found in a child label.
SceneRenderer::Instance SceneRenderer::MakeInstance(const Object& o, const MeshRenderer& mesh,
                                                    Vec3 scale, float alpha) const {
    Instance in{};
    in.model = Mat4::Model(o.position(), o.rotation(), scale).m;
    in.color = {mesh.color.r, mesh.color.g, mesh.color.b, mesh.color.a * alpha};
    in.accent = in.color;
    in.shine = 0.5f;
    in.edges = mesh.shape == MeshShape::Box ? 1.0f : 0.0f;
    // Text that does not start with a number gives 0, which counts as unnumbered. With several
    // labels the last child's counts.
    int number = 0;
    for (const Object* child : o.children())
        if (auto* label = child->GetComponent<TextMesh3D>())
            number = std::atoi(label->text.c_str());
    // A numbered ball without a chosen skin wears the first one, as the game's default.
    int skinNumber = mesh.skin >= 0 ? mesh.skin : number > 0 ? 0 : -1;
    if (skinNumber >= 0) {
        const BallSkin& skin = theme_.Skin(skinNumber);
        const auto& colors = skin.colors;
        // Numbers 1 to 10 give band 0, 11 to 20 give band 1, and 45 gives band 4. The modulo below
        // wraps past the end: with five colours, 51 is band 5 and takes the first one again. It
        // needs a non-empty colour list.
        size_t band = number > 0 ? static_cast<size_t>(number - 1) / 10 : 0;
        Color base = skin.pattern == BallSkin::Pattern::Ranges ? colors[band % colors.size()]
                                                               : colors.front();
        // A skin replaces the mesh colour completely, its alpha included, so just the passed alpha
        // makes a skinned object see-through.
        in.color = {base.r, base.g, base.b, alpha};
        // A skin with a single colour gets white as its second.
        Color accent = colors.size() > 1 ? colors[1] : Color{1, 1, 1, 1};
        in.accent = skin.pattern == BallSkin::Pattern::Ranges ? base : accent;
        // The fragment shader tests these as ranges: near 1 paints the accent where local y is
        // within 0.28 of the middle, and above 1.5 paints it on the upper half. Ranges and Solid
        // both give 0, a plain base colour.
        in.pattern = skin.pattern == BallSkin::Pattern::Band     ? 1.0f
                     : skin.pattern == BallSkin::Pattern::Halves ? 2.0f
                                                                 : 0.0f;
        in.shine = skin.shine;
    }
    return in;
}

// Turns one object into an Instance and files it as opaque or transparent. An object with a
// playing animation is drawn as a burst whose age comes from time_.
void SceneRenderer::Add(const Object& o, const MeshRenderer& mesh) {
    Vec3 s = mesh.size, ls = o.localScale();
    float alpha = o.alpha;
    float grow = 1;
    if (auto* anim = o.GetComponent<Animation>(); anim && !anim->playing.empty()) {
        // A burst grows and fades over its life, then stays invisible.
        float t = static_cast<float>(time_ - anim->startedAt) / theme_.burstSeconds;
        if (t >= 1) return;
        // With a growth of 2.5, halfway through its life a burst is 0.4 + 1.25 = 1.65 times its
        // size at half its alpha.
        grow = 0.4f + theme_.burstGrowth * t;
        alpha *= 1 - t;
    }
    // The sphere is the starting choice because Sphere and Shell share that mesh; a shell differs
    // in the shader and in how it is drawn.
    Shape shape = kSphere;
    Vec3 scale{s.x * ls.x * grow, s.y * ls.y * grow, s.z * ls.z * grow};
    switch (mesh.shape) {
        case MeshShape::Box:
            shape = kBox;
            break;
        case MeshShape::Cylinder:
            shape = kCylinder;
            break;
        case MeshShape::Quad:
            shape = kQuad;
            break;
        case MeshShape::Sphere:
        case MeshShape::Shell:
            break;
    }
    Instance in = MakeInstance(o, mesh, scale, alpha);
    bool shell = mesh.shape == MeshShape::Shell;
    // A shell goes to the transparent list even at full alpha, because the shader works out its
    // alpha from the viewing angle.
    if (!shell && in.color.a >= 0.999f) {
        opaque_[shape].push_back(in);
        return;
    }
    // Measured to the object's centre, so large overlapping objects are ordered as wholes and not
    // by their nearest points.
    float distance = (o.position() - eye_).Length();
    transparent_.push_back(
        {in, shape, shell, LayerOf(mesh.sortingLayerName), mesh.sortingOrder, distance});
}

void SceneRenderer::Collect(const Engine& engine) {
    // Clearing keeps the allocated storage, so a steady scene stops allocating after the first
    // frames.
    for (auto& list : opaque_) list.clear();
    transparent_.clear();
    for (const Object* o : engine.Objects()) {
        auto* mesh = o->GetComponent<MeshRenderer>();
        if (mesh && mesh->enabled && o->activeInHierarchy()) Add(*o, *mesh);
    }
    // Layers and orders first, as sprites sort; within one, far to near.
    std::stable_sort(transparent_.begin(), transparent_.end(),
                     [](const Transparent& a, const Transparent& b) {
                         if (a.layer != b.layer) return a.layer < b.layer;
                         if (a.order != b.order) return a.order < b.order;
                         // Items level in all three keys keep the engine's object order, since the
                         // sort is stable; this stops them swapping from frame to frame.
                         return a.distance > b.distance;
                     });
}

// Uploads the instances to the start of the shared buffer and draws them in one call. The scene
// program must already be in use, because the shell uniform is set on the current program.
void SceneRenderer::DrawInstances(Shape shape, const Instance* first, size_t count, bool shell) {
    if (count == 0) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    size_t bytes = count * sizeof(Instance);
    if (bytes > instanceCapacity_) {
        // Capacity is in bytes and at least doubles, so a slowly growing count does not reallocate
        // each time. At 112 bytes an instance, going from 10 to 11 takes it from 1120 to 2240. The
        // buffer name stays the same, so the vertex arrays remain valid.
        instanceCapacity_ = std::max(bytes, instanceCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), first);
    glUniform1i(shellUniform_, shell ? 1 : 0);
    glBindVertexArray(meshes_[shape].vao);
    glDrawArraysInstanced(GL_TRIANGLES, 0, meshes_[shape].count, static_cast<GLsizei>(count));
}

// Leaves blending on, and depth testing and culling off. If there is no program or no camera,
// nothing is drawn and the labels batch is not touched.
void SceneRenderer::Draw(const Engine& engine, UiBatch& labels) {
    if (!program_ || !FindCamera(engine)) return;
    // Set before Collect, which measures the age of bursts against it.
    time_ = engine.time.time;
    Collect(engine);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glUseProgram(program_);
    glUniformMatrix4fv(viewProjUniform_, 1, GL_FALSE, viewProj_.m.data());
    glUniform3f(eyeUniform_, eye_.x, eye_.y, eye_.z);
    // Order does not matter among opaque shapes, as the depth buffer settles what is in front, so
    // each shape can go in a single call.
    for (int s = 0; s < kShapes; ++s)
        DrawInstances(static_cast<Shape>(s), opaque_[s].data(), opaque_[s].size(), false);

    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target's alpha builds up as coverage instead of being
    // multiplied by the source alpha twice.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent items are still tested against the solid ones, but do not write depth, or a near
    // one could hide another drawn after it.
    glDepthMask(GL_FALSE);
    for (const Transparent& t : transparent_) {
        // One instance per call, because the sorted order mixes shapes and grouping them would
        // break it.
        single_.assign(1, t.instance);
        if (t.shell) {
            // Inside of the glass first, then its front, so both walls show.
            glCullFace(GL_FRONT);
            DrawInstances(t.shape, single_.data(), 1, true);
            glCullFace(GL_BACK);
        }
        DrawInstances(t.shape, single_.data(), 1, t.shell);
    }
    // Restored because the mask also governs depth clears, so leaving it off would stop the next
    // clear from working.
    glDepthMask(GL_TRUE);
    glDisable(GL_CULL_FACE);  // the labels' winding flips with the screen's y axis
    // After the glass and the clear panels, so a number behind them is not washed pale;
    // what is solid in front of a ball still hides its number by depth.
    DrawLabels(engine, labels);
    // The label flush leaves depth testing on when it has drawn something.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(0);
}

// Projects each label to stage pixels by hand and queues it as flat UI shapes that carry the
// scene's depth. A label whose parent is a sphere becomes a number on a disc; any other is plain
// text at its own position.
void SceneRenderer::DrawLabels(const Engine& engine, UiBatch& labels) {
    float halfHeight = static_cast<float>(height_) / 2;
    for (const Object* o : engine.Objects()) {
        auto* label = o->GetComponent<TextMesh3D>();
        if (!label || label->text.empty() || !o->activeInHierarchy()) continue;
        const Object* ball = o->parent();
        auto* mesh = ball ? ball->GetComponent<MeshRenderer>() : nullptr;
        // The sphere mesh has radius 1, so size times scale is the world radius. Zero marks a
        // label that is not on a ball.
        float radius =
            mesh && mesh->shape == MeshShape::Sphere ? mesh->size.x * ball->localScale().x : 0;
        Vec3 center = radius > 0 ? ball->position() : o->position();
        Vec3 toEye = eye_ - center;
        float distance = toEye.Length();
        // Drops labels behind the camera or less than 0.2 in front of it, where the projection
        // blows up, and keeps the division by distance below from reaching zero.
        if (Vec3::Dot(center - eye_, forward_) <= 0.2f || distance < 1e-3f) continue;
        // Printed on the side that faces the camera, a hair above the surface.
        Vec3 front = center + toEye * (radius * 1.02f / distance);
        Vec3 ndc = viewProj_.TransformPoint(front);
        if (ndc.z < -1 || ndc.z > 1) continue;
        // From -1..1 to stage pixels: on a 720-wide stage, ndc.x 0.5 lands at 540. The next line
        // flips y, because the layout counts down from the top.
        float sx = (ndc.x * 0.5f + 0.5f) * stageWidth_;
        float sy = (0.5f - ndc.y * 0.5f) * stageHeight_;
        float worldSize = radius > 0 ? radius : label->size * 0.5f;
        // Perspective size, taken at the ball's near surface. With focal_ 1, radius 0.5, distance
        // 5.5 and a height_ of 1280 this is 0.5 / 5 * 640 = 64 pixels. The 0.1 floor covers an eye
        // at or inside the surface.
        float pixels = worldSize * focal_ / std::max(distance - radius, 0.1f) * halfHeight;
        if (radius > 0) pixels = std::max(pixels, theme_.labelMinPixels);
        float alpha = ball ? ball->alpha : 1.0f;
        if (radius > 0) {
            // A dark rim round the light disc: the number reads on a pale skin as on a
            // dark one, from whichever side the ball is seen.
            labels.Disc(sx, sy, pixels * theme_.labelDiscScale * 1.14f, {0.08f, 0.08f, 0.1f, alpha},
                        ndc.z);
            labels.Disc(sx, sy, pixels * theme_.labelDiscScale,
                        {theme_.labelDisc.r, theme_.labelDisc.g, theme_.labelDisc.b, alpha}, ndc.z);
        }
        Color ink = label->color;
        // Under any mesh the skin's number colour replaces the label's own. A negative skin takes
        // the first one, the same default MakeInstance gives numbered balls.
        if (mesh) ink = theme_.Skin(std::max(mesh->skin, 0)).number;
        // Two or more characters get a smaller size so that they fit across the disc.
        float size = pixels * (label->text.size() > 1 ? 0.62f : 0.75f);
        labels.Text(
            label->text,
            {sx - pixels, sy - pixels, pixels * 2, pixels * 2, size, TextAlign::Center, false},
            {ink.r, ink.g, ink.b, ink.a * alpha}, ndc.z);
    }
    // Depth testing compares the ndc.z given to each shape with the depths the solid meshes wrote,
    // which works because both come from the same matrix.
    labels.Flush(true);
}

}  // namespace platform
