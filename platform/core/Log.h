// The engine's log: levelled lines on stderr, also kept in memory so the
// automation driver can look for a diagnostic line the game wrote.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

class Log {
  public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }

    static const std::vector<std::string>& Lines();  // every message so far, without level
    static void SetEcho(bool toStderr);              // the draw command keeps stderr for its report
    static void SetMinimumEchoLevel(LogLevel level);
    static void Clear();
};

}  // namespace platform
