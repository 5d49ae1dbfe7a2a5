/*
 * Draws a frame through up to four framebuffers and hands the picture to a reader or a window.
 * Draw fits the targets to the stage, paints sky and scene multisampled, resolves them into the
 * frame texture and adds the UI, while Read and Present only copy from that frame, so they need a
 * Draw before them. The frame, scene and layout sizes are kept separately; when the scene or
 * layout size differs from the frame's, an extra target exists, and its nonzero id is what selects
 * the longer path in Draw and Read. All of it needs the OpenGL context current, destruction
 * included.
 */
#include "platform/render/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/Letterbox.h"

namespace platform {

// The theme is loaded first because the fonts, shaders and sample count come from it. An early
// return destroys the half-built renderer, which works because null helpers and zero ids are
// skipped on destruction.
std::unique_ptr<FrameRenderer> FrameRenderer::Create(std::string& error) {
    std::unique_ptr<FrameRenderer> r(new FrameRenderer());
    r->theme_ = Theme::Load();
    r->glyphs_ = GlyphCache::Create(r->theme_.fonts, error);
    if (!r->glyphs_) return nullptr;
    r->batch_ = std::make_unique<UiBatch>(*r->glyphs_, kWidth, kHeight);
    r->scene_ = std::make_unique<SceneRenderer>(r->theme_, kWidth, kHeight);
    if (!r->batch_->ok() || !r->scene_->ok()) {
        error = "the shaders do not compile on this OpenGL driver (see the log)";
        return nullptr;
    }
    r->ui_ = std::make_unique<UiRenderer>(r->theme_);
    // These targets have the default 720 x 1280 size; the first Draw replaces them if the stage or
    // scale asks for another.
    if (!r->MakeTargets(error)) return nullptr;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("drawing with ") + (renderer ? renderer : "an unknown OpenGL driver"));
    return r;
}

// Makes targets for the sizes already stored in the members and overwrites the ids without freeing
// old ones, so DeleteTargets has to come before any repeated call. On failure the ids made so far
// stay set for DeleteTargets to release.
bool FrameRenderer::MakeTargets(std::string& error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Colour and depth must share one sample count or the framebuffer is incomplete. Zero is
    // allowed and gives single-sampled storage.
    samples_ = std::clamp(theme_.samples, 0, static_cast<int>(maxSamples));
    auto colorTexture = [](GLuint& fbo, GLuint& texture, int w, int h) {
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps, which this texture does not have.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool complete = colorTexture(frameFbo_, frameColor_, width_, height_);
    // Left out when the frame already has the layout's size: readFbo_ stays 0 and Read takes the
    // frame directly. The call stands before && so that it runs even after an earlier failure.
    if (width_ != readWidth_ || height_ != readHeight_)
        complete = colorTexture(readFbo_, readColor_, readWidth_, readHeight_) && complete;
    if (sceneWidth_ != width_ || sceneHeight_ != height_)
        complete = colorTexture(sceneFbo_, sceneColor_, sceneWidth_, sceneHeight_) && complete;
    // The scene is drawn multisampled (smooth ball edges) and resolved into the frame.
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, sceneWidth_,
                                     sceneHeight_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, sceneWidth_,
                                     sceneHeight_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && complete;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the offscreen frame cannot be made on this OpenGL driver";
    return complete;
}

// Ids go back to 0 because a zero sceneFbo_ or readFbo_ means that the step is not needed; a stale
// id would send Draw or Read to a deleted framebuffer.
void FrameRenderer::DeleteTargets() {
    for (GLuint* fbo : {&msaaFbo_, &sceneFbo_, &frameFbo_, &readFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
    for (GLuint* rb : {&msaaColor_, &msaaDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    for (GLuint* texture : {&sceneColor_, &frameColor_, &readColor_})
        if (*texture) glDeleteTextures(1, texture), *texture = 0;
}

FrameRenderer::~FrameRenderer() {
    // GL objects of the helpers go first, while the context is still current.
    ui_.reset();
    scene_.reset();
    // The batch was built on the glyph cache, so it goes before it.
    batch_.reset();
    glyphs_.reset();
    DeleteTargets();
}

// Works out the three sizes, returns early if nothing changed, and otherwise rebuilds every
// target. If the wanted size fails, it falls back to one size for all three.
void FrameRenderer::FitTargets(const Stage& stage) {
    const int readW = std::max(1, static_cast<int>(std::lround(stage.width)));
    const int readH = std::max(1, static_cast<int>(std::lround(stage.height)));
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Drawn at the size it is shown, unless the driver cannot (then scaled up as it is shown).
    float scale = wantedScale_;
    // The longer side decides. With a limit of 4096, a 720 x 1280 stage and a wanted scale of 4,
    // the scale becomes 4096 / 1280 = 3.2 and the frame 2304 x 4096. It never drops below 1.
    if (maxSize > 0)
        scale = std::max(1.0f, std::min(scale, static_cast<float>(maxSize) /
                                                   static_cast<float>(std::max(readW, readH))));
    const int w = static_cast<int>(std::lround(static_cast<float>(readW) * scale));
    const int h = static_cast<int>(std::lround(static_cast<float>(readH) * scale));
    // The 3D scene within its budget of pixels, never below the layout's own size.
    const double budget = std::max(theme_.scenePixels, readW * readH);
    // The square root spreads a ratio of areas over both sides. For a 2160 x 3840 frame and a
    // budget of 2,073,600 pixels the ratio is 1/4, the scale 0.5 and the scene 1080 x 1920. The
    // product is taken in double so that it cannot overflow an int.
    const double sceneScale = std::min(1.0, std::sqrt(budget / (static_cast<double>(w) * h)));
    const int sw = static_cast<int>(std::lround(w * sceneScale));
    const int sh = static_cast<int>(std::lround(h * sceneScale));
    // The frameFbo_ test keeps matching sizes from counting as done when no targets exist.
    if (w == width_ && h == height_ && sw == sceneWidth_ && sh == sceneHeight_ &&
        readW == readWidth_ && readH == readHeight_ && frameFbo_)
        return;
    DeleteTargets();
    width_ = w, height_ = h, sceneWidth_ = sw, sceneHeight_ = sh;
    readWidth_ = readW, readHeight_ = readH;
    // Taken from the rounded height, so it matches the pixels really allocated rather than the
    // wanted scale.
    scale_ = static_cast<float>(h) / static_cast<float>(readH);
    std::string error;
    if (!MakeTargets(error)) {
        Log::Warning(error + " at " + std::to_string(w) + " x " + std::to_string(h) +
                     "; drawing at the layout's size");
        DeleteTargets();
        // With frame, scene and layout equal, MakeTargets needs neither the scene texture nor the
        // read copy.
        width_ = sceneWidth_ = readW;
        height_ = sceneHeight_ = readH;
        scale_ = 1;
        MakeTargets(error);
    }
}

void FrameRenderer::DrawScene(const Engine& engine) {
    const Stage& stage = engine.stage;
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, sceneWidth_, sceneHeight_);
    batch_->SetFrame(stage.width, stage.height);
    // Positions stay in layout units while the target has its own pixels: a scene 1920 high on a
    // stage 1280 high gives 1.5.
    batch_->SetPixelScale(static_cast<float>(sceneHeight_) / stage.height);
    // A scissor box left on would limit the clear to its rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);  // the depth clears to 1, its default
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch_->Gradient(0, 0, stage.width, stage.height, theme_.skyTop, theme_.skyBottom);
    // Flushed before the scene so that the sky lies behind it.
    batch_->Flush();
    scene_->Draw(engine, *batch_);
}

// The glyph atlas may only restart before anything of this frame refers to it, and the targets
// must fit before they are drawn into. Both therefore come before the scene.
void FrameRenderer::Draw(const Engine& engine) {
    glyphs_->BeginFrame();
    FitTargets(engine.stage);
    DrawScene(engine);
    if (sceneFbo_) {
        // The scene at its budget: resolved at its size, scaled up into the frame, and the UI
        // drawn over it at the frame's full size.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
        // Two blits are needed because a multisampled source can only be resolved between
        // rectangles of equal size; the scaling has to start from the resolved copy.
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, sceneFbo_);
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, sceneWidth_, sceneHeight_,
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
        glBlitFramebuffer(0, 0, sceneWidth_, sceneHeight_, 0, 0, width_, height_,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
        glViewport(0, 0, width_, height_);
        // DrawScene left the scene's smaller scale in the batch; the UI is drawn at the frame's.
        batch_->SetPixelScale(scale_);
        ui_->Draw(engine, *batch_);
        batch_->Flush();
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    // Scene and frame have the same size here, so the UI goes straight into the multisampled
    // target with the pixel scale DrawScene set, and one blit resolves both.
    ui_->Draw(engine, *batch_);
    batch_->Flush();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the frame through a temporary RGBA buffer into the image, dropping alpha. The image is
// resized before the read, so on failure it has the new size but not the picture.
bool FrameRenderer::Read(RgbImage& image, std::string& error) const {
    const int w = readWidth_, h = readHeight_;
    image.Resize(w, h);
    // RGBA: the one format OpenGL ES (WebGL) is sure to read back.
    std::vector<uint8_t> rows(static_cast<size_t>(w) * h * 4);
    if (readFbo_) {  // a frame drawn larger is read at the layout's size
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_ ? readFbo_ : frameFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        error = "cannot read the drawn frame back";
        return false;
    }
    // OpenGL's rows start at the bottom; the picture's at the top.
    for (int y = 0; y < h; ++y) {
        // With h = 1280, picture row 0 comes from buffer row 1279. Source rows are w * 4 bytes
        // long, the picture's w * 3.
        const uint8_t* from = rows.data() + static_cast<size_t>(h - 1 - y) * w * 4;
        uint8_t* to = image.pixels.data() + static_cast<size_t>(y) * w * 3;
        for (int x = 0; x < w; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
    }
    return true;
}

void FrameRenderer::Present(int windowWidth, int windowHeight) const {
    // The frame has the window's shape: it fills the window (bars only on a frame the driver
    // could not make that large, then letterboxed).
    Letterbox box = Letterbox::Fit(width_, height_, windowWidth, windowHeight);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(theme_.letterbox.r, theme_.letterbox.g, theme_.letterbox.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    // The window's y axis goes up: the box's top in window pixels is its bottom here.
    auto x0 = static_cast<GLint>(box.x);
    // In a window 1000 high, a box at y = 40 and 900 high has its lower edge at 1000 - 40 - 900 =
    // 60.
    auto y0 = static_cast<GLint>(static_cast<float>(windowHeight) - box.y - box.height);
    glBlitFramebuffer(0, 0, width_, height_, x0, y0, x0 + static_cast<GLint>(box.width),
                      y0 + static_cast<GLint>(box.height), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace platform
