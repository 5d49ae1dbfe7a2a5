// The result screen: puts its titles into the player's language when the scene starts
// and blanks the result labels when the machine is reset. Hooks: Awake, Start.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

// Holds the result screen's labels and both languages' title texts, and offers itself to other
// components through a static instance. Awake claims that slot, Start then writes the titles, and
// a machine reset blanks the numbers, the rate and the lucky number.
class FinalResult : public platform::Component {
  public:
    LOTTO_COMPONENT(FinalResult)
    static platform::InstanceSlot<FinalResult> instance;

    // Each title comes as a Korean and English pair from which Start takes one. Reflect does not
    // list these strings, so they cannot be reached by field name there.
    std::string finalResultNumbersTitleKor, finalResultNumbersTitleEng;
    std::string finalResultNumbersRateTitleKor, finalResultNumbersRateTitleEng;
    std::string finalResultLuckyNumberTitleKor, finalResultLuckyNumberTitleEng;
    std::string saveTextKor, saveTextEng;
    platform::SceneRef<platform::Object> finalResultNumber1;
    platform::SceneRef<platform::Object> finalResultNumber2;
    platform::SceneRef<platform::Object> finalResultNumber3;
    platform::SceneRef<platform::Object> finalResultNumber4;
    platform::SceneRef<platform::Object> finalResultNumber5;
    platform::SceneRef<platform::Object> finalResultNumber6;
    platform::SceneRef<platform::Object> finalResultRate;
    platform::SceneRef<platform::Object> finalResultLuckyNumber;
    platform::SceneRef<platform::Object> finalResultNumbersTitleText;
    platform::SceneRef<platform::Object> finalResultNumbersRateTitleText;
    platform::SceneRef<platform::Object> finalResultLuckyNumberTitleText;
    platform::SceneRef<platform::Object> SaveText;

    void Awake() override {
        // The first component to wake keeps the slot; a later one leaves it alone, unlike
        // ModeSelect, where the latest takes it.
        if (!instance) instance.set(this);
    }
    void Start() override;
    void FinalResultInitializing();
    void SetFinalResultRate(float rate);
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
