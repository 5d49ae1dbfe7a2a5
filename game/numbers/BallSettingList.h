// The one-number-at-a-time statistics view of the ball-settings panel: pages through the
// numbers 1 to 45 with their 5-week and 10-week counts and in-use mark, switches the shown
// number in or out of the drum, and takes out at once every number without recent
// choices. Hook: Start. Handlers: OnClickButtonListPrev, OnClickButtonListNext, SetBall,
// AutoFilter, InitializingList (no effect).
#pragma once

#include <string>

#include "game/data/GameModes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class BallSetting;

class BallSettingList : public platform::Component {
  public:
    LOTTO_COMPONENT(BallSettingList)
    // The numbers that have statistics and a use flag.
    static int Numbers() { return GameModes::Shipped().StatisticsNumbers(); }

    platform::SceneRef<BallSetting> ballSetting;
    int ballListMax = Numbers();
    int currentBallNum = 0;
    platform::SceneRef<platform::Object> currentBallInfoText;
    platform::SceneRef<platform::Object> currentBallChoiceCount5wText;
    platform::SceneRef<platform::Object> currentBallChoiceCount10wText;
    platform::SceneRef<platform::Object> toggleUseText;
    platform::SceneRef<platform::Object> toggleUsingMessageText;
    std::string toggleUsing = "V";
    std::string toggleNotUsing = "X";

    void Start() override;
    void OnClickButtonListPrev();
    void OnClickButtonListNext();
    void UpdateBallInfo(int num);
    void SetBall();
    void AutoFilter();
    void InitializingList() {}
    void Reflect(platform::Reflector& r) override;

  private:
    void ShowMarks(bool used);
    std::string usingMessage;
    std::string usingNotMessage;
};

}  // namespace game
