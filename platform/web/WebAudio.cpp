#include "platform/web/WebAudio.h"

#include <emscripten/emscripten.h>

#include <map>
#include <string>
#include <vector>

#include "platform/audio/Synth.h"
#include "platform/core/Log.h"

namespace {

// The browser's side, in JavaScript (clang-format would split its operators).
// clang-format off

// The context, and a soft limiter before the speakers: many clips at once get louder but
// never clip harshly. 0 when the browser has no Web Audio. The page makes the context in the
// handler of the player's first touch (site/game-page.js), where the browser lets it sound.
EM_JS(int, WebAudioOpen, (), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    const context = Module.gameAudioContext || new Context();
    Module.gameAudioContext = context;
    const limiter = context.createDynamicsCompressor();
    limiter.connect(context.destination);
    const voice = context.createGain();
    voice.gain.value = 0.6;
    voice.connect(limiter);
    Module.gameAudio = {context: context, input: voice, buffers: []};
    return 1;
});

// A sound's samples as a buffer of the context; its number for WebAudioPlay.
EM_JS(int, WebAudioAdd, (const float* samples, int count, int rate), {
    const audio = Module.gameAudio;
    const buffer = audio.context.createBuffer(1, count, rate);
    buffer.copyToChannel(HEAPF32.subarray(samples >> 2, (samples >> 2) + count), 0);
    audio.buffers.push(buffer);
    return audio.buffers.length - 1;
});

EM_JS(void, WebAudioPlay, (int sound), {
    const audio = Module.gameAudio;
    if (audio.context.state === "suspended") audio.context.resume();
    const source = audio.context.createBufferSource();
    source.buffer = audio.buffers[sound];
    source.connect(audio.input);
    source.start();
});

// Whether the page may sound: it made the context in a touch's handler, or (a browser without
// navigator.userActivation, or one that saw a touch the page missed) the player has touched,
// clicked or typed on the page.
EM_JS(int, WebAudioAllowed, (), {
    if (Module.gameAudioContext) return 1;
    return navigator.userActivation ? +navigator.userActivation.hasBeenActive : 1;
});

EM_JS(double, WebAudioNow, (), {
    return performance.now() / 1000;
});

// clang-format on

}  // namespace

namespace platform {

namespace {

constexpr int kRate = 44100;
// A clip asked for before the page could sound (the game handles a touch at its start, the
// browser lets sound begin at its end) is played when the sound is unlocked, if it is this
// recent: the click of the first touch, not an old one.
constexpr double kUnlockPatience = 1.5;

class WebAudio;
WebAudio* gUnlockable = nullptr;  // the backend waiting for the page's first touch

class WebAudio : public AudioBackend {
  public:
    WebAudio() { gUnlockable = this; }
    ~WebAudio() override {
        if (gUnlockable == this) gUnlockable = nullptr;
    }

    void Play(const AudioClip& clip) override {
        if (!tried_ && WebAudioAllowed()) Open();
        if (!tried_) {
            waiting_ = clip;
            waitingSince_ = WebAudioNow();
            return;
        }
        Sound(clip);
    }

    // The page made the context in a touch's handler: open, and play the clip that waited.
    void Unlocked() {
        if (!tried_) Open();
        if (!waiting_.empty() && WebAudioNow() - waitingSince_ <= kUnlockPatience) Sound(waiting_);
        waiting_ = AudioClip{};
    }

  private:
    void Sound(const AudioClip& clip) {
        if (!open_ || clip.empty()) return;
        auto it = sounds_.find(clip.sound);
        if (it == sounds_.end()) {
            Log::Warning("clip " + clip.name + ": no sound named \"" + clip.sound +
                         "\" (assets/audio/clips.cfg)");
            return;
        }
        WebAudioPlay(it->second);
    }

  private:
    void Open() {
        tried_ = true;
        if (!WebAudioOpen()) {
            Log::Warning("no Web Audio in this browser, playing silent");
            return;
        }
        for (const auto& name : SoundNames()) {
            std::vector<float> samples = SynthesizeSound(name, kRate);
            if (samples.empty()) continue;
            sounds_[name] = WebAudioAdd(samples.data(), static_cast<int>(samples.size()), kRate);
        }
        open_ = true;
    }

    bool tried_ = false;  // opened once, when the page may sound
    bool open_ = false;
    std::map<std::string, int> sounds_;
    AudioClip waiting_;
    double waitingSince_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeWebAudio() {
    return std::make_unique<WebAudio>();
}

}  // namespace platform

// The page's first touch made the sound's context (site/game-page.js calls this from the
// touch's handler).
extern "C" EMSCRIPTEN_KEEPALIVE void lotto_audio_unlocked() {
    if (platform::gUnlockable) platform::gUnlockable->Unlocked();
}
