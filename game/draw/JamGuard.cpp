#include "game/draw/JamGuard.h"

#include <string>

#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/StartButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

// A draw the player stopped, one whose set is complete, and a drum being emptied or not yet
// filled have nothing to wait for.
bool JamGuard::Watching() const {
    auto* balls = BallManager::instance.get();
    return ingUI && ingUI->activeSelf() && finalCheck && !finalCheck->setComplete() && balls &&
           balls->CurrentCount > 0;
}

void JamGuard::Update() {
    const double now = engine().time.time;
    auto* data = DataManager::instance.get();
    const int registered = data ? data->FinalCheckCount : 0;
    if (!Watching() || registered != registered_) {
        lastProgress_ = now;
        registered_ = registered;
        return;
    }
    if (now - lastProgress_ < jamSeconds) return;
    lastProgress_ = now;
    platform::Log::Warning("no ball registered in " + std::to_string(static_cast<int>(jamSeconds)) +
                           " s of game time: the machine has jammed; restarting the draw");
    if (auto* start = StartButton::instance.get()) start->OnClickResetError();
}

void JamGuard::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, finalCheck);
    LOTTO_FIELD(r, ingUI);
    LOTTO_FIELD(r, jamSeconds);
}

}  // namespace game
