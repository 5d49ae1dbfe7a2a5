/*
 * Reads a script line by line, splits each line into tokens and hands them to the command
 * registered under the first one, stopping with status 1 at the first failure. Queries have a
 * registry of their own, reached through Evaluate. Both registries are filled on construction. The
 * shared state is engine_, which stays null until load-scene makes an engine or Observe lends one;
 * until then settings go to the pending store, and whatever needs the game is refused.
 */
#include "platform/driver/ScriptDriver.h"

#include <exception>
#include <ostream>

#include "platform/core/Engine.h"
#include "platform/driver/ScriptTime.h"
#include "platform/store/SettingsStore.h"

namespace platform {

// The body must read options_, since the parameter has been moved from. Registering the built-ins
// here lets a caller's later command or query replace one of the same name.
ScriptDriver::ScriptDriver(HostOptions options, EngineFactory factory, std::ostream& out)
    : options_(std::move(options)), factory_(std::move(factory)), out_(out) {
    pendingStore_ = OpenHostStore(options_);
    RegisterBuiltinCommands();
    RegisterBuiltinQueries();
}

// Defined here because the header only declares Engine and SettingsStore, and unique_ptr needs the
// full types to delete them.
ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::AddQuery(const std::string& name, int arity, Query q) {
    queries_[name] = {arity, std::move(q)};
}

void ScriptDriver::AddCommand(const std::string& name, Command c) {
    commands_[name] = std::move(c);
}

// The pointer is borrowed: ownEngine_ stays empty, so the driver does not delete this engine.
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
    // "active A B" uses two of its three tokens and is refused, rather than answered with B
    // ignored.
    if (value && used != tokens.size()) {
        error = "one query, nothing after it: " + query;
        return std::nullopt;
    }
    return value;
}

// Dereferences engine_, so callers must have passed RequireEngine first.
SelectorResolver ScriptDriver::resolver() {
    return SelectorResolver(*engine_);
}

SettingsStore& ScriptDriver::store() {
    // The engine is asked first because load-scene moves the pending store away.
    return engine_ ? engine_->store() : *pendingStore_;
}

bool ScriptDriver::RequireEngine(std::string& error) {
    if (engine_) return true;
    error = "the game has not started: begin the script with load-scene 0";
    return false;
}

void ScriptDriver::RunFrames(long long count) {
    // The quit is tested before each frame, since the game may ask for it during one.
    for (long long i = 0; i < count && engine_ && !engine_->quitRequested(); ++i)
        engine_->Frame(kScriptFrame);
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
        // Counted before blank lines and comments are skipped, so messages give the line's place
        // in the file.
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
                // A command may fail without a message; this one makes sure the test below sees
                // the failure.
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
    // Tokens past the arguments are left to the caller, which learns from used where they begin.
    used = 1 + arity;
    // The query's name is dropped, so a query finds its first argument at index 0, a command at
    // index 1.
    return it->second.query(Args(tokens.begin() + 1, tokens.begin() + 1 + arity), error);
}

bool ScriptDriver::Execute(const Args& t, std::string& error) {
    if (t.empty()) return true;
    if (auto it = commands_.find(t[0]); it != commands_.end()) return it->second(t, error);
    // Before the start, a word that is no command gets told how to start the game.
    if (!RequireEngine(error)) return false;
    error = "unknown command \"" + t[0] + "\"";
    return false;
}

}  // namespace platform
