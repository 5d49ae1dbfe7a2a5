// The game's sounds, synthesised at start-up: short tones with soft attacks and decays,
// each with its own pitch and shape so that a player can tell them apart.
#pragma once

#include <string>
#include <vector>

namespace platform {

// Mono samples in [-1, 1] at `sampleRate`; empty for a sound name it does not know.
std::vector<float> SynthesizeSound(const std::string& name, int sampleRate);
// Every name SynthesizeSound knows.
const std::vector<std::string>& SoundNames();

}  // namespace platform
