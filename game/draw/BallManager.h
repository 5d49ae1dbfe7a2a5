// The ball pool: one ball object per number, parked outside the machine and dropped into
// the drum one every 0.01 s for the current mode, all gathered back for a restart.
// Hooks: Awake (always takes the slot), Start. Handlers: BallMake, Initializing,
// Start645, Start560, Start590, BallMakeRoutine, RefillForExclusions.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class BallSetting;
class RotateControl;
class Catch;
class FinalCheck;
class Spring;

class BallManager : public platform::Component {
  public:
    LOTTO_COMPONENT(BallManager)
    static platform::InstanceSlot<BallManager> instance;

    int MaxCount = 45;
    int CurrentCount = 0;
    platform::SceneRef<BallSetting> ballSetting;
    platform::SceneRef<RotateControl> RC;
    platform::SceneRef<platform::Object> ingUI;
    std::vector<platform::SceneRef<Spring>> BallPref;
    platform::Vec3 poolSpawnPoint{};
    platform::SceneRef<platform::Object> poolParent;
    std::vector<platform::Vec3> spawnPoint;
    platform::SceneRef<Catch> catCH;
    platform::SceneRef<FinalCheck> finalCheck;
    float timeBetweenWaves = 5.0f;

    void Awake() override { instance.set(this); }
    void Start() override { CurrentCount = 0; }
    void Initializing();
    void BallMake();
    void Start645();
    void Start560();
    void Start590();
    void BallMakeRoutine();
    void RefillForExclusions();
    // Whether the number settings leave the current mode as many balls as it draws.
    bool EnoughBallsForMode() const;
    int UsableBalls(int maxCount) const;
    void Reflect(platform::Reflector& r) override;
    static void Park(platform::Object& ball);

  private:
    platform::Routine WaitAndSapwnBalls();
    platform::Routine WaitAndBallMake();
    void MoveToSpawnBall();
    void EmptyDrum();
    bool DrumDisagreesWithFlags() const;
    void StartMode(int maxCount);
    void StartModeOf(const std::string& id);
    void SetFilling(int fills);
    int fills_ = 0;  // spawn sequences running
};

}  // namespace game
