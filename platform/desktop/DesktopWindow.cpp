#include "platform/desktop/DesktopWindow.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/Gl.h"
#include "platform/render/UiRenderer.h"
#include "platform/ui/Widgets.h"

namespace platform {

struct DesktopWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    ~Sdl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

namespace {

#ifdef __EMSCRIPTEN__
// The page: WebGL 2 is OpenGL ES 3.0; the browser paces the frames; a hidden tab gets none.
constexpr bool kPage = true;
#else
constexpr bool kPage = false;
#endif

#ifdef __EMSCRIPTEN__
// The safe area's inset on one side (0 top, 1 right, 2 bottom, 3 left) in CSS pixels, as the
// page's screen-shape.js measures it.
EM_JS(double, PageSafeInset, (int side), {
    const a = Module.safeArea;
    if (!a) return 0;
    return [ a.top, a.right, a.bottom, a.left ][side] || 0;
});
#endif

double Seconds() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// Portrait, in the layout's 9:16, as tall as the display allows with a margin.
void FitToDisplay(int& width, int& height) {
    SDL_Rect usable{0, 0, FrameRenderer::kWidth, FrameRenderer::kHeight};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = {0, 0, 720, 1280};
    height = std::min(FrameRenderer::kHeight, static_cast<int>(usable.h * 0.92));
    width = height * FrameRenderer::kWidth / FrameRenderer::kHeight;
    if (width > usable.w) {
        width = usable.w;
        height = width * FrameRenderer::kHeight / FrameRenderer::kWidth;
    }
}

std::string KeyName(SDL_Keycode key) {
    std::string name = SDL_GetKeyName(key);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return name;
}

#ifndef __EMSCRIPTEN__
// Only the drivers that show a player a window: without them SDL falls back to one that
// draws nowhere, and the game would play unseen. A driver the player names still wins (SDL
// prefers the environment's SDL_VIDEODRIVER to a hint).
void AskForVisibleDrivers() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,wayland");
}

// SDL reads the window's class from the environment when it makes the window; a class the
// player set is left as it is.
void SetWindowClass(const std::string& appClass) {
    if (appClass.empty()) return;
    setenv("SDL_VIDEO_X11_WMCLASS", appClass.c_str(), 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", appClass.c_str(), 0);
}

void SetIcon(SDL_Window* window, const RgbImage& icon) {
    if (icon.width <= 0 || icon.height <= 0) return;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(icon.pixels.data()), icon.width,
                                           icon.height, 24, icon.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::Warning(std::string("no window icon: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowIcon(window, surface);  // SDL keeps a copy
    SDL_FreeSurface(surface);
}
#else
void AskForVisibleDrivers() {}
void SetWindowClass(const std::string&) {}
void SetIcon(SDL_Window*, const RgbImage&) {}
#endif

}  // namespace

DesktopWindow::DesktopWindow() : sdl_(std::make_unique<Sdl>()) {}

DesktopWindow::~DesktopWindow() {
    if (sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    frame_.reset();
}

bool DesktopWindow::Open(const WindowLook& look, std::string& error) {
    AskForVisibleDrivers();
    SetWindowClass(look.appClass);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display for the window (") + SDL_GetError() +
                "); run under X or Wayland, or play headless with --headless --script";
        return false;
    }
    sdl_->videoStarted = true;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kPage ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kPage ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int width = 0, height = 0;
    FitToDisplay(width, height);
    sdl_->window = SDL_CreateWindow(
        look.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
        SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!sdl_->window) {
        error = std::string("cannot open the window: ") + SDL_GetError();
        return false;
    }
    SetIcon(sdl_->window, look.icon);
    sdl_->context = SDL_GL_CreateContext(sdl_->window);
    if (!sdl_->context) {
        error =
            std::string(kPage ? "no WebGL 2 in this browser: " : "no OpenGL 3.3 for the window: ") +
            SDL_GetError();
        return false;
    }
    // In step with the display, no tearing (the page's frames are the browser's already).
    if (!kPage) SDL_GL_SetSwapInterval(1);
    frame_ = FrameRenderer::Create(error);
    return frame_ != nullptr;
}

void DesktopWindow::Click(Engine& engine, float windowX, float windowY) {
    int w = 0, h = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    SDL_GL_GetDrawableSize(sdl_->window, &dw, &dh);
    // Events come in window points; the stage is in drawable pixels (high-DPI screens).
    float sx = w > 0 ? static_cast<float>(dw) / static_cast<float>(w) : 1;
    float sy = h > 0 ? static_cast<float>(dh) / static_cast<float>(h) : 1;
    const Stage& stage = engine.stage;
    if (stage.scale <= 0) return;
    const float lx = windowX * sx / stage.scale, ly = windowY * sy / stage.scale;
    touch_.Down(engine, lx, ly);
}

// The stage of the window's drawable pixels: on the page, clear of the safe area's insets
// (the page's Module.safeArea, in CSS pixels) and a touch screen's when the page says so.
Stage DesktopWindow::FitStage(int drawableWidth, int drawableHeight) const {
    Stage::Insets insets;
    bool touch = false;
#ifdef __EMSCRIPTEN__
    int w = 0, h = 0;
    SDL_GetWindowSize(sdl_->window, &w, &h);
    const float perCss = w > 0 ? static_cast<float>(drawableWidth) / static_cast<float>(w) : 1;
    auto inset = [perCss](int side) { return perCss * static_cast<float>(PageSafeInset(side)); };
    insets = {inset(0), inset(1), inset(2), inset(3)};
    touch = EM_ASM_INT({ return Module.touchScreen ? 1 : 0; }) != 0;
#endif
    return Stage::Fit(static_cast<float>(drawableWidth), static_cast<float>(drawableHeight), insets,
                      touch);
}

void DesktopWindow::HandleEvents(Engine& engine) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                engine.Quit();
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Touches arrive as finger events too; their copies as mouse events are skipped.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    Click(engine, static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                break;
            case SDL_FINGERDOWN: {
                int w = 0, h = 0;
                SDL_GetWindowSize(sdl_->window, &w, &h);
                Click(engine, e.tfinger.x * static_cast<float>(w),
                      e.tfinger.y * static_cast<float>(h));
                break;
            }
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID)
                    touch_.Up();
                break;
            case SDL_FINGERUP:
                touch_.Up();
                break;
            case SDL_KEYDOWN:
                if (!e.key.repeat) engine.input.SetKey(KeyName(e.key.keysym.sym), true);
                break;
            case SDL_KEYUP:
                engine.input.SetKey(KeyName(e.key.keysym.sym), false);
                break;
            case SDL_WINDOWEVENT:
                // The time away is no game time: a page's hidden tab gets no frames at all,
                // so its hiding and showing may come in one poll.
                if (e.window.event == SDL_WINDOWEVENT_HIDDEN ||
                    e.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    hidden_ = true;
                    clock_.Restart();
                }
                if (e.window.event == SDL_WINDOWEVENT_SHOWN ||
                    e.window.event == SDL_WINDOWEVENT_RESTORED)
                    hidden_ = false;
                break;
            default:
                break;
        }
    }
}

void DesktopWindow::Frame(Engine& engine) {
    HandleEvents(engine);
    if (engine.quitRequested()) return;
    // A page in a background tab waits (a phone game stops in the background); the desktop
    // window goes on if the game asked to run in the background.
    if (hidden_ && (kPage || !engine.screen.runInBackground)) {
        clock_.Restart();
        if (!kPage) SDL_WaitEvent(nullptr);
        return;
    }
    const double start = Seconds();
    const double stepsBefore = engine.stepSeconds();
    double drawing = 0;
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &dw, &dh);
    // The layout on the window's own shape, drawn at the size it is shown when that is larger
    // than the layout (a phone's canvas at its device pixels), so text and edges stay sharp.
    engine.stage = FitStage(dw, dh);
    frame_->SetScale(engine.stage.scale);
    engine.onDraw = [this, &engine, &drawing] {
        const double drawStart = Seconds();
        frame_->Draw(engine);
        drawing += Seconds() - drawStart;
    };
    engine.Frame(clock_.Tick(start));
    const double shown = Seconds();
    frame_->Present(dw, dh);
    SDL_GL_SwapWindow(sdl_->window);
    if (finishDrawing_) WaitForDrawing();
    const double end = Seconds();
    times_.frames++;
    times_.gameSeconds += shown - start - drawing;
    times_.physicsSeconds += engine.stepSeconds() - stepsBefore;
    times_.drawSeconds += drawing + end - shown;
}

// Reading a pixel back waits until everything before it is drawn. glFinish would do on the
// desktop, but a browser's WebGL returns from finish() at once.
void DesktopWindow::WaitForDrawing() {
    unsigned char pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
}

void DesktopWindow::RestartFrameTimes(bool finishDrawing) {
    times_ = {};
    finishDrawing_ = finishDrawing;
}

// The page's frames are the browser's (platform/web/PageLoop.h): a loop of its own there would
// never give the browser its thread back.
#ifndef __EMSCRIPTEN__
void DesktopWindow::Run(Engine& engine) {
    if (engine.screen.fullScreen)
        SDL_SetWindowFullscreen(sdl_->window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    while (!engine.quitRequested()) Frame(engine);
    engine.onDraw = nullptr;
}
#endif

bool DesktopWindow::Capture(RgbImage& image, std::string& error) const {
    if (!frame_) {
        error = "the window is not open";
        return false;
    }
    return frame_->Read(image, error);
}

}  // namespace platform
