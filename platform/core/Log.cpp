/*
 * Keeps one process-wide log: Write adds each message to a bounded queue and a running count, then
 * echoes it to stderr if the settings allow. The other functions read or change that same state.
 */
#include "platform/core/Log.h"

#include <iostream>

namespace platform {
namespace {
struct LogState {
    std::deque<std::string> lines;
    size_t written = 0;
    bool echo = true;
    LogLevel minimum = LogLevel::Info;
};
LogState& State() {
    // Built on the first call, so code that runs during static initialisation can already log.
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

void Log::Write(LogLevel level, std::string_view message) {
    auto& state = State();
    // Bounded, or every line of a long session would stay in memory (some a draw).
    if (state.lines.size() >= Log::kKeptLines) state.lines.pop_front();
    state.lines.emplace_back(message);
    // Counts dropped lines too: after 1001 writes Lines holds 1000 and Written says 1001.
    ++state.written;
    // The level gates stderr alone: a Debug line is still kept and counted under the default
    // minimum.
    if (state.echo && level >= state.minimum)
        std::cerr << "[" << LevelName(level) << "] " << message << '\n';
}

const std::deque<std::string>& Log::Lines() {
    return State().lines;
}
size_t Log::Written() {
    return State().written;
}
void Log::SetEcho(bool toStderr) {
    State().echo = toStderr;
}
void Log::SetMinimumEchoLevel(LogLevel level) {
    State().minimum = level;
}
void Log::Clear() {
    State().lines.clear();
    State().written = 0;
}

}  // namespace platform
