// Shared by the fuzz harnesses: the input as text, and the game's log kept quiet and short
// (every iteration would otherwise echo its warnings and grow the kept lines).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/core/Log.h"

namespace fuzz {

inline std::string Text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

inline void QuietLog() {
    static const bool once = [] {
        platform::Log::SetEcho(false);
        return true;
    }();
    (void)once;
    platform::Log::Clear();
}

// A failed property: libFuzzer keeps the input that caused it.
[[noreturn]] inline void Fail() {
    __builtin_trap();
}

}  // namespace fuzz
