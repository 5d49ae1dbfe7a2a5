#include "app/web/TestHook.h"

#include <emscripten.h>

#include <memory>
#include <sstream>
#include <string>

#include "app/driver/GameDriver.h"
#include "platform/driver/ScriptDriver.h"

namespace app {

namespace {

std::unique_ptr<platform::ScriptDriver>& Observer() {
    static std::unique_ptr<platform::ScriptDriver> observer;
    return observer;
}

}  // namespace

void InstallTestHook(platform::Engine& engine) {
    static std::ostringstream unused;  // an observer prints nothing
    platform::HostOptions options;
    options.storePath = ":memory:";
    auto observer = std::make_unique<platform::ScriptDriver>(options, nullptr, unused);
    RegisterGameQueries(*observer);
    observer->Observe(engine);
    Observer() = std::move(observer);
    EM_ASM({
        if (Module.onTestHookReady) Module.onTestHookReady();
    });
}

}  // namespace app

// The answer to one query: "=" and the value, or "!" and what was wrong. The text stays
// valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* lotto_test_query(const char* query) {
    static std::string answer;
    auto& observer = app::Observer();
    if (!observer) {
        answer = "!the game has not started";
        return answer.c_str();
    }
    std::string error;
    auto value = observer->Answer(query ? query : "", error);
    answer = value ? "=" + *value : "!" + error;
    return answer.c_str();
}
