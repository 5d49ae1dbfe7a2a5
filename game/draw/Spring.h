// The component on every ball: its number and printed label, its state, the random push
// it gets when it touches another ball, and the watch on its height that restarts a
// draw when the ball has fallen out of the machine before the set is complete.
// Hooks: Start, Update, OnCollisionEnter.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Rigidbody;
}

namespace game {

// `spare`: a ball the set no longer needs once it is complete (the catch zone's extra
// ball at the final check, or one leaving the machine then). Neither the fall watch nor
// the kicks look at it, so it cannot take the result away.
enum class BallState { pool = 0, shake = 1, final = 2, spare = 3 };
std::string BallStateName(BallState s);

class Spring : public platform::Component {
  public:
    LOTTO_COMPONENT(Spring)
    int BallNumber = 0;
    platform::SceneRef<platform::Object> numberTextTmp;
    platform::SceneRef<platform::Object> HitEffect;
    BallState BS = BallState::pool;

    void Start() override { BS = BallState::pool; }
    void Update() override;
    void OnCollisionEnter(platform::Collider& other) override;
    void SetNumber(int number);
    void SetNumber();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Rigidbody* Body();
    platform::SceneRef<platform::Rigidbody> body_;
    float maxRandomRange = 1.0f;
    float minRandomRange = 0.1f;
};

}  // namespace game
