/*
 * Draws a frame in layout coordinates into a multisampled framebuffer, resolves that into a plain
 * texture, and serves both the window and read-back from the texture. Create builds the helpers
 * and the targets; SetScale swaps the targets for larger ones, while the helpers keep working in
 * 720 x 1280 units. Draw has to come before Read or Present, since those two only copy what it
 * left in frameFbo_. Every step needs the OpenGL context current, destruction included.
 */
#include "platform/desktop/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/desktop/Letterbox.h"

namespace platform {

// Each early return destroys the half-built renderer, which works because unset helpers are null
// and unset GL names are 0. The glyph cache comes before the batch, which is built on a reference
// to it.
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
    if (!r->MakeTargets(error)) return nullptr;
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    Log::Info(std::string("drawing with ") + (renderer ? renderer : "an unknown OpenGL driver"));
    return r;
}

// Makes new GL names without releasing old ones, so DeleteTargets has to run first when targets
// exist. Leaves the default framebuffer bound.
bool FrameRenderer::MakeTargets(std::string& error) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Asking for more samples than the driver's maximum is a GL error, so a theme's 8 becomes 4
    // where the limit is 4.
    samples_ = std::clamp(theme_.samples, 0, static_cast<int>(maxSamples));
    auto colorTexture = [](GLuint& fbo, GLuint& texture, int w, int h) {
        glGenFramebuffers(1, &fbo);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    };
    bool complete = colorTexture(frameFbo_, frameColor_, width_, height_);
    // Only a frame of another size needs the smaller copy. Otherwise readFbo_ stays 0, which tells
    // Read to take frameFbo_ directly.
    if (width_ != kWidth || height_ != kHeight)
        complete = colorTexture(readFbo_, readColor_, kWidth, kHeight) && complete;
    // The scene is drawn multisampled (smooth ball edges) and resolved into the frame.
    glGenFramebuffers(1, &msaaFbo_);
    glGenRenderbuffers(1, &msaaColor_);
    glGenRenderbuffers(1, &msaaDepth_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaColor_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_RGBA8, width_, height_);
    glBindRenderbuffer(GL_RENDERBUFFER, msaaDepth_);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples_, GL_DEPTH_COMPONENT24, width_,
                                     height_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    // The check stands left of && so that it runs even after an earlier target failed; one
    // incomplete target makes the whole result false.
    complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && complete;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) error = "the offscreen frame cannot be made on this OpenGL driver";
    return complete;
}

// Zeroing each name lets this run twice without harm, and keeps Read from using a readFbo_ left
// over from a larger frame.
void FrameRenderer::DeleteTargets() {
    for (GLuint* fbo : {&msaaFbo_, &frameFbo_, &readFbo_})
        if (*fbo) glDeleteFramebuffers(1, fbo), *fbo = 0;
    for (GLuint* rb : {&msaaColor_, &msaaDepth_})
        if (*rb) glDeleteRenderbuffers(1, rb), *rb = 0;
    for (GLuint* texture : {&frameColor_, &readColor_})
        if (*texture) glDeleteTextures(1, texture), *texture = 0;
}

FrameRenderer::~FrameRenderer() {
    // GL objects of the helpers go first, while the context is still current.
    ui_.reset();
    // The batch refers to the glyph cache, so it is destroyed before it.
    scene_.reset();
    batch_.reset();
    glyphs_.reset();
    DeleteTargets();
}

// Below 1 the frame keeps the layout's size and Present shrinks it. Sizes are rounded to whole
// pixels: 1.5 gives 1080 x 1920, and 1.001 gives 721 x 1281.
void FrameRenderer::SetScale(float scale) {
    scale = std::max(1.0f, scale);
    int w = static_cast<int>(std::lround(kWidth * scale));
    int h = static_cast<int>(std::lround(kHeight * scale));
    // An unchanged size keeps its targets, so repeated calls with the same scale cost next to
    // nothing.
    if (w == width_ && h == height_) return;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxSize);
    // Testing the height is enough, since the portrait frame is never wider than it is high.
    if (h > maxSize) return;  // drawn at the size it has, and scaled up as before
    DeleteTargets();
    width_ = w;
    height_ = h;
    // Taken from the rounded height, not from the request: 1281 rows give 1281 / 1280, about
    // 1.0008, where 1.001 was asked for.
    scale_ = static_cast<float>(h) / kHeight;
    std::string error;
    if (!MakeTargets(error)) {
        Log::Warning(error + " at " + std::to_string(w) + " x " + std::to_string(h) +
                     "; drawing at the layout's size");
        DeleteTargets();
        width_ = kWidth;
        height_ = kHeight;
        scale_ = 1;
        MakeTargets(error);
    }
}

void FrameRenderer::Draw(const Engine& engine) {
    // Has to come before anything is batched: it may empty the atlas, and quads made earlier would
    // then point at texels that are gone.
    glyphs_->BeginFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    glViewport(0, 0, width_, height_);
    batch_->SetPixelScale(scale_);
    // glClear obeys the scissor test, so a clip rectangle left enabled would keep part of the old
    // frame.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);  // the depth clears to 1, its default
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    batch_->Gradient(0, 0, kWidth, kHeight, theme_.skyTop, theme_.skyBottom);
    // Sent now so that the gradient lies behind the scene.
    batch_->Flush();
    scene_->Draw(engine, *batch_);
    ui_->Draw(engine, *batch_);
    batch_->Flush();
    // Resolves the samples into the frame's texture. A multisampled blit needs equal sizes on both
    // sides, so any scaling waits for Read or Present.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frameFbo_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// The image is 720 x 1280 whatever the scale; on failure it is already resized but holds no frame.
bool FrameRenderer::Read(RgbImage& image, std::string& error) const {
    image.Resize(kWidth, kHeight);
    // RGBA: the one format OpenGL ES (WebGL) is sure to read back.
    std::vector<uint8_t> rows(static_cast<size_t>(kWidth) * kHeight * 4);
    if (readFbo_) {  // a frame drawn larger is read at the layout's size
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, readFbo_);
        glBlitFramebuffer(0, 0, width_, height_, 0, 0, kWidth, kHeight, GL_COLOR_BUFFER_BIT,
                          GL_LINEAR);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, readFbo_ ? readFbo_ : frameFbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    if (glGetError() != GL_NO_ERROR) {
        error = "cannot read the drawn frame back";
        return false;
    }
    // OpenGL's rows start at the bottom; the picture's at the top.
    for (int y = 0; y < kHeight; ++y) {
        // Row 0 of the picture comes from row 1279 of the read-back. Each pixel's fourth byte, the
        // alpha, is dropped.
        const uint8_t* from = rows.data() + static_cast<size_t>(kHeight - 1 - y) * kWidth * 4;
        uint8_t* to = image.pixels.data() + static_cast<size_t>(y) * kWidth * 3;
        for (int x = 0; x < kWidth; ++x, from += 4, to += 3) std::memcpy(to, from, 3);
    }
    return true;
}

void FrameRenderer::Present(int windowWidth, int windowHeight) const {
    Letterbox box = Letterbox::Fit(kWidth, kHeight, windowWidth, windowHeight);
    // The whole window is cleared first, which colours the bars that the blit below does not
    // cover.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glViewport(0, 0, windowWidth, windowHeight);
    glClearColor(theme_.letterbox.r, theme_.letterbox.g, theme_.letterbox.b, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameFbo_);
    // The window's y axis goes up: the box's top in window pixels is its bottom here.
    auto x0 = static_cast<GLint>(box.x);
    // For a window 1000 high with a box 800 high starting 100 from the top, this gives 1000 - 100
    // - 800 = 100 from the bottom.
    auto y0 = static_cast<GLint>(static_cast<float>(windowHeight) - box.y - box.height);
    glBlitFramebuffer(0, 0, width_, height_, x0, y0, x0 + static_cast<GLint>(box.width),
                      y0 + static_cast<GLint>(box.height), GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

}  // namespace platform
