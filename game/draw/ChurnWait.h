// Sits on the drum's entry gate and keeps the catch zone shut until the drum has churned
// for `churnSeconds` of game time since the last ball came in. The balls come in in order
// of number; for a few seconds after the last one the pile still heaves as it settles into
// the stream, and the balls it throws up to the catch zone then are mostly the ones let in
// first. A real machine mixes before it draws.
#pragma once

#include <limits>

#include "platform/core/Component.h"
#include "platform/physics/Physics.h"

namespace game {

class ChurnWait : public platform::Component {
  public:
    LOTTO_COMPONENT(ChurnWait)
    platform::SceneRef<platform::Collider> catchZone;  // the catch zone's trigger volume
    float churnSeconds = 4.0f;

    // A ball came in: the zone shuts and the churning starts again.
    void OnTriggerEnter(platform::Collider& other) override;
    // The zone opens once the drum has churned long enough.
    void Update() override;
    void Reflect(platform::Reflector& r) override { LOTTO_FIELD(r, churnSeconds); }

  private:
    double lastEntry_ = -std::numeric_limits<double>::infinity();
};

}  // namespace game
