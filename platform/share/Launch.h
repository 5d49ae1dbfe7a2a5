// Starts another program detached from the game, from an argument vector (never through a
// shell, so a file name with spaces or quotes is only ever a file name).
#pragma once

#include <string>
#include <vector>

namespace platform {

// True once the program has started; false with `error` when it could not be run.
bool LaunchDetached(const std::vector<std::string>& argv, std::string& error);

}  // namespace platform
