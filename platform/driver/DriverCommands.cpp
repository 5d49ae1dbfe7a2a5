// The built-in commands: their table (name, tokens, usage, whether the game must run) and
// all but the player's touches (DriverTaps) and the checks (ScriptExpect).
#include <climits>
#include <cmath>
#include <functional>
#include <ostream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Numbers.h"
#include "platform/driver/ScriptDriver.h"
#include "platform/driver/ScriptTime.h"
#include "platform/store/SettingsStore.h"

namespace platform {

// Wraps a member function in a Command that makes the shared checks first, the engine and then the
// token count. The handlers below rely on it: they index t and use engine_ without testing either.
// The count includes the command's own name, so "tap X Y" is 3.
void ScriptDriver::AddBuiltin(const std::string& name, size_t tokens, const std::string& usage,
                              Needs needs, BuiltinRun run) {
    AddCommand(name, [this, tokens, usage, needs, run](const Args& t, std::string& error) {
        if (needs == Needs::Game && !RequireEngine(error)) return false;
        // A count of 0 turns this check off, which lets print, expect and until take lines of
        // varying length.
        if (tokens && t.size() != tokens) {
            error = "write: " + usage;
            return false;
        }
        return (this->*run)(t, error);
    });
}

void ScriptDriver::RegisterBuiltinCommands() {
    // Commands that also run before the game starts (load-scene starts it).
    AddBuiltin("load-scene", 2, "load-scene 0|NAME", Needs::Nothing, &ScriptDriver::LoadScene);
    AddBuiltin("store-clear", 0, "", Needs::Nothing, &ScriptDriver::StoreClear);
    AddBuiltin("store-set", 4, "store-set KEY int|text VALUE", Needs::Nothing,
               &ScriptDriver::StoreSet);
    AddBuiltin("seed", 2, "seed N", Needs::Nothing, &ScriptDriver::SetSeed);
    AddBuiltin("language", 2, "language CODE", Needs::Nothing, &ScriptDriver::SetLanguage);
    AddBuiltin("clock", 2, "clock 2026-12-23T10:00:00+09:00", Needs::Nothing,
               &ScriptDriver::SetClock);
    AddBuiltin("print", 0, "", Needs::Nothing, &ScriptDriver::Print);
    AddBuiltin("expect", 0, "", Needs::Nothing, &ScriptDriver::ExpectNow);
    AddBuiltin("until", 0, "", Needs::Nothing, &ScriptDriver::ExpectWithin);
    // The player's and the clock's commands, once the game runs.
    AddBuiltin("frames", 2, "frames N", Needs::Game, &ScriptDriver::Frames);
    AddBuiltin("advance", 2, "advance SECONDS", Needs::Game, &ScriptDriver::Advance);
    AddBuiltin("advance-game", 2, "advance-game SECONDS", Needs::Game, &ScriptDriver::AdvanceGame);
    AddBuiltin("press", 2, "press SELECTOR", Needs::Game, &ScriptDriver::PressButton);
    AddBuiltin("call", 2, "call SELECTOR", Needs::Game, &ScriptDriver::CallHandler);
    AddBuiltin("tap", 3, "tap X Y", Needs::Game, &ScriptDriver::Tap);
    AddBuiltin("move", 5, "move SELECTOR X Y Z", Needs::Game, &ScriptDriver::Move);
    AddBuiltin("key", 3, "key NAME down|up", Needs::Game, &ScriptDriver::Key);
    AddBuiltin("tree", 0, "", Needs::Game, &ScriptDriver::PrintTree);
    AddBuiltin("screenshot", 2, "screenshot FILE", Needs::Game, &ScriptDriver::Screenshot);
    AddBuiltin("quit", 0, "", Needs::Game, &ScriptDriver::Quit);
}

// The first call makes the engine from the options as the preamble left them; later calls reuse
// it, as does a driver that observes an engine.
bool ScriptDriver::LoadScene(const Args& t, std::string& error) {
    if (!engine_) {
        // pendingStore_ is empty after this move. From here on store() must answer from the
        // engine, which it does once engine_ is set.
        ownEngine_ = factory_(options_, std::move(pendingStore_));
        engine_ = ownEngine_.get();
        // The hook runs after engine_ is set and before any scene is loaded, so it can use the
        // engine but finds no scene this command loaded.
        if (onEngineCreated) onEngineCreated(*this);
    }
    // A number names a build index; anything else a scene's name.
    if (auto index = ParseWholeNumber(t[1], 0, INT_MAX); index && engine_->HasScene(int(*index)))
        engine_->LoadScene(static_cast<int>(*index));
    else if (index || ParseDecimal(t[1], -HUGE_VAL, HUGE_VAL)) {
        // Text that reads as a number is never tried as a scene name: an index without a scene and
        // a fraction such as 1.5 both end here.
        error = "load-scene: no scene has the build index " + t[1];
        return false;
    } else if (engine_->HasScene(t[1]))
        engine_->LoadScene(t[1]);
    else {
        error = "no scene named \"" + t[1] + "\"";
        return false;
    }
    // This command runs no frame, so it carries out the pending load itself before the next script
    // line.
    engine_->LoadPendingScene();
    return true;
}

// Works on whichever store is current: the pending one before the first load-scene, the engine's
// after it. store-set does the same.
bool ScriptDriver::StoreClear(const Args&, std::string&) {
    store().DeleteAll();
    return true;
}

// The kind decides the type that is stored: "int 5" stores the number 5, "text 5" the string "5".
// The store query prints both alike.
bool ScriptDriver::StoreSet(const Args& t, std::string& error) {
    if (t[2] == "int") {
        // The bounds are those of int, so the cast below cannot change the value.
        auto v = ParseWholeNumber(t[3], INT_MIN, INT_MAX);
        if (!v) {
            error = "store-set: \"" + t[3] + "\" is not a whole number from " +
                    std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX);
            return false;
        }
        store().SetInt(t[1], static_cast<int>(*v));
    } else if (t[2] == "text") {
        store().SetString(t[1], t[3]);
    } else {
        error = "store-set: the kind is int or text";
        return false;
    }
    return true;
}

// Before the start the seed only waits in options_ for the factory; with an engine running, its
// random generator is also restarted at once.
bool ScriptDriver::SetSeed(const Args& t, std::string& error) {
    auto seed = ParseSeed(t[1]);
    if (!seed) {
        error = "seed " + t[1] + ": " + kSeedRule;
        return false;
    }
    options_.seed = *seed;
    if (engine_) engine_->random.InitState(options_.seed);
    return true;
}

// options_ keeps the code as written, while a running engine is given the name derived from it.
bool ScriptDriver::SetLanguage(const Args& t, std::string&) {
    options_.language = t[1];
    if (engine_) engine_->SetSystemLanguage(LanguageNameFromCode(t[1]));
    return true;
}

bool ScriptDriver::SetClock(const Args& t, std::string& error) {
    DeviceMoment m;
    if (!ParseIsoMoment(t[1], m)) {
        error = "clock: \"" + t[1] + "\" is not an ISO 8601 moment with an offset";
        return false;
    }
    // The clock reaches an engine only through the options given to the factory, so a later change
    // would be lost without a word.
    if (engine_) {
        error = "clock must come before the first load-scene";
        return false;
    }
    options_.clock = m;
    return true;
}

// Zero is accepted and runs nothing. A quit during the frames ends them early, and the command
// still succeeds.
bool ScriptDriver::Frames(const Args& t, std::string& error) {
    auto n = ParseWholeNumber(t[1], 0, kMaxScriptFrames);
    if (!n) {
        error = "frames: \"" + t[1] + "\" is not a whole number from 0 to " +
                std::to_string(kMaxScriptFrames);
        return false;
    }
    RunFrames(*n);
    return true;
}

bool ScriptDriver::Advance(const Args& t, std::string& error) {
    auto s = ScriptSeconds(t[1], "advance", error);
    if (!s) return false;
    // Rounds up to whole frames: at 1/60 s a frame, 0.5 s is 30 frames and 0.51 s (30.6) is 31.
    // The small subtraction keeps a rounding error just above 30 from adding a frame.
    RunFrames(static_cast<long long>(std::ceil(*s / kScriptFrame - 1e-6)));
    return true;
}

// Counts game time, not frames: at a time scale of 0.5, one second takes about 120 frames, where
// advance would run 60.
bool ScriptDriver::AdvanceGame(const Args& t, std::string& error) {
    auto s = ScriptSeconds(t[1], "advance-game", error);
    if (!s) return false;
    double target = engine_->time.time + *s;
    if (engine_->time.timeScale <= 0) {
        error = "advance-game: the time scale is 0, game time does not pass";
        return false;
    }
    // The tolerance keeps rounding in the summed time from costing one more frame. A quit ends the
    // wait as a success.
    while (engine_->time.time < target - 1e-9 && !engine_->quitRequested()) {
        // Tested before each frame, since an ad can come up during the one just run, and the
        // target would then never be reached.
        if (engine_->gamePaused()) {
            error = "advance-game: a full-screen ad is up and game time stands still";
            return false;
        }
        engine_->Frame(kScriptFrame);
    }
    return true;
}

bool ScriptDriver::PressButton(const Args& t, std::string& error) {
    return Press(t[1], false, error);
}

// Runs the handler without looking for a button, so it also works where press would find the
// button covered or inactive.
bool ScriptDriver::CallHandler(const Args& t, std::string& error) {
    return Press(t[1], true, error);
}

bool ScriptDriver::Move(const Args& t, std::string& error) {
    Object* o = resolver().FindObject(t[1], error);
    if (!o) return false;
    float xyz[3];
    // Parses all three coordinates before the object moves, so a bad Z leaves it where it was.
    // They start at token 2, after the command and the selector.
    for (size_t k = 0; k < 3; ++k) {
        auto v = ParseDecimal(t[k + 2], -1e6, 1e6);
        if (!v) {
            error = "move: \"" + t[k + 2] + "\" is not a coordinate from -1000000 to 1000000";
            return false;
        }
        xyz[k] = static_cast<float>(*v);
    }
    o->SetPosition({xyz[0], xyz[1], xyz[2]});
    return true;
}

// Sets one state and runs no frame, so a full key press takes a down line, frames for the game to
// see it, and an up line.
bool ScriptDriver::Key(const Args& t, std::string& error) {
    const std::string name = KeyName(t[1]);
    if (!IsKeyName(name)) {
        error = "key: \"" + t[1] + "\" is no key (" + kKeyNameRule + ")";
        return false;
    }
    if (t[2] != "down" && t[2] != "up") {
        error = "key " + t[1] + ": \"" + t[2] + "\" is neither down nor up";
        return false;
    }
    engine_->input.SetKey(name, t[2] == "down");
    return true;
}

bool ScriptDriver::PrintTree(const Args&, std::string&) {
    out_ << Tree();
    return true;
}

bool ScriptDriver::Screenshot(const Args& t, std::string& error) {
    // The hook is empty unless a host sets it, and calling an empty std::function throws.
    if (!screenshot) {
        error = "screenshot: this build has no renderer";
        return false;
    }
    return screenshot(t[1], error);
}

// Once the engine reports the quit, later frames and advance lines run no frames but still
// succeed.
bool ScriptDriver::Quit(const Args&, std::string&) {
    // The script goes on after the quit hooks, so it can check what they stored.
    engine_->Quit();
    return true;
}

// Walks depth first, one object a line, indented two spaces a level. The flag is the object's own,
// so a child of an inactive parent can still show [active].
std::string ScriptDriver::Tree() {
    std::ostringstream tree;
    std::function<void(Object*, int)> print = [&](Object* o, int depth) {
        tree << std::string(static_cast<size_t>(depth) * 2, ' ') << o->name()
             << (o->activeSelf() ? " [active]" : " [inactive]");
        for (auto& c : o->components()) tree << " " << c->TypeName();
        tree << "\n";
        for (auto* child : o->children()) print(child, depth + 1);
    };
    // Starts only from objects without a parent; the others are reached through their parents and
    // would otherwise be printed twice.
    for (auto* o : engine_->Objects())
        if (!o->parent()) print(o, 0);
    return tree.str();
}

}  // namespace platform
