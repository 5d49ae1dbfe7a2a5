// The game's window: SDL2 with an OpenGL 3.3 context, portrait, sized to fit the display
// and resizable. Each frame it runs the engine, draws the layout offscreen, shows it
// letterboxed, and turns clicks, touches and keys into the UI model's buttons and keys.
#pragma once

#include <memory>
#include <string>

#include "platform/share/Image.h"

namespace platform {

class Engine;
class FrameRenderer;

class DesktopWindow {
  public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window; false with `error` when there is no display or no OpenGL 3.3.
    bool Open(const std::string& title, std::string& error);
    // Plays until the engine quits (the window's close button quits it).
    void Run(Engine& engine);
    // The frame drawn last, as the window shows it.
    bool Capture(RgbImage& image, std::string& error) const;
    // One frame of `seconds`: events, engine, present.
    void Step(Engine& engine, double seconds);

  private:
    void HandleEvents(Engine& engine);
    void Click(Engine& engine, float windowX, float windowY);
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<FrameRenderer> frame_;
};

}  // namespace platform
