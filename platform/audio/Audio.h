// One-shot sound clips played on an audio player with a mute flag. The backend turns a
// clip into sound; the headless backend records what was played.
#pragma once

#include <cstddef>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {

struct AudioClip {
    std::string name;   // how scripts and logs name it, e.g. "audioClips[1]"
    std::string sound;  // which synthesized sound the desktop backend plays, e.g. "chime"
    bool empty() const { return sound.empty(); }
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    virtual void Play(const AudioClip& clip) = 0;
};

// Records the clips played, for the driver's `sounds` query: the latest kKept since the last
// query, so that a session nobody asks (a draw plays some twenty clips) keeps the same memory.
class RecordingAudioBackend : public AudioBackend {
  public:
    static constexpr size_t kKept = 1000;
    void Play(const AudioClip& clip) override {
        if (played_.size() >= kKept) played_.pop_front();
        played_.push_back(clip.name);
    }
    std::vector<std::string> TakePlayed() {
        std::vector<std::string> played(std::make_move_iterator(played_.begin()),
                                        std::make_move_iterator(played_.end()));
        played_.clear();
        return played;
    }

  private:
    std::deque<std::string> played_;
};

class AudioSource : public Component {
  public:
    LOTTO_COMPONENT(AudioSource)
    bool mute = false;
    void PlayOneShot(const AudioClip& clip);  // plays on top of whatever plays; silent when muted
    void Reflect(Reflector& r) override { LOTTO_FIELD(r, mute); }
};

}  // namespace platform
