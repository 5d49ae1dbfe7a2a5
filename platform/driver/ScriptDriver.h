// The automation interface: plays a script of commands against a headless (or desktop)
// engine the way a player would: find an object, tap it, read its text, wait for a
// condition. Queries and commands are a registry, so each subsystem adds its own. Its parts:
// ScriptLines (reading and splitting lines), DriverCommands and DriverQueries (the built-in
// tables), ScriptExpect (print, expect, until) and DriverTaps (press, call, tap, hit test).
#pragma once

#include <functional>
#include <istream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/driver/HostOptions.h"
#include "platform/driver/ScriptLines.h"
#include "platform/driver/Selector.h"

namespace platform {

class Button;
class Engine;
class Object;
class SettingsStore;

class ScriptDriver {
  public:
    using Args = std::vector<std::string>;
    // A query returns its value as text, or nothing with `error` set.
    using Query = std::function<std::optional<std::string>(const Args&, std::string& error)>;
    // A command returns false with `error` set when it fails.
    using Command = std::function<bool(const Args&, std::string& error)>;

    ScriptDriver(HostOptions options, EngineFactory factory, std::ostream& out);
    ~ScriptDriver();

    void AddQuery(const std::string& name, int arity, Query q);
    // A command gets the whole line, its name first. One added under a built-in's name
    // replaces the built-in.
    void AddCommand(const std::string& name, Command c);

    // Plays the script; returns the exit status (0 when the script ends, 1 on a failure).
    int Run(std::istream& script, const std::string& fileName);

    // Answers queries about an engine that runs on its own (the page's read-only test hook):
    // no script, no frames and no onEngineCreated; the engine must outlive the driver.
    void Observe(Engine& engine);
    // One query (`active FinalResultUI`), answered as `print` shows its value.
    std::optional<std::string> Answer(const std::string& query, std::string& error);

    Engine* engine() { return engine_; }
    SelectorResolver resolver();
    SettingsStore& store();
    const HostOptions& options() const { return options_; }
    // Runs frames of 1/60 s of real time.
    void RunFrames(long long count);
    // Hook for the desktop backend: draw and capture a frame into a PNG file.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    // Called once the engine exists (the app wires game-specific queries there).
    std::function<void(ScriptDriver&)> onEngineCreated;

  private:
    struct QueryEntry {
        int arity;
        Query query;
    };
    // What a built-in needs before it runs: nothing, or the game started.
    enum class Needs { Nothing, Game };
    using BuiltinRun = bool (ScriptDriver::*)(const Args& tokens, std::string& error);
    using BuiltinQuery = std::optional<std::string> (ScriptDriver::*)(const Args& arguments,
                                                                      std::string& error);
    bool Execute(const Args& tokens, std::string& error);
    bool Expect(const Args& tokens, bool wait, std::string& error);
    // The value a query at the start of `tokens` gives; `used` is how many tokens it took.
    std::optional<std::string> Evaluate(const Args& tokens, size_t& used, std::string& error);
    bool RequireEngine(std::string& error);
    void RegisterBuiltinCommands();
    void RegisterBuiltinQueries();
    // Registers a built-in command that takes `tokens` tokens with its name (0: it checks
    // them itself), written as `usage`.
    void AddBuiltin(const std::string& name, size_t tokens, const std::string& usage, Needs needs,
                    BuiltinRun run);
    // Registers a built-in query that takes `arity` arguments.
    void AddBuiltinQuery(const std::string& name, int arity, Needs needs, BuiltinQuery query);
    // The built-in commands, each given the whole line.
    bool LoadScene(const Args& tokens, std::string& error);
    bool StoreClear(const Args& tokens, std::string& error);
    bool StoreSet(const Args& tokens, std::string& error);
    bool SetSeed(const Args& tokens, std::string& error);
    bool SetLanguage(const Args& tokens, std::string& error);
    bool SetClock(const Args& tokens, std::string& error);
    bool Print(const Args& tokens, std::string& error);
    bool ExpectNow(const Args& tokens, std::string& error);
    bool ExpectWithin(const Args& tokens, std::string& error);
    bool Frames(const Args& tokens, std::string& error);
    bool Advance(const Args& tokens, std::string& error);
    bool AdvanceGame(const Args& tokens, std::string& error);
    bool PressButton(const Args& tokens, std::string& error);
    bool CallHandler(const Args& tokens, std::string& error);
    bool Move(const Args& tokens, std::string& error);
    bool Key(const Args& tokens, std::string& error);
    bool PrintTree(const Args& tokens, std::string& error);
    bool Screenshot(const Args& tokens, std::string& error);
    bool Quit(const Args& tokens, std::string& error);
    bool Tap(const Args& tokens, std::string& error);
    // The built-in queries, each given its arguments.
    std::optional<std::string> TextOf(const Args& arguments, std::string& error);
    std::optional<std::string> HitOf(const Args& arguments, std::string& error);
    std::optional<std::string> RectOf(const Args& arguments, std::string& error);
    std::optional<std::string> StageShape(const Args& arguments, std::string& error);
    std::optional<std::string> ActiveOf(const Args& arguments, std::string& error);
    std::optional<std::string> ActiveSelfOf(const Args& arguments, std::string& error);
    std::optional<std::string> Exists(const Args& arguments, std::string& error);
    std::optional<std::string> ValueOf(const Args& arguments, std::string& error);
    std::optional<std::string> PositionOf(const Args& arguments, std::string& error);
    std::optional<std::string> StoredValue(const Args& arguments, std::string& error);
    std::optional<std::string> TimeScale(const Args& arguments, std::string& error);
    std::optional<std::string> GameTime(const Args& arguments, std::string& error);
    std::optional<std::string> SceneName(const Args& arguments, std::string& error);
    std::optional<std::string> Sounds(const Args& arguments, std::string& error);
    std::optional<std::string> LogLines(const Args& arguments, std::string& error);
    std::optional<std::string> TableCell(const Args& arguments, std::string& error);
    bool Press(const std::string& selector, bool direct, std::string& error);
    // The buttons a press selector names (wired to its handler, or its object's button) and
    // the object a tap for it aims at.
    bool PressTargets(const std::string& selector, std::vector<Button*>& buttons, Object*& object,
                      std::string& error);
    std::string Tree();

    HostOptions options_;
    EngineFactory factory_;
    std::ostream& out_;
    std::unique_ptr<SettingsStore> pendingStore_;
    std::unique_ptr<Engine> ownEngine_;  // the engine a script's first load-scene makes
    Engine* engine_ = nullptr;           // that one, or the one observed
    std::map<std::string, QueryEntry> queries_;
    std::map<std::string, Command> commands_;
};

}  // namespace platform
