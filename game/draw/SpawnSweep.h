// Moves the drum's entry point (the gate's spawn point) round a circle, one step a frame,
// so the balls let in one a frame land spread over the drum instead of on top of each
// other: stacked at one point they would leave an order in the pile that the churning
// takes seconds to wipe out.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace game {

class SpawnSweep : public platform::Component {
  public:
    LOTTO_COMPONENT(SpawnSweep)
    platform::Vec3 center{};  // in the parent's frame; the circle is horizontal
    float radius = 1.5f;
    float stepDegrees = 137.5f;  // the golden angle: neighbours in time land far apart

    void Update() override;
    void Reflect(platform::Reflector& r) override {
        r.Field("radius", radius);
        r.Field("stepDegrees", stepDegrees);
    }

  private:
    float degrees_ = 0;
};

}  // namespace game
