// Draws the game without a window (EGL), for the driver's screenshots and for shares in
// headless runs. The GL context is made on the first picture, so a script that takes no
// picture never needs a GL driver; when none can be made, each picture fails with why.
#pragma once

#include <memory>
#include <string>

#include "platform/share/Image.h"

namespace platform {

class Engine;
class EglContext;
class FrameRenderer;

class OffscreenRenderer {
  public:
    OffscreenRenderer();
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    // Draws the engine's current state and reads it back.
    bool Capture(const Engine& engine, RgbImage& image, std::string& error);
    // Draws without reading (the benchmark's frames).
    bool Draw(const Engine& engine, std::string& error);
    // Waits until the GPU has drawn everything asked so far (for timing the drawing).
    void Finish();

  private:
    bool Start(std::string& error);
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<FrameRenderer> frame_;
    std::string failure_;  // why the renderer could not start, once it failed
};

}  // namespace platform
