// The result screen: puts its titles into the player's language when the scene starts
// and blanks the result labels when the machine is reset. Hooks: Awake, Start.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class FinalResult : public platform::Component {
  public:
    LOTTO_COMPONENT(FinalResult)
    static platform::InstanceSlot<FinalResult> instance;

    std::string finalResultNumbersTitleKor, finalResultNumbersTitleEng;
    std::string finalResultNumbersRateTitleKor, finalResultNumbersRateTitleEng;
    std::string finalResultLuckyNumberTitleKor, finalResultLuckyNumberTitleEng;
    std::string saveTextKor, saveTextEng;
    platform::Object* finalResultNumber1 = nullptr;
    platform::Object* finalResultNumber2 = nullptr;
    platform::Object* finalResultNumber3 = nullptr;
    platform::Object* finalResultNumber4 = nullptr;
    platform::Object* finalResultNumber5 = nullptr;
    platform::Object* finalResultNumber6 = nullptr;
    platform::Object* finalResultRate = nullptr;
    platform::Object* finalResultLuckyNumber = nullptr;
    platform::Object* finalResultNumbersTitleText = nullptr;
    platform::Object* finalResultNumbersRateTitleText = nullptr;
    platform::Object* finalResultLuckyNumberTitleText = nullptr;
    platform::Object* SaveText = nullptr;

    void Awake() override {
        if (!instance) instance.set(this);
    }
    void Start() override;
    void FinalResultInitializing();
    void SetFinalResultRate(float rate);
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
