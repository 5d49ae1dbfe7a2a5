// Sound on the page through the browser's Web Audio: every clip's sound is synthesised once
// (the desktop's sounds, platform/audio/Synth.h) into an audio buffer, and each clip plays as
// a buffer source of its own, mixed by the browser on its audio thread, so a slow frame never
// breaks the sound (SDL's page sound mixes on the page's own thread, between frames). The
// device opens with the first clip after the player first touched the page (browsers' autoplay
// rule); the clips before that are not heard.
#pragma once

#include <memory>

#include "platform/audio/Audio.h"

namespace platform {

std::unique_ptr<AudioBackend> MakeWebAudio();

}  // namespace platform
