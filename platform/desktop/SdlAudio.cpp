/*
 * Turns clip requests into one mono float stream. Open synthesises the sounds and starts the
 * device; from then on Play hands a sound to one of a fixed set of voices, and SDL's audio thread
 * calls Mix to add the voices up. Both sides use voices_, which Play changes only under the device
 * lock, while sounds_ stays unchanged once the device runs. When Open fails, the caller gets a
 * backend that drops its clips, not null.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>

#include <array>
#include <cmath>
#include <map>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
constexpr size_t kVoices = 24;

class SdlAudio : public AudioBackend {
  public:
    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Warning(std::string("no sound device, playing silent: ") + SDL_GetError());
            return false;
        }
        started_ = true;
        SDL_AudioSpec want{}, have{};
        want.freq = kRate;
        want.format = AUDIO_F32SYS;
        want.channels = 1;
        want.samples = 512;  // about 12 ms: a click sounds with the press
        want.callback = &SdlAudio::Callback;
        want.userdata = this;
        // With no changes allowed SDL converts to the device's format itself, so Mix can rely on
        // mono floats and have is not read.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0) {
            Log::Warning(std::string("no sound device, playing silent: ") + SDL_GetError());
            return false;
        }
        // Filled before the device is unpaused, because voices keep pointers into this map and the
        // callback follows them.
        for (const auto& name : SoundNames()) sounds_[name] = SynthesizeSound(name, kRate);
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    ~SdlAudio() override {
        // Closing the device ends the callback before the voices and sounds it reads are
        // destroyed.
        if (device_) SDL_CloseAudioDevice(device_);
        if (started_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    void Play(const AudioClip& clip) override {
        if (!device_ || clip.empty()) return;
        auto it = sounds_.find(clip.sound);
        if (it == sounds_.end()) {
            Log::Warning("clip " + clip.name + ": no sound named \"" + clip.sound +
                         "\" (assets/audio/clips.cfg)");
            return;
        }
        SDL_LockAudioDevice(device_);
        // A free voice, or else the one closest to its end.
        Voice* pick = &voices_[0];
        for (Voice& v : voices_) {
            if (!v.samples) {
                pick = &v;
                break;
            }
            // pick has samples here, because an empty first voice would have ended the loop at
            // once. With 300 samples left against 5000, the voice with 300 is cut off.
            if (v.samples->size() - v.position < pick->samples->size() - pick->position) pick = &v;
        }
        *pick = {&it->second, 0};
        SDL_UnlockAudioDevice(device_);
    }

  private:
    struct Voice {
        const std::vector<float>* samples = nullptr;
        size_t position = 0;
    };

    static void Callback(void* user, Uint8* stream, int bytes) {
        static_cast<SdlAudio*>(user)->Mix(reinterpret_cast<float*>(stream),
                                          static_cast<size_t>(bytes) / sizeof(float));
    }

    void Mix(float* out, size_t count) {
        for (size_t i = 0; i < count; ++i) out[i] = 0;
        for (Voice& v : voices_) {
            if (!v.samples) continue;
            size_t n = std::min(count, v.samples->size() - v.position);
            // At 0.6 each, two full-scale samples add up to 1.2, which tanh brings down to about
            // 0.83.
            for (size_t i = 0; i < n; ++i) out[i] += (*v.samples)[v.position + i] * 0.6f;
            v.position += n;
            if (v.position >= v.samples->size()) v = {};
        }
        // A soft limiter: many clips at once get louder but never clip harshly.
        for (size_t i = 0; i < count; ++i) out[i] = std::tanh(out[i]);
    }

    SDL_AudioDeviceID device_ = 0;
    bool started_ = false;
    std::map<std::string, std::vector<float>> sounds_;
    std::array<Voice, kVoices> voices_{};
};

class SilentAudio : public AudioBackend {
  public:
    void Play(const AudioClip&) override {}
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlAudio() {
    auto audio = std::make_unique<SdlAudio>();
    if (audio->Open()) return audio;
    return std::make_unique<SilentAudio>();
}

}  // namespace platform
