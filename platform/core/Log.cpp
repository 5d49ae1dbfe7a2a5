/*
 * Keeps log messages in one process-wide state and echoes them to stderr. The echo switch and
 * minimum level affect stderr alone; a message is stored in either case.
 */
#include "platform/core/Log.h"

#include <iostream>

namespace platform {
namespace {
struct LogState {
    std::vector<std::string> lines;
    bool echo = true;
    LogLevel minimum = LogLevel::Info;
};
LogState& State() {
    static LogState state;
    return state;
}
const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}
}  // namespace

// Trimming comes before the append: at 200001 lines the oldest 100000 go, and the new one makes
// 100002.
void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    // Bounded so a long headless run cannot grow without limit.
    if (state.lines.size() > 200000)
        state.lines.erase(state.lines.begin(), state.lines.begin() + 100000);
    state.lines.emplace_back(message);
    if (state.echo && level >= state.minimum)
        std::cerr << "[" << LevelName(level) << "] " << message << '\n';
}

// A reference to the live list, so later Write and Clear calls change what the caller sees.
const std::vector<std::string>& Log::Lines() {
    return State().lines;
}
void Log::SetEcho(bool toStderr) {
    State().echo = toStderr;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    State().minimum = level;
}
void Log::Clear() {
    State().lines.clear();
}

}  // namespace platform
