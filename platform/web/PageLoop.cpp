#include "platform/web/PageLoop.h"

#include <emscripten/emscripten.h>

#include <deque>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform::web {
namespace {

struct PageLoop {
    std::deque<PageStep> steps;       // the start's steps still to run
    DesktopWindow* window = nullptr;  // the page's window and engine, once the start made them
    Engine* engine = nullptr;
    bool drawn = false;  // the first frame is drawn and the page told
};
PageLoop gLoop;  // the page's one loop, as long as the page

EM_JS(void, TellStartFailed, (int status), {
    if (Module.onGameStartFailed) Module.onGameStartFailed(status);
});

void RunStep(PageLoop& loop) {
    PageStep step = std::move(loop.steps.front());
    loop.steps.pop_front();
    const int status = step();
    if (status == 0) return;
    loop.steps.clear();
    emscripten_cancel_main_loop();
    TellStartFailed(status);
}

void PageFrame(void* state) {
    auto& loop = *static_cast<PageLoop*>(state);
    if (!loop.steps.empty()) {
        RunStep(loop);
        return;
    }
    if (!loop.window) return;
    loop.window->Frame(*loop.engine);
    if (!loop.drawn) {
        loop.drawn = true;
        // The loading screen goes behind the canvas in this frame, the game's first.
        EM_ASM({
            if (Module.onGameFirstFrame) Module.onGameFirstFrame();
        });
    }
    if (!loop.engine->quitRequested()) return;
    loop.engine->onDraw = nullptr;
    emscripten_cancel_main_loop();
    // A page cannot close its tab: the page decides where the player goes instead of showing
    // the last frame forever (game-page.js).
    EM_ASM({
        if (Module.onGameQuit) Module.onGameQuit();
    });
}

}  // namespace

void StartPage(std::vector<PageStep> steps) {
    gLoop.steps.assign(std::make_move_iterator(steps.begin()),
                       std::make_move_iterator(steps.end()));
    emscripten_set_main_loop_arg(PageFrame, &gLoop, 0, 0);
}

void RunPageFrames(DesktopWindow& window, Engine& engine) {
    gLoop.window = &window;
    gLoop.engine = &engine;
}

}  // namespace platform::web
