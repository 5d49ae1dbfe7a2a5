#include "platform/driver/ScriptDriver.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/core/Input.h"
#include "platform/core/Log.h"
#include "platform/core/Numbers.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/UiTree.h"
#include "platform/ui/Widgets.h"

namespace platform {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// The longest wait a script may ask for, in seconds (about eleven days), and in frames.
constexpr double kMaxSeconds = 1e6;
constexpr long long kMaxFrames = static_cast<long long>(kMaxSeconds * 60);

std::optional<double> Seconds(const std::string& text, const std::string& what,
                              std::string& error) {
    auto v = ParseDecimal(text, 0, kMaxSeconds);
    if (!v)
        error = what + ": \"" + text + "\" is not a number of seconds from 0 to " +
                std::to_string(static_cast<long long>(kMaxSeconds));
    return v;
}

// The most a script may hold: far beyond any script a test or a soak writes, and an end to
// reading a file that has none (/dev/zero).
constexpr size_t kMaxScriptBytes = size_t{64} << 20;

enum class LineRead { Line, End, TooLong, Failed };

// Reads one line, without its end, counting its bytes into `read`. A stream that cannot be
// read (an input error) fails with `failure` set, rather than ending as if it had no more.
LineRead ReadScriptLine(std::istream& in, std::string& line, size_t& read, std::string& failure) {
    line.clear();
    std::streambuf* buffer = in.rdbuf();
    if (!buffer || in.bad()) {
        failure = "the stream is not readable";
        return LineRead::Failed;
    }
    try {
        for (;;) {
            int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof())
                return line.empty() ? LineRead::End : LineRead::Line;
            if (++read > kMaxScriptBytes) return LineRead::TooLong;
            if (c == '\n') return LineRead::Line;
            line += static_cast<char>(c);
        }
    } catch (const std::ios_base::failure& e) {
        failure = e.code().message();
    } catch (const std::exception& e) {
        failure = e.what();
    }
    return LineRead::Failed;
}

std::optional<double> AsNumber(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return v;
}

bool Compare(const std::string& found, const std::string& op, const std::string& wanted,
             std::string& error) {
    if (op == "contains") return found.find(wanted) != std::string::npos;
    auto a = AsNumber(found), b = AsNumber(wanted);
    int order;
    if (a && b)
        order = *a < *b ? -1 : (*a > *b ? 1 : 0);
    else
        order = found.compare(wanted) < 0 ? -1 : (found == wanted ? 0 : 1);
    if (op == "==") return order == 0;
    if (op == "!=") return order != 0;
    if (op == "<") return order < 0;
    if (op == "<=") return order <= 0;
    if (op == ">") return order > 0;
    if (op == ">=") return order >= 0;
    error = "unknown comparison \"" + op + "\" (use == != < <= > >= contains)";
    return false;
}

std::string Quote(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '\n')
            q += "\\n";
        else if (c == '"' || c == '\\')
            q += std::string("\\") + c;
        else
            q += c;
    }
    return q + "\"";
}

}  // namespace

std::vector<std::string> TokenizeScriptLine(const std::string& line, std::string& error) {
    std::vector<std::string> tokens;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= line.size()) break;
        std::string token;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char c = line[i++];
                if (c == '"') {
                    closed = true;
                    break;
                }
                if (c == '\\' && i < line.size()) {
                    char e = line[i++];
                    token += e == 'n' ? '\n' : e;
                } else {
                    token += c;
                }
            }
            if (!closed) {
                error = "unterminated quoted text";
                return {};
            }
        } else {
            while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
                token += line[i++];
        }
        tokens.push_back(token);
    }
    return tokens;
}

std::unique_ptr<SettingsStore> OpenHostStore(const HostOptions& options) {
    if (options.storePath.empty() || options.storePath == ":memory:") return MakeMemoryStore();
    if (options.openStore) return options.openStore(options.storePath);
    return OpenSqliteStore(options.storePath);
}

ScriptDriver::ScriptDriver(HostOptions options, EngineFactory factory, std::ostream& out)
    : options_(std::move(options)), factory_(std::move(factory)), out_(out) {
    pendingStore_ = OpenHostStore(options_);
    RegisterBuiltinCommands();
    RegisterBuiltinQueries();
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::AddQuery(const std::string& name, int arity, Query q) {
    queries_[name] = {arity, std::move(q)};
}

void ScriptDriver::AddCommand(const std::string& name, Command c) {
    commands_[name] = std::move(c);
}

void ScriptDriver::Observe(Engine& engine) {
    // Not onEngineCreated: its hooks fit a headless engine out (a recording URL opener, say),
    // and an observed engine stays as its host made it.
    engine_ = &engine;
}

std::optional<std::string> ScriptDriver::Answer(const std::string& query, std::string& error) {
    error.clear();
    Args tokens = TokenizeScriptLine(query, error);
    if (!error.empty()) return std::nullopt;
    size_t used = 0;
    auto value = Evaluate(tokens, used, error);
    if (value && used != tokens.size()) {
        error = "one query, nothing after it: " + query;
        return std::nullopt;
    }
    return value;
}

SelectorResolver ScriptDriver::resolver() {
    return SelectorResolver(*engine_);
}

SettingsStore& ScriptDriver::store() {
    return engine_ ? engine_->store() : *pendingStore_;
}

bool ScriptDriver::RequireEngine(std::string& error) {
    if (engine_) return true;
    error = "the game has not started: begin the script with load-scene 0";
    return false;
}

void ScriptDriver::RunFrames(long long count) {
    for (long long i = 0; i < count && engine_ && !engine_->quitRequested(); ++i)
        engine_->Frame(kFrame);
}

int ScriptDriver::Run(std::istream& script, const std::string& fileName) {
    std::string line, failure;
    int lineNumber = 0;
    size_t read = 0;
    for (;;) {
        const LineRead got = ReadScriptLine(script, line, read, failure);
        if (got == LineRead::End) break;
        if (got == LineRead::Failed) {
            out_ << fileName << ": cannot read the script after line " << lineNumber << ": "
                 << failure << std::endl;
            return 1;
        }
        ++lineNumber;
        if (got == LineRead::TooLong) {
            out_ << fileName << ":" << lineNumber << ": the script runs past "
                 << (kMaxScriptBytes >> 20) << " MiB, more than a script may hold" << std::endl;
            return 1;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::string error;
        auto tokens = TokenizeScriptLine(line, error);
        try {
            if (error.empty() && !Execute(tokens, error)) {
                if (error.empty()) error = "command failed";
            }
        } catch (const std::exception& e) {
            // A fault inside the game while a line runs: the line is where to look.
            error = std::string("the game failed: ") + e.what();
        }
        if (!error.empty()) {
            out_ << fileName << ":" << lineNumber << ": " << error << "\n  in: " << line
                 << std::endl;
            return 1;
        }
    }
    return 0;
}

std::optional<std::string> ScriptDriver::Evaluate(const Args& tokens, size_t& used,
                                                  std::string& error) {
    if (tokens.empty()) {
        error = "missing query";
        return std::nullopt;
    }
    auto it = queries_.find(tokens[0]);
    if (it == queries_.end()) {
        error = "unknown query \"" + tokens[0] + "\"";
        return std::nullopt;
    }
    size_t arity = static_cast<size_t>(it->second.arity);
    if (tokens.size() < 1 + arity) {
        error = "query " + tokens[0] + " takes " + std::to_string(arity) + " argument(s)";
        return std::nullopt;
    }
    used = 1 + arity;
    return it->second.query(Args(tokens.begin() + 1, tokens.begin() + 1 + arity), error);
}

bool ScriptDriver::Expect(const Args& tokens, bool wait, std::string& error) {
    Args rest(tokens.begin() + 1, tokens.end());
    size_t used = 0;
    // Validate the shape once before running frames.
    auto probe = Evaluate(rest, used, error);
    if (!error.empty() && !wait) return false;
    if (!wait && !probe) return false;
    size_t need = used + 2 + (wait ? 2 : 0);
    if (rest.size() != need) {
        error =
            wait ? "write: until QUERY OP VALUE within SECONDS" : "write: expect QUERY OP VALUE";
        return false;
    }
    const std::string& op = rest[used];
    const std::string& wanted = rest[used + 1];
    std::string queryText;
    for (size_t i = 0; i < used; ++i) queryText += (i ? " " : "") + rest[i];
    if (!wait) {
        std::string cmpError;
        if (Compare(*probe, op, wanted, cmpError)) return true;
        error = cmpError.empty() ? "expected " + queryText + " " + op + " " + Quote(wanted) +
                                       ", found " + Quote(*probe)
                                 : cmpError;
        return false;
    }
    if (rest[used + 2] != "within") {
        error = "write: until QUERY OP VALUE within SECONDS";
        return false;
    }
    auto limit = Seconds(rest[used + 3], "within", error);
    if (!limit || !RequireEngine(error)) return false;
    double start = engine_->time.time;
    // Also bounded in frames, so a time scale of 0 cannot hang the script.
    long long maxFrames = static_cast<long long>(*limit * 60 * 20) + 600;
    std::string found;
    for (long long frame = 0;; ++frame) {
        error.clear();
        auto value = Evaluate(rest, used, error);
        std::string cmpError;
        if (value && Compare(*value, op, wanted, cmpError)) {
            error.clear();
            return true;
        }
        if (!cmpError.empty()) {
            error = cmpError;
            return false;
        }
        found = value ? Quote(*value) : "(" + error + ")";
        if (engine_->time.time - start > *limit || frame > maxFrames || engine_->quitRequested())
            break;
        engine_->Frame(kFrame);
    }
    error = "waited " + rest[used + 3] + " s for " + queryText + " " + op + " " + Quote(wanted) +
            ", found " + found;
    return false;
}

bool ScriptDriver::PressTargets(const std::string& text, std::vector<Button*>& buttons,
                                Object*& object, std::string& error) {
    auto resolver = SelectorResolver(*engine_);
    auto s = Selector::Parse(text, error);
    if (!s) return false;
    Reflector handlers;
    Component* target = nullptr;
    if (!s->member.empty()) {
        target = resolver.FindComponent(*s, error);
        if (!target) return false;
        target->Reflect(handlers);
    }
    if (target && handlers.Handlers().count(s->member)) {
        for (auto* button : engine_->FindComponents<Button>())
            for (auto& b : button->onClick)
                if (b.live() && b.target->TypeName() == s->component && b.handler == s->member &&
                    (s->filterField.empty() || b.target == target) &&
                    (!s->argument || b.argument == s->argument)) {
                    buttons.push_back(button);
                    break;
                }
        if (buttons.empty()) {
            error = "no button is wired to " + text;
            return false;
        }
        // The one a press would click: the first live button a tap reaches, else the
        // first live one, else the first.
        object = &buttons.front()->gameObject();
        Object* reached = nullptr;
        for (auto it = buttons.rbegin(); it != buttons.rend(); ++it) {
            if (!(*it)->Clickable()) continue;
            float x = 0, y = 0;
            object = &(*it)->gameObject();
            if (UiCentre(*object, x, y) && HitTestUi(*engine_, x, y).button == *it)
                reached = object;
        }
        if (reached) object = reached;
        error.clear();
        return true;
    }
    object = resolver.FindObject(text, error);
    if (!object) return false;
    if (auto* button = object->GetComponent<Button>()) buttons.push_back(button);
    error.clear();
    return true;
}

bool ScriptDriver::Press(const std::string& text, bool direct, std::string& error) {
    if (!RequireEngine(error)) return false;
    if (direct) {
        auto s = Selector::Parse(text, error);
        if (!s) return false;
        Reflector handlers;
        Component* target = nullptr;
        if (!s->member.empty()) {
            target = SelectorResolver(*engine_).FindComponent(*s, error);
            if (!target) return false;
            target->Reflect(handlers);
        }
        if (!target || !handlers.Handlers().count(s->member)) {
            error = s->component + " has no handler " + s->member;
            return false;
        }
        const Handler& handler = handlers.Handlers().at(s->member);
        if (std::string fault = handler.check(s->argument); !fault.empty()) {
            error = s->component + "." + fault;
            return false;
        }
        handler.call(s->argument);
        return true;
    }
    std::vector<Button*> candidates;
    Object* object = nullptr;
    if (!PressTargets(text, candidates, object, error)) return false;
    if (candidates.empty()) {
        error = text + " is not a button";
        return false;
    }
    // A press is a finger on the centre of the button: it clicks only what a tap there
    // reaches, so a button under a banner, an ad or a panel cannot be pressed.
    std::string covered;
    for (auto* button : candidates) {
        if (!button->Clickable()) continue;
        float x = 0, y = 0;
        if (!UiCentre(button->gameObject(), x, y)) {
            if (covered.empty())
                covered = "cannot press " + text + ": the button \"" + button->gameObject().name() +
                          "\" has no place on the screen";
            continue;
        }
        UiHit hit = HitTestUi(*engine_, x, y);
        if (hit.button == button) return button->Click();
        if (covered.empty())
            covered = "cannot press " + text + ": the button \"" + button->gameObject().name() +
                      "\" is covered by " + (hit.object ? hit.object->name() : "nothing") + " at " +
                      std::to_string(std::lround(x)) + " " + std::to_string(std::lround(y));
    }
    if (!covered.empty()) {
        error = covered;
        return false;
    }
    Button* b = candidates.front();
    error =
        "cannot press " + text + ": the button \"" + b->gameObject().name() + "\" is " +
        (!b->gameObject().activeInHierarchy() ? "not active"
                                              : (!b->enabled ? "disabled" : "not interactable"));
    return false;
}

bool ScriptDriver::Tap(const Args& t, std::string& error) {
    if (!RequireEngine(error)) return false;
    std::optional<double> xy[2];
    for (size_t i = 0; i < 2; ++i) {
        xy[i] = ParseDecimal(t[1 + i], -HUGE_VAL, HUGE_VAL);
        if (!xy[i]) {
            error = "tap: \"" + t[1 + i] + "\" is not a number of layout pixels";
            return false;
        }
    }
    // A finger lands on the screen: the layout's rectangle, edges included.
    const double size[2] = {kLayoutWidth, kLayoutHeight};
    for (size_t i = 0; i < 2; ++i)
        if (*xy[i] < 0 || *xy[i] > size[i]) {
            error = "tap: " + t[1 + i] + " is off the screen (x is from 0 to " +
                    std::to_string(kLayoutWidth) + ", y from 0 to " +
                    std::to_string(kLayoutHeight) + ")";
            return false;
        }
    const float x = static_cast<float>(*xy[0]), y = static_cast<float>(*xy[1]);
    if (Button* button = HitTestUi(*engine_, x, y).button) button->Click();
    return true;
}

std::string ScriptDriver::Tree() {
    std::ostringstream tree;
    std::function<void(Object*, int)> print = [&](Object* o, int depth) {
        tree << std::string(static_cast<size_t>(depth) * 2, ' ') << o->name()
             << (o->activeSelf() ? " [active]" : " [inactive]");
        for (auto& c : o->components()) tree << " " << c->TypeName();
        tree << "\n";
        for (auto* child : o->children()) print(child, depth + 1);
    };
    for (auto* o : engine_->Objects())
        if (!o->parent()) print(o, 0);
    return tree.str();
}

bool ScriptDriver::Execute(const Args& t, std::string& error) {
    if (t.empty()) return true;
    if (auto it = commands_.find(t[0]); it != commands_.end()) return it->second(t, error);
    // Before the start, a word that is no command gets told how to start the game.
    if (!RequireEngine(error)) return false;
    error = "unknown command \"" + t[0] + "\"";
    return false;
}

void ScriptDriver::AddBuiltin(const std::string& name, size_t tokens, const std::string& usage,
                              Needs needs, BuiltinRun run) {
    AddCommand(name, [this, tokens, usage, needs, run](const Args& t, std::string& error) {
        if (needs == Needs::Game && !RequireEngine(error)) return false;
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
    AddBuiltin("call", 2, "press SELECTOR", Needs::Game, &ScriptDriver::CallHandler);
    AddBuiltin("tap", 3, "tap X Y", Needs::Game, &ScriptDriver::Tap);
    AddBuiltin("move", 5, "move SELECTOR X Y Z", Needs::Game, &ScriptDriver::Move);
    AddBuiltin("key", 3, "key NAME down|up", Needs::Game, &ScriptDriver::Key);
    AddBuiltin("tree", 0, "", Needs::Game, &ScriptDriver::PrintTree);
    AddBuiltin("screenshot", 2, "screenshot FILE", Needs::Game, &ScriptDriver::Screenshot);
    AddBuiltin("quit", 0, "", Needs::Game, &ScriptDriver::Quit);
}

bool ScriptDriver::LoadScene(const Args& t, std::string& error) {
    if (!engine_) {
        ownEngine_ = factory_(options_, std::move(pendingStore_));
        engine_ = ownEngine_.get();
        if (onEngineCreated) onEngineCreated(*this);
    }
    // A number names a build index; anything else a scene's name.
    if (auto index = ParseWholeNumber(t[1], 0, INT_MAX); index && engine_->HasScene(int(*index)))
        engine_->LoadScene(static_cast<int>(*index));
    else if (index || ParseDecimal(t[1], -HUGE_VAL, HUGE_VAL)) {
        error = "load-scene: no scene has the build index " + t[1];
        return false;
    } else if (engine_->HasScene(t[1]))
        engine_->LoadScene(t[1]);
    else {
        error = "no scene named \"" + t[1] + "\"";
        return false;
    }
    engine_->LoadPendingScene();
    return true;
}

bool ScriptDriver::StoreClear(const Args&, std::string&) {
    store().DeleteAll();
    return true;
}

bool ScriptDriver::StoreSet(const Args& t, std::string& error) {
    if (t[2] == "int") {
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
    if (engine_) {
        error = "clock must come before the first load-scene";
        return false;
    }
    options_.clock = m;
    return true;
}

bool ScriptDriver::Print(const Args& t, std::string& error) {
    size_t used = 0;
    Args rest(t.begin() + 1, t.end());
    auto value = Evaluate(rest, used, error);
    if (!value) return false;
    std::string q;
    for (size_t i = 0; i < used; ++i) q += (i ? " " : "") + rest[i];
    out_ << q << " = " << *value << std::endl;
    return true;
}

bool ScriptDriver::ExpectNow(const Args& t, std::string& error) {
    return Expect(t, false, error);
}

bool ScriptDriver::ExpectWithin(const Args& t, std::string& error) {
    return Expect(t, true, error);
}

bool ScriptDriver::Frames(const Args& t, std::string& error) {
    auto n = ParseWholeNumber(t[1], 0, kMaxFrames);
    if (!n) {
        error = "frames: \"" + t[1] + "\" is not a whole number from 0 to " +
                std::to_string(kMaxFrames);
        return false;
    }
    RunFrames(*n);
    return true;
}

bool ScriptDriver::Advance(const Args& t, std::string& error) {
    auto s = Seconds(t[1], "advance", error);
    if (!s) return false;
    RunFrames(static_cast<long long>(std::ceil(*s / kFrame - 1e-6)));
    return true;
}

bool ScriptDriver::AdvanceGame(const Args& t, std::string& error) {
    auto s = Seconds(t[1], "advance-game", error);
    if (!s) return false;
    double target = engine_->time.time + *s;
    if (engine_->time.timeScale <= 0) {
        error = "advance-game: the time scale is 0, game time does not pass";
        return false;
    }
    while (engine_->time.time < target - 1e-9 && !engine_->quitRequested()) {
        if (engine_->gamePaused()) {
            error = "advance-game: a full-screen ad is up and game time stands still";
            return false;
        }
        engine_->Frame(kFrame);
    }
    return true;
}

bool ScriptDriver::PressButton(const Args& t, std::string& error) {
    return Press(t[1], false, error);
}

bool ScriptDriver::CallHandler(const Args& t, std::string& error) {
    return Press(t[1], true, error);
}

bool ScriptDriver::Move(const Args& t, std::string& error) {
    Object* o = resolver().FindObject(t[1], error);
    if (!o) return false;
    float xyz[3];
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
    if (!screenshot) {
        error = "screenshot: this build has no renderer";
        return false;
    }
    return screenshot(t[1], error);
}

bool ScriptDriver::Quit(const Args&, std::string&) {
    // The script goes on after the quit hooks, so it can check what they stored.
    engine_->Quit();
    return true;
}

void ScriptDriver::RegisterBuiltinQueries() {
    AddQuery("text", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        return resolver().FindText(a[0], e);
    });
    AddQuery("hit", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        std::vector<Button*> buttons;
        Object* o = nullptr;
        if (!PressTargets(a[0], buttons, o, e)) return std::nullopt;
        float x = 0, y = 0;
        if (!UiCentre(*o, x, y)) return std::string("none");
        Object* hit = HitTestUi(*engine_, x, y).object;
        return hit ? hit->name() : std::string("none");
    });
    // Where a tap for SEL goes: the rectangle of the object `hit` and `press` aim at, in
    // layout pixels (x y width height, origin top left), so a test can touch it from outside.
    AddQuery("rect", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        std::vector<Button*> buttons;
        Object* o = nullptr;
        if (!PressTargets(a[0], buttons, o, e)) return std::nullopt;
        if (!o->GetComponent<UiRect>()) return std::string("none");
        // Plain decimals (1060, 52.5), as the layout writes them; placed on the stage (the
        // layout's own rectangle headless).
        const UiBox rect = PlacedRect(*o);
        std::ostringstream text;
        text << rect.x << " " << rect.y << " " << rect.width << " " << rect.height;
        return text.str();
    });
    // The screen's shape as the layout sees it: the stage's width and height, then its
    // content area's left, top and height, in layout pixels (720 1280 0 0 1280 headless).
    AddQuery("stage", 0, [this](const Args&, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        const Stage& s = engine_->stage;
        std::ostringstream text;
        text << s.width << " " << s.height << " " << s.contentX << " " << s.contentY << " "
             << s.contentHeight;
        return text.str();
    });
    AddQuery("active", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        Object* o = resolver().FindObject(a[0], e);
        if (!o) return std::nullopt;
        return o->activeInHierarchy() ? "true" : "false";
    });
    AddQuery("active-self", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        Object* o = resolver().FindObject(a[0], e);
        if (!o) return std::nullopt;
        return o->activeSelf() ? "true" : "false";
    });
    AddQuery("exists", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        std::string ignored;
        return resolver().FindObject(a[0], ignored) ? "true" : "false";
    });
    AddQuery("value", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        auto s = Selector::Parse(a[0], e);
        if (!s) return std::nullopt;
        auto field = resolver().FindField(*s, e);
        if (!field) return std::nullopt;
        return field->text();
    });
    AddQuery("position", 1, [this](const Args& a, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        Object* o = resolver().FindObject(a[0], e);
        if (!o) return std::nullopt;
        Vec3 p = o->position();
        return FormatFloat(p.x) + " " + FormatFloat(p.y) + " " + FormatFloat(p.z);
    });
    AddQuery("store", 1, [this](const Args& a, std::string&) -> std::optional<std::string> {
        auto v = store().Get(a[0]);
        if (!v) return std::string("<absent>");
        if (auto* i = std::get_if<int>(&*v)) return std::to_string(*i);
        return std::get<std::string>(*v);
    });
    AddQuery("timescale", 0, [this](const Args&, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        return FormatFloat(engine_->time.timeScale);
    });
    AddQuery("gametime", 0, [this](const Args&, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        return FormatFloat(static_cast<float>(engine_->time.time));
    });
    AddQuery("scene", 0, [this](const Args&, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        return engine_->sceneName();
    });
    AddQuery("sounds", 0, [this](const Args&, std::string& e) -> std::optional<std::string> {
        if (!RequireEngine(e)) return std::nullopt;
        auto* recorder = dynamic_cast<RecordingAudioBackend*>(&engine_->audio());
        if (!recorder) {
            e = "sounds: this audio backend does not record";
            return std::nullopt;
        }
        std::string joined;
        for (auto& name : recorder->TakePlayed()) joined += (joined.empty() ? "" : " ") + name;
        return joined;
    });
    AddQuery("log", 0, [](const Args&, std::string&) -> std::optional<std::string> {
        std::string joined;
        for (auto& line : Log::Lines()) joined += line + "\n";
        return joined;
    });
}

}  // namespace platform
