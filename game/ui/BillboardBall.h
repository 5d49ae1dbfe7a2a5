// Keeps a ball's printed number facing the way the play viewpoint ("ViewPointPlay")
// faces, however the ball rolls. Hooks: Start (finds the viewpoint), Update.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"

namespace game {

class BillboardBall : public platform::Component {
  public:
    LOTTO_COMPONENT(BillboardBall)
    platform::Ref<platform::Object> Target;

    void Start() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override;

  private:
    // The viewpoint's and the ball's turns when the label last faced the viewpoint: a
    // parked or resting ball's label has nothing to do while neither changes.
    platform::Quat facedTarget_{0, 0, 0, 0}, facedParent_{0, 0, 0, 0};
    std::optional<platform::Quat> facing_;  // the viewpoint's turn made unit length
};

}  // namespace game
