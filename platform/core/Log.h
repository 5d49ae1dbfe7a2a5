// The engine's log: levelled lines on stderr, the latest also kept in memory so the
// automation driver can look for a diagnostic line the game wrote.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }

    // The kept lines never outgrow this: a session of thousands of draws keeps the same memory.
    static constexpr size_t kKeptLines = 1000;
    static const std::deque<std::string>& Lines();  // the latest messages, without level
    static size_t Written();             // how many were written since the last Clear, kept or not
    static void SetEcho(bool toStderr);  // the draw command keeps stderr for its report
    static void SetMinimumEchoLevel(LogLevel level);
    static void Clear();
};

}  // namespace platform
