#include "game/draw/BallManager.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/draw/BallSetting.h"
#include "game/draw/Catch.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/RotateControl.h"
#include "game/draw/ScreenStates.h"
#include "game/draw/Spring.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"

namespace game {

platform::InstanceSlot<BallManager> BallManager::instance;

void BallManager::Initializing() {
    EmptyDrum();
    if (catCH) catCH->gameObject().SetActive(ingUI && ingUI->activeInHierarchy());
    if (auto* data = DataManager::instance.get()) {
        data->count = 0;
        data->FinalCheckCount = 0;
    }
    if (RC) RC->InitializingRotation();
    if (finalCheck) finalCheck->FinalCheckInitialize();
    platform::Log::Info("initialized");
}

// A fill or a pending refill left running would drop balls into the emptied drum, and
// those of the mode it was started for, not of the mode chosen next: the drum of a
// 6-of-45 draw would hold balls up to 90. Both sequences are this component's only
// routines, so stopping them all stops exactly those.
void BallManager::EmptyDrum() {
    StopAllCoroutines();
    for (game::Spring* ball : BallPref) {
        platform::Object& o = ball->gameObject();
        if (auto* body = o.GetComponent<platform::Rigidbody>()) {
            body->drag = 999;
            body->SetVelocity({0, 0, 0});  // kept until it drops: it leaves the pool at rest
        }
        o.SetParent(poolParent);
        ball->BS = BallState::pool;
        o.SetPosition(poolSpawnPoint);
        Park(o);
    }
    CurrentCount = 0;
    SetFilling(0);
}

void BallManager::SetFilling(int fills) {
    fills_ = fills;
    if (auto* states = ScreenStates::instance.get()) states->FillChanged(fills_ > 0);
}

int BallManager::UsableBalls(int maxCount) const {
    int usable = 0;
    for (int n = 1; n <= maxCount; ++n)
        if (ballSetting && ballSetting->IsUsed(n)) ++usable;
    return usable;
}

bool BallManager::EnoughBallsForMode() const {
    const GameMode* mode = ModeSelect::Current();
    return !mode || UsableBalls(mode->balls) >= mode->drawn + (mode->lucky ? 1 : 0);
}

// The number settings change which balls a fill drops, not the balls already in the
// drum. When the settings close on an idle machine whose drum disagrees with them, the
// drum is filled again, so that the next draw keeps to them.
void BallManager::RefillForExclusions() {
    if (CurrentCount == 0 || (ingUI && ingUI->activeInHierarchy())) return;
    if (!DrumDisagreesWithFlags()) return;
    EmptyDrum();
    StartMode(MaxCount);
}

bool BallManager::DrumDisagreesWithFlags() const {
    const int dropped = std::min(CurrentCount, static_cast<int>(BallPref.size()));
    for (int n = 1; n <= dropped; ++n) {
        bool inDrum = BallPref[static_cast<size_t>(n - 1)]->BS != BallState::pool;
        if (inDrum != (ballSetting && ballSetting->IsUsed(n))) return true;
    }
    return false;
}

void BallManager::BallMake() {
    // No fill runs for a mode the player has gone back from: the drum waits for the next.
    if (auto* states = ScreenStates::instance.get(); states && states->fillMode().empty()) {
        platform::Log::Debug("BallMake does not apply on the mode choice: no mode is chosen");
        return;
    }
    const GameMode* mode = ModeSelect::Current();
    if (!mode) return;
    // A drum still holding balls of a mode with more of them starts afresh: a fill only
    // ever adds balls, and a 6-of-45 draw must not hold ball 46.
    if (CurrentCount > mode->balls) EmptyDrum();
    StartMode(mode->balls);
    if (auto* data = DataManager::instance.get()) data->SetMaxCatchCount(mode->catchLimit);
}

void BallManager::StartMode(int maxCount) {
    MaxCount = maxCount;
    if (CurrentCount >= MaxCount) return;  // nothing to drop: no fill begins
    SetFilling(fills_ + 1);
    StartCoroutine(WaitAndSapwnBalls());
}

void BallManager::StartModeOf(const std::string& id) {
    if (const GameMode* mode = GameModes::Shipped().Find(id)) StartMode(mode->balls);
}

void BallManager::Start645() {
    StartModeOf("sel6in45");
}
void BallManager::Start560() {
    StartModeOf("sel5in60");
}
void BallManager::Start590() {
    StartModeOf("sel5in90");
}

void BallManager::BallMakeRoutine() {
    StartCoroutine(WaitAndBallMake());
}

platform::Routine BallManager::WaitAndBallMake() {
    co_await platform::WaitForSeconds{1.3};
    BallMake();
}

platform::Routine BallManager::WaitAndSapwnBalls() {
    while (CurrentCount < MaxCount) {
        ++CurrentCount;
        if (!ballSetting || !ballSetting->IsUsed(CurrentCount)) continue;
        MoveToSpawnBall();
        co_await platform::WaitForSeconds{0.01};
    }
    SetFilling(fills_ - 1);
}

void BallManager::MoveToSpawnBall() {
    int n = CurrentCount;
    if (n < 1 || n > static_cast<int>(BallPref.size()) || spawnPoint.empty()) {
        platform::Log::Error("ball " + std::to_string(n) +
                             " has no ball object or drop point in the scene; the scene must "
                             "hold one ball per number and at least one drop point");
        return;
    }
    Spring* ball = BallPref[static_cast<size_t>(n - 1)];
    platform::Object& o = ball->gameObject();
    o.SetPosition(spawnPoint[static_cast<size_t>(n) % spawnPoint.size()]);
    if (auto* collider = o.GetComponent<platform::Collider>()) collider->SetEnabled(true);
    if (auto* body = o.GetComponent<platform::Rigidbody>()) body->drag = 0;
    ball->BS = BallState::shake;
    ball->SetNumber();
}

// A ball waiting in the pool is out of the physics world: it touches nothing there, and
// a pile of them asleep would still cost every step. It comes back in when it drops.
void BallManager::Park(platform::Object& ball) {
    if (auto* collider = ball.GetComponent<platform::Collider>()) {
        collider->SetMaterial(std::nullopt);
        collider->SetEnabled(false);
    }
}

void BallManager::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, MaxCount);
    LOTTO_FIELD(r, CurrentCount);
    LOTTO_FIELD(r, ballSetting);
    LOTTO_FIELD(r, ingUI);
    LOTTO_FIELD(r, BallPref);
    LOTTO_FIELD(r, poolSpawnPoint);
    LOTTO_FIELD(r, poolParent);
    LOTTO_FIELD(r, spawnPoint);
    LOTTO_FIELD(r, catCH);
    LOTTO_FIELD(r, finalCheck);
    LOTTO_HANDLER(r, BallMake);
    LOTTO_HANDLER(r, Initializing);
    LOTTO_HANDLER(r, Start645);
    LOTTO_HANDLER(r, Start560);
    LOTTO_HANDLER(r, Start590);
    LOTTO_HANDLER(r, BallMakeRoutine);
    LOTTO_HANDLER(r, RefillForExclusions);
}

}  // namespace game
