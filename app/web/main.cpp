// The game compiled to WebAssembly, run by node (lotto-machine-web) or started by the page
// (lotto-machine-page). It plays a driver script as `lotto-machine --headless --script FILE`
// does, with the same options and the same output; the page's program also plays the game
// itself in the page's canvas when it is given no script, as `lotto-machine` does in a window.
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/GameHost.h"
#ifdef LOTTO_WEB_PAGE
#include <emscripten/emscripten.h>

#include "app/WindowHost.h"
#ifdef LOTTO_WEB_TEST_HOOK
#include "app/web/TestHook.h"
#endif
#include "platform/core/Log.h"
#include "platform/desktop/DesktopWindow.h"
#include "platform/share/Share.h"
#include "platform/web/PageLoop.h"
#include "platform/web/WebShare.h"
#include "platform/web/WebStore.h"
#include "platform/web/WebUrlOpener.h"
#endif

namespace {

#ifdef LOTTO_WEB_PAGE
platform::DesktopWindow* gWindow = nullptr;  // the page's one window, once the game plays

// The game in the page's canvas. The browser calls each frame after main has returned, so the
// window and the engine are made for the page's whole life and never destroyed.
int RunPage(const platform::HostOptions& options) {
    auto* window = gWindow = new platform::DesktopWindow();
    std::string error;
    if (!window->Open({"Lucky Ball Machine", "", {}}, error)) {
        platform::Log::Error(error);
        return 1;
    }
    platform::Engine* engine = app::MakeWindowEngine(options).release();
    // Links open in a tab of the browser the page plays in, not through a desktop opener.
    engine->openUrl = [engine](const std::string& url) {
        return platform::web::OpenUrlInNewTab(url, [engine](const std::string& refused) {
            if (engine->urlNotOpened) engine->urlNotOpened(refused);
        });
    };
    auto service = std::make_unique<platform::ShareService>();
    service->capture = [window](platform::RgbImage& image, std::string& e) {
        return window->Capture(image, e);
    };
    // The picture goes to the browser's share sheet, or downloads.
    platform::InstallWebShare(*service);
    platform::ShareService::Install(std::move(service));
    engine->LoadScene(0);
#ifdef LOTTO_WEB_TEST_HOOK
    app::InstallTestHook(*engine);
#endif
    platform::web::RunPageFrames(*window, *engine);
    return 0;
}

platform::FrameTimes WindowTimes() {
    return gWindow ? gWindow->frameTimes() : platform::FrameTimes{};
}
#endif

void Usage(std::ostream& out) {
    out << "usage:\n"
           "  lotto-machine-web --headless --script FILE|- [--seed N] [--store PATH|:memory:]\n"
           "                    [--lang CODE] [--clock ISO-8601] [--dev-keys]\n";
}

int Main(const std::vector<std::string>& args) {
    platform::HostOptions options;
    // No default store file: a wasm program has no home folder of its own to keep one in.
    options.storePath = ":memory:";
    std::vector<std::string> rest;
    std::string error;
    if (!app::ParseHostOptions(args, options, rest, error)) {
        std::cerr << error << "\n";
        return 2;
    }
#ifdef LOTTO_WEB_PAGE
    platform::web::UsePageStore(options);  // a store in /persist is kept in IndexedDB
#endif
    app::LaunchArgs launch;
    std::string unknown;
    if (!app::ParseLaunchArgs(rest, launch, unknown)) {
        std::cerr << "unknown argument " << unknown << "\n";
        Usage(std::cerr);
        return 2;
    }
#ifdef LOTTO_WEB_PAGE
    if (!launch.headless && launch.script.empty()) return RunPage(options);
#endif
    if (!launch.headless || launch.script.empty()) {
        Usage(std::cerr);
        return 2;
    }
    return app::RunScript(options, launch.script);
}

}  // namespace

int main(int argc, char** argv) {
    // A wasm program does not see node's environment or the page's address: its assets are
    // where its build put them (the source tree for node, the data file on the page).
    setenv("LOTTO_ASSETS", LOTTO_WEB_ASSETS, 0);
    return app::RunGuarded([&] { return Main(std::vector<std::string>(argv + 1, argv + argc)); });
}

#ifdef LOTTO_WEB_PAGE
// The window's frame times for the page's script (Module._lotto_frame_count() and so on): the
// frame benchmark (bench/web/page-frame.mjs) restarts them once a draw runs and reads them a
// few seconds later.
extern "C" {
EMSCRIPTEN_KEEPALIVE void lotto_frame_times_restart(int finishDrawing) {
    if (gWindow) gWindow->RestartFrameTimes(finishDrawing != 0);
}
EMSCRIPTEN_KEEPALIVE double lotto_frame_count() {
    return static_cast<double>(WindowTimes().frames);
}
EMSCRIPTEN_KEEPALIVE double lotto_frame_game_seconds() {
    return WindowTimes().gameSeconds;
}
EMSCRIPTEN_KEEPALIVE double lotto_frame_physics_seconds() {
    return WindowTimes().physicsSeconds;
}
EMSCRIPTEN_KEEPALIVE double lotto_frame_draw_seconds() {
    return WindowTimes().drawSeconds;
}
}
#endif
