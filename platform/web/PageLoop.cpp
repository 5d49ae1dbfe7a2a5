#include "platform/web/PageLoop.h"

#include <emscripten/emscripten.h>

#include "platform/core/Engine.h"
#include "platform/desktop/DesktopWindow.h"

namespace platform::web {
namespace {

struct PageLoop {
    DesktopWindow* window = nullptr;
    Engine* engine = nullptr;
};
PageLoop gLoop;  // the page's one loop, as long as the page

void PageFrame(void* state) {
    auto& loop = *static_cast<PageLoop*>(state);
    loop.window->Frame(*loop.engine);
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

void RunPageFrames(DesktopWindow& window, Engine& engine) {
    gLoop = {&window, &engine};
    emscripten_set_main_loop_arg(PageFrame, &gLoop, 0, 0);
}

}  // namespace platform::web
