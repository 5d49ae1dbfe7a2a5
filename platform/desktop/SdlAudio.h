// Sound through SDL2: every clip's sound is synthesised once, and overlapping clips are
// mixed in the device's callback. Without a sound device the game plays silent and says
// so once in the log.
#pragma once

#include <memory>

#include "platform/audio/Audio.h"

namespace platform {

std::unique_ptr<AudioBackend> MakeSdlAudio();

}  // namespace platform
