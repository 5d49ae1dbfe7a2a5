// The game with pictures: the window (SDL2, OpenGL, sound), and headless scripts that can
// take screenshots and share through the offscreen renderer.
#pragma once

#include <string>

#include "platform/driver/ScriptDriver.h"

namespace app {

// Opens the window and plays until it is closed; returns the exit status.
int RunWindow(const platform::HostOptions& options);
// Plays a script headless, with `screenshot` and sharing drawn offscreen.
int RunScriptWithPictures(const platform::HostOptions& options, const std::string& path);
// Gives the driver its screenshot command and the share service its capture, both drawn
// offscreen on first use.
void AttachOffscreenPictures(platform::ScriptDriver& driver);

}  // namespace app
