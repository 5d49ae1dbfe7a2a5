// A small scene for unit tests: a headless engine with a memory store, a clock the test
// sets (it never moves by itself) and a scene built by the test.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace testing_scene {

// A device clock that shows `now` until the test changes it, with an offset rule the test
// chooses (a fixed zone by default).
class StillClock : public platform::DeviceClock {
  public:
    int64_t utcTicks = 0;
    std::function<int64_t(int64_t utcTicks)> offsetAt = [](int64_t) { return 9 * 3600; };
    platform::DeviceMoment Now() override { return {utcTicks, offsetAt(utcTicks)}; }
    int64_t OffsetAt(int64_t ticks) override { return offsetAt(ticks); }
    void Advance(double) override {}
};

class MiniScene {
  public:
    explicit MiniScene(std::function<void(platform::Engine&)> build,
                       const std::string& language = "English") {
        auto clock = std::make_unique<StillClock>();
        clock_ = clock.get();
        platform::EngineServices services;
        services.store = platform::MakeMemoryStore();
        services.clock = std::move(clock);
        services.audio = std::make_unique<platform::RecordingAudioBackend>();
        services.language = language;
        engine_ = std::make_unique<platform::Engine>(std::move(services));
        engine_->RegisterScene(0, "Main", std::move(build));
    }
    void Load() {
        engine_->LoadScene(0);
        engine_->LoadPendingScene();
        Frame();
    }
    void Frame() { engine_->Frame(1.0 / 60); }
    platform::Engine& engine() { return *engine_; }
    platform::SettingsStore& store() { return engine_->store(); }
    StillClock& clock() { return *clock_; }

  private:
    std::unique_ptr<platform::Engine> engine_;
    StillClock* clock_ = nullptr;
};

// A text label object, as the scene builders make them.
inline platform::Object* MakeLabel(platform::Engine& e, const std::string& name,
                                   platform::Object* parent = nullptr) {
    platform::Object* o = e.CreateObject(name, parent);
    o->AddComponent<platform::Text>();
    return o;
}

inline std::string TextOf(platform::Object* label) {
    return label->GetComponent<platform::Text>()->text;
}

}  // namespace testing_scene
