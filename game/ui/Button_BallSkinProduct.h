// One product of the ball-skin panel: its name and price (or "in use"), selected with a
// press when the player has the points; the panel's confirm control applies the selection
// held in DataManager, stores it and takes the price. The labels refresh every second.
// Hooks: Start. Handlers: OnClickButtonSkin, OnClickDecideSkin, OnCancelSkin, UpdateUI.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_BallSkinProduct : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_BallSkinProduct)
    std::string skinName;
    int skinPrice = 0;
    int skinNum = 0;
    int myPrice = 0;
    platform::SceneRef<platform::Object> skinNameText;
    platform::SceneRef<platform::Object> skinPriceText;
    platform::SceneRef<platform::Object> ballSkinUI;
    platform::SceneRef<platform::Object> selectedCheck;

    void Start() override;
    void UpdateUI();
    // Every product at once: the check mark moves the moment the selection does.
    static void RefreshAll(platform::Engine& engine);
    void OnClickButtonSkin();
    void OnClickDecideSkin();
    void OnCancelSkin();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine RefreshEverySecond();
};

}  // namespace game
