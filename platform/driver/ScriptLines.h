// A script's text as the driver reads it: one line at a time, bounded in size, each split
// into tokens (blanks separate them, double quotes hold blanks, with \" \\ \n escapes).
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <vector>

namespace platform {

// The most a script may hold: far beyond any script a test or a soak writes, and an end to
// reading a file that has none (/dev/zero).
constexpr size_t kMaxScriptBytes = size_t{64} << 20;

enum class LineRead { Line, End, TooLong, Failed };

// Reads one line, without its end, counting its bytes into `read`. A stream that cannot be
// read (an input error) fails with `failure` set, rather than ending as if it had no more.
LineRead ReadScriptLine(std::istream& in, std::string& line, size_t& read, std::string& failure);

std::vector<std::string> TokenizeScriptLine(const std::string& line, std::string& error);

// A value as a message shows it: in double quotes, with the tokenizer's escapes.
std::string QuoteScriptText(const std::string& text);

}  // namespace platform
