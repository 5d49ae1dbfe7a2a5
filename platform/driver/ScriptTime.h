// How a script's time passes: frames of 1/60 s, and the longest wait a script may ask for.
#pragma once

#include <optional>
#include <string>

#include "platform/core/Numbers.h"

namespace platform {

constexpr double kScriptFrame = 1.0 / 60.0;
// The longest wait a script may ask for, in seconds (about eleven days), and in frames.
constexpr double kMaxScriptSeconds = 1e6;
constexpr long long kMaxScriptFrames = static_cast<long long>(kMaxScriptSeconds * 60);

// A number of seconds a script gives `what`, or nothing with `error` saying the rule.
inline std::optional<double> ScriptSeconds(const std::string& text, const std::string& what,
                                           std::string& error) {
    auto v = ParseDecimal(text, 0, kMaxScriptSeconds);
    if (!v)
        error = what + ": \"" + text + "\" is not a number of seconds from 0 to " +
                std::to_string(static_cast<long long>(kMaxScriptSeconds));
    return v;
}

}  // namespace platform
