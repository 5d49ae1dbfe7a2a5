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
    platform::SceneRef<platform::Object> toGo;
    platform::Template catchEffect;
    std::vector<platform::SceneRef<platform::Object>> finalNumbers;
    platform::SceneRef<platform::Object> FinalNumber1;
    platform::SceneRef<platform::Object> FinalNumber2;
    platform::SceneRef<platform::Object> FinalNumber3;
    platform::SceneRef<platform::Object> FinalNumber4;
    platform::SceneRef<platform::Object> FinalNumber5;
    platform::SceneRef<platform::Object> FinalNumber6;
    platform::SceneRef<platform::Object> FinalNumber7;
    platform::SceneRef<BallManager> ballManager;
    platform::SceneRef<platform::Object> ResetButton;
    platform::SceneRef<platform::Object> StartButton;
    platform::SceneRef<platform::Object> partToRotate;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnClickReset();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Object* ShownMainCamera();
    std::vector<platform::SceneRef<platform::Object>>
        mainCameras_;  // the scene's, tagged "MainCamera"
};

using platform::SetLabelText;

}  // namespace game
