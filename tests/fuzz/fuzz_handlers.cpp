// Handler arguments as scripts and buttons give them: every handler of the main scene's
// components, with any argument or none. A handler refuses what it cannot read, under its own
// name, and one without an argument refuses any; an accepted amount of points is a whole number
// in range and moves the stored balance by exactly that much; an accepted mode is one of the
// table and becomes the mode; a refused argument changes neither.
//   input: byte 0 picks the handler, byte 1 whether there is an argument, the rest is it.
#include <climits>
#include <string>
#include <vector>

#include "app/GameHost.h"
#include "game/data/GameModes.h"
#include "game/draw/ModeSelect.h"
#include "platform/core/Reflect.h"
#include "platform/store/SettingsStore.h"
#include "tests/fuzz/FuzzInput.h"

namespace {

struct Target {
    platform::Component* component;
    std::string handler;
};

// The main scene, built once and again every so often: a toast the inputs start runs no
// frame, so the engine is renewed before those pile up.
struct Scene {
    std::unique_ptr<platform::Engine> engine;
    std::vector<Target> targets;
    int uses = 0;

    void Renew() {
        targets.clear();
        engine.reset();
        platform::HostOptions options;
        options.language = "en";
        options.clock = platform::DeviceMoment{platform::kUnixEpochTicks, 9 * 3600};
        engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
        engine->LoadScene(0);
        engine->LoadPendingScene();
        engine->Frame(1.0 / 60);
        for (auto* object : engine->Objects())
            for (auto& component : object->components()) {
                platform::Reflector r;
                component->Reflect(r);
                for (const auto& [name, handler] : r.Handlers())
                    targets.push_back({component.get(), name});
            }
        uses = 0;
    }
};

// Whether the text is a whole number from 0 to INT_MAX, read digit by digit.
bool PointAmount(const std::string& text, long long& value) {
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = 0;
    for (size_t k = i; k < text.size(); ++k) {
        value = value * 10 + (text[k] - '0');
        if (value > INT_MAX) return false;
    }
    return i == 0 || value == 0;  // "-0" is zero
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::QuietLog();
    if (size < 2) return -1;
    static Scene scene;
    if (!scene.engine || ++scene.uses > 200) scene.Renew();
    const Target& target = scene.targets[data[0] % scene.targets.size()];
    std::optional<std::string> argument;
    if (data[1] & 1) argument = fuzz::Text(data + 2, size - 2);

    platform::Reflector r;
    target.component->Reflect(r);
    const platform::Handler& handler = r.Handlers().at(target.handler);
    const std::string fault = handler.check(argument);
    if (!fault.empty() && fault.rfind(target.handler, 0) != 0) fuzz::Fail();  // names itself
    const bool takesNone = handler.check(std::nullopt).empty();
    if (takesNone) {
        if (argument && fault.empty()) fuzz::Fail();
        return 0;  // not called: these start draws, open panels, quit
    }

    auto& store = scene.engine->store();
    const int before = 1000 + data[1] / 2;
    store.SetInt("Point", before);
    auto* modes = game::ModeSelect::instance.get();
    const std::string modeBefore = modes ? modes->mode : "";
    const std::string type = target.component->TypeName();
    const bool points =
        type == "DataManager" && (target.handler == "PlusPoint" || target.handler == "MinusPoint");
    long long amount = 0;
    if (!argument && fault.empty()) fuzz::Fail();  // these need one
    if (argument && points && fault.empty() != PointAmount(*argument, amount)) fuzz::Fail();
    const bool mode = type == "ModeSelect" && target.handler == "SetMode";
    if (argument && mode &&
        fault.empty() != (game::GameModes::Shipped().Find(*argument) != nullptr))
        fuzz::Fail();
    if (!fault.empty()) {
        handler.call(argument);  // a caller that skipped the check: still nothing happens
        if (store.GetInt("Point", -1) != before) fuzz::Fail();
        if (modes && modes->mode != modeBefore) fuzz::Fail();
        return 0;
    }
    handler.call(argument);
    if (points) {
        const long long want = target.handler == "PlusPoint"
                                   ? std::min<long long>(before + amount, INT_MAX)
                                   : std::max<long long>(before - amount, 0);
        if (store.GetInt("Point", -1) != want) fuzz::Fail();
    }
    if (mode && modes && modes->mode != *argument) fuzz::Fail();
    return 0;
}
