// The catch zone: takes balls out of the drum one at a time onto the turning part, with a
// camera shake, a sound and an effect, and switches itself off once it has taken one ball
// more than the mode draws, even when balls enter together. Hooks: Start, Update,
// OnTriggerEnter. Handler: OnClickReset.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Template.h"
#include "platform/ui/Widgets.h"

namespace game {

class BallManager;

class Catch : public platform::Component {
  public:
    LOTTO_COMPONENT(Catch)
    platform::Object* toGo = nullptr;
    platform::Template catchEffect;
    std::vector<platform::Object*> finalNumbers;
    platform::Object* FinalNumber1 = nullptr;
    platform::Object* FinalNumber2 = nullptr;
    platform::Object* FinalNumber3 = nullptr;
    platform::Object* FinalNumber4 = nullptr;
    platform::Object* FinalNumber5 = nullptr;
    platform::Object* FinalNumber6 = nullptr;
    platform::Object* FinalNumber7 = nullptr;
    BallManager* ballManager = nullptr;
    platform::Object* ResetButton = nullptr;
    platform::Object* StartButton = nullptr;
    platform::Object* partToRotate = nullptr;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnClickReset();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Object* ShownMainCamera();
    std::vector<platform::Object*> mainCameras_;  // the scene's, tagged "MainCamera"
};

using platform::SetLabelText;

}  // namespace game
