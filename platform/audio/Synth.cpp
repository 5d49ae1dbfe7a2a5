#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

struct Note {
    float start;      // seconds from the sound's start
    float length;     // seconds
    float frequency;  // Hz
    float gain;
    float bright;  // share of the octave and fifth overtones: 0 pure, 1 bell-like
};

// Adds a note with a 5 ms attack and an exponential decay, so nothing clicks.
void AddNote(std::vector<float>& out, const Note& n, int rate) {
    auto first = static_cast<size_t>(n.start * static_cast<float>(rate));
    auto count = static_cast<size_t>(n.length * static_cast<float>(rate));
    if (out.size() < first + count) out.resize(first + count, 0.0f);
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(rate);
        float attack = std::min(1.0f, t / 0.005f);
        float decay = std::exp(-5.0f * t / n.length);
        float release = std::min(1.0f, (n.length - t) / 0.01f);
        float phase = kTau * n.frequency * t;
        float wave =
            std::sin(phase) + n.bright * (0.5f * std::sin(2 * phase) + 0.25f * std::sin(3 * phase));
        out[first + i] += n.gain * attack * decay * release * wave / (1 + n.bright * 0.75f);
    }
}

// A pitch sweep (a whoosh up or down), for the catch.
void AddSweep(std::vector<float>& out, float from, float to, float length, float gain, int rate) {
    auto count = static_cast<size_t>(length * static_cast<float>(rate));
    if (out.size() < count) out.resize(count, 0.0f);
    float phase = 0;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count);
        phase += kTau * (from + (to - from) * t) / static_cast<float>(rate);
        float envelope = std::sin(std::numbers::pi_v<float> * t);
        out[i] += gain * envelope * std::sin(phase);
    }
}

// A short noise burst through a one-pole filter: a wooden knock or a click.
void AddKnock(std::vector<float>& out, float length, float tone, float gain, int rate) {
    auto count = static_cast<size_t>(length * static_cast<float>(rate));
    if (out.size() < count) out.resize(count, 0.0f);
    uint32_t seed = 12345;  // fixed, so the sound is the same every run
    float low = 0;
    for (size_t i = 0; i < count; ++i) {
        seed = seed * 1664525u + 1013904223u;
        float noise = static_cast<float>(seed >> 8) / static_cast<float>(1 << 24) * 2 - 1;
        low += tone * (noise - low);
        float t = static_cast<float>(i) / static_cast<float>(count);
        out[i] += gain * low * std::exp(-6 * t);
    }
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = {"blip", "chime", "catch", "check", "fanfare",
                                                   "save", "click", "chip",  "tick",  "knock"};
    return names;
}

std::vector<float> SynthesizeSound(const std::string& name, int rate) {
    std::vector<float> out;
    if (name == "blip") {
        AddNote(out, {0, 0.09f, 880, 0.5f, 0.2f}, rate);
    } else if (name == "chime") {  // the start: a rising major arpeggio
        AddNote(out, {0.00f, 0.45f, 523.3f, 0.35f, 0.8f}, rate);
        AddNote(out, {0.08f, 0.45f, 659.3f, 0.35f, 0.8f}, rate);
        AddNote(out, {0.16f, 0.60f, 784.0f, 0.35f, 0.8f}, rate);
    } else if (name == "catch") {
        AddSweep(out, 300, 900, 0.18f, 0.35f, rate);
        AddNote(out, {0.12f, 0.15f, 1175, 0.3f, 0.5f}, rate);
    } else if (name == "check") {  // two bright notes, a fourth apart
        AddNote(out, {0.00f, 0.12f, 1046.5f, 0.4f, 0.6f}, rate);
        AddNote(out, {0.07f, 0.22f, 1396.9f, 0.4f, 0.6f}, rate);
    } else if (name == "fanfare") {
        const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
        for (int i = 0; i < 4; ++i)
            AddNote(out,
                    {0.11f * static_cast<float>(i), i == 3 ? 0.9f : 0.22f, notes[i], 0.32f, 0.9f},
                    rate);
        AddNote(out, {0.33f, 0.9f, 784.0f, 0.2f, 0.5f}, rate);
        AddNote(out, {0.33f, 0.9f, 659.3f, 0.2f, 0.5f}, rate);
    } else if (name == "save") {  // a soft falling pair: put away
        AddNote(out, {0.00f, 0.18f, 987.8f, 0.35f, 0.3f}, rate);
        AddNote(out, {0.09f, 0.30f, 659.3f, 0.35f, 0.3f}, rate);
    } else if (name == "click") {
        AddNote(out, {0, 0.04f, 1600, 0.35f, 0.1f}, rate);
        AddKnock(out, 0.02f, 0.6f, 0.2f, rate);
    } else if (name == "chip") {  // a coin: two quick high notes
        AddNote(out, {0.00f, 0.07f, 1975.5f, 0.3f, 0.7f}, rate);
        AddNote(out, {0.06f, 0.20f, 2637.0f, 0.3f, 0.7f}, rate);
    } else if (name == "tick") {
        AddKnock(out, 0.025f, 0.8f, 0.4f, rate);
    } else if (name == "knock") {
        AddKnock(out, 0.06f, 0.15f, 0.6f, rate);
        AddNote(out, {0, 0.05f, 180, 0.3f, 0}, rate);
    }
    for (float& s : out) s = std::clamp(s, -1.0f, 1.0f);
    return out;
}

}  // namespace platform
