// The game's window: SDL2 with an OpenGL 3.3 context (on the page, the canvas with WebGL 2),
// portrait, sized to fit the display and resizable. Each frame it runs the engine, draws the
// layout offscreen on the window's own shape (platform/core/Stage.h), shows it, and turns clicks,
// touches and keys into the UI model's buttons and keys. While it is hidden (a page in a background
// tab) the game waits.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Stage.h"
#include "platform/desktop/FrameClock.h"
#include "platform/share/Image.h"
#include "platform/ui/TouchPress.h"

namespace platform {

class Engine;
class FrameRenderer;

// What the window's frames cost in real time, for benchmarks of the played game (the page's
// frame in a browser): the engine's frame apart from its drawing, the physics steps inside
// it, and the drawing with the frame shown in the window.
struct FrameTimes {
    long frames = 0;
    double gameSeconds = 0;     // updates, physics steps, routines, tweens
    double physicsSeconds = 0;  // the part of gameSeconds in physics steps
    double drawSeconds = 0;     // the frame drawn, shown letterboxed and swapped
};

// What the desktop shows of the window besides its frames: the title, the class that docks
// and task bars match to the desktop entry (WM_CLASS on X, the app id on Wayland), and the
// icon (none when empty: the window manager's own).
struct WindowLook {
    std::string title;
    std::string appClass;
    RgbImage icon;
};

class DesktopWindow {
  public:
    DesktopWindow();
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Opens the window on X or Wayland (SDL_VIDEODRIVER may name another driver); false with
    // `error` when neither opens, so a game with no display stops instead of playing unseen,
    // or when there is no OpenGL 3.3 (on the page: no WebGL 2).
    bool Open(const WindowLook& look, std::string& error);
    // Plays until the engine quits (the window's close button quits it). The page has no
    // such loop: the browser calls Frame (platform/web/PageLoop.h).
    void Run(Engine& engine);
    // One frame of the loop: events, then, unless the window is hidden, the engine and present.
    void Frame(Engine& engine);
    // The frame drawn last, as the window shows it.
    bool Capture(RgbImage& image, std::string& error) const;
    const FrameTimes& frameTimes() const { return times_; }
    // Counts afresh. With `finishDrawing` each frame waits until OpenGL has drawn what it was
    // given, so the drawing's time holds the rasterising too and not only the handing over
    // of the calls (which a browser's WebGL hands to another process to run later).
    void RestartFrameTimes(bool finishDrawing);

  private:
    void HandleEvents(Engine& engine);
    void WaitForDrawing();
    void Click(Engine& engine, float windowX, float windowY);
    Stage FitStage(int drawableWidth, int drawableHeight) const;
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<FrameRenderer> frame_;
    FrameClock clock_;
    bool hidden_ = false;
    TouchPress touch_;
    FrameTimes times_;
    bool finishDrawing_ = false;
};

}  // namespace platform
