// A switch that shows or hides a catch object whenever its own object is activated;
// the first activation always leaves it hidden. Hooks: OnEnable, Start.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class CatchController : public platform::Component {
  public:
    LOTTO_COMPONENT(CatchController)
    platform::SceneRef<platform::Object> catchObject;
    bool OnOff = false;

    void OnEnable() override {
        if (catchObject) catchObject->SetActive(OnOff);
    }
    void Start() override {
        if (catchObject) catchObject->SetActive(false);
    }
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, catchObject);
        LOTTO_FIELD(r, OnOff);
    }
};

}  // namespace game
