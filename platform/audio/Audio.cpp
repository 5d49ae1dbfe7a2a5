/*
 * Drops muted or soundless clips and hands the rest to the engine's audio.
 */
#include "platform/audio/Audio.h"

#include "platform/core/Engine.h"

namespace platform {

void AudioSource::PlayOneShot(const AudioClip& clip) {
    if (mute || clip.empty()) return;
    engine().audio().Play(clip);
}

}  // namespace platform
