// The engine the game's window plays, on the desktop and on the page: the store, clock,
// language and seed from the options, sound (SDL's on the desktop, Web Audio on the page),
// and the game's scenes.
#pragma once

#include <memory>

#include "platform/core/Engine.h"
#include "platform/driver/ScriptDriver.h"

namespace app {

std::unique_ptr<platform::Engine> MakeWindowEngine(const platform::HostOptions& options);

}  // namespace app
