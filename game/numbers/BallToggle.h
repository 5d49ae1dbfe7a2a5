// One number of the ball-settings grid: its caption, its 5-week and 10-week counts, its
// in-use mark and a toggle that takes the number out of the drum or puts it back.
// Hooks: Awake (caption), Start (titles, counts, marks). Handler: SetBall.
#pragma once

#include <string>

#include "game/data/GameModes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class BallSetting;
class DataManager;

class BallToggle : public platform::Component {
  public:
    LOTTO_COMPONENT(BallToggle)

    platform::SceneRef<BallSetting> ballSetting;
    platform::SceneRef<platform::Object> ToggleLabel;
    platform::SceneRef<DataManager> dataManager;
    int toggleNum = 1;
    platform::SceneRef<platform::Object> recent5weeksTitleText;
    platform::SceneRef<platform::Object> recent10weeksTitleText;
    platform::SceneRef<platform::Object> recent5count;
    platform::SceneRef<platform::Object> recent10count;
    platform::SceneRef<platform::Object> toggleUseText;
    platform::SceneRef<platform::Object> toggleUsingMessageText;
    std::string toggleUsing = "V";
    std::string toggleNotUsing = "X";
    // The caption before the number on English screens (the scene's Korean one is "N번 볼 ").
    std::string englishCaption = "Ball ";

    void Awake() override;
    void Start() override;
    void SetBall();
    void Reflect(platform::Reflector& r) override;

  private:
    bool ValidNumber() const {
        return toggleNum >= 1 && toggleNum <= GameModes::Shipped().StatisticsNumbers();
    }
    std::string usingMessage;
    std::string usingNotMessage;
    std::string recent5weeksText;
    std::string recent10weeksText;
};

}  // namespace game
