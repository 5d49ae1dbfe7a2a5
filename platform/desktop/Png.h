// PNG files of RGB24 pictures (libpng). Writing goes through a temporary file beside the
// target and a rename, so a failed write (a full disk) never leaves half a picture behind.
#pragma once

#include <string>

#include "platform/share/Image.h"

namespace platform {

bool WritePng(const std::string& path, const RgbImage& image, std::string& error);
// Reads an 8-bit RGB or RGBA PNG; `hasAlpha` tells which it was (alpha is dropped).
bool ReadPng(const std::string& path, RgbImage& image, bool& hasAlpha, std::string& error);

}  // namespace platform
