// Draws one frame of the game into an offscreen picture of the layout's size (720 x 1280), or
// larger for a bigger screen (a phone's canvas at its device pixels): background, 3D scene,
// UI. The picture, at the layout's size, is what a screenshot or a share reads; the window
// shows it scaled and letterboxed.
#pragma once

#include <memory>
#include <string>

#include "platform/desktop/Gl.h"
#include "platform/desktop/GlyphCache.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Theme.h"
#include "platform/desktop/UiBatch.h"
#include "platform/desktop/UiRenderer.h"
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
    // for its letterbox's scale so that the frame is drawn at the size it is shown.
    void SetScale(float scale);
    void Draw(const Engine& engine);
    // The last drawn frame as RGB24, top row first.
    bool Read(RgbImage& image, std::string& error) const;
    // Shows the last frame in the window's default framebuffer, letterboxed.
    void Present(int windowWidth, int windowHeight) const;
    const Theme& theme() const { return theme_; }

  private:
    FrameRenderer() = default;
    bool MakeTargets(std::string& error);
    void DeleteTargets();

    Theme theme_;
    std::unique_ptr<GlyphCache> glyphs_;
    std::unique_ptr<UiBatch> batch_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    GLuint msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
    GLuint frameFbo_ = 0, frameColor_ = 0;
    GLuint readFbo_ = 0, readColor_ = 0;  // the layout-sized copy a scaled frame is read from
    int samples_ = 0;
    float scale_ = 1;
    int width_ = kWidth, height_ = kHeight;  // the frame's pixels
};

}  // namespace platform
