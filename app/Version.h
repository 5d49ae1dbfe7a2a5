// The game's version, as `lotto-machine --version` prints it.
#pragma once

namespace app {
inline constexpr const char* kVersion = "1.0.0";
}  // namespace app
