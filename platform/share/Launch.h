// Starts a program that hands a file or a URL to another one (the desktop's opener,
// xdg-open), never through a shell, so a file name with spaces or quotes is only ever a file
// name, and learns whether it did.
#pragma once

#include <string>
#include <vector>

namespace platform {

// How long the desktop waits to learn whether the opener opened something: one that hands
// over to a browser or viewer returns well within it; one still running keeps it in front.
constexpr double kOpenerPatienceSeconds = 2.0;

// True when the opener exited with status 0, or is still running after `patience` seconds
// (it keeps the program it started in front); false with `error` when it could not be run or
// exited otherwise. Waits at most `patience` seconds; no child is left to reap.
bool RunOpener(const std::vector<std::string>& argv, double patience, std::string& error);

}  // namespace platform
