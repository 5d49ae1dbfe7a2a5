#include "game/draw/FinalResult.h"

#include "game/data/DataManager.h"
#include "game/draw/Catch.h"

namespace game {

platform::InstanceSlot<FinalResult> FinalResult::instance;

void FinalResult::Start() {
    bool kor = DataManager::instance && DataManager::instance->langaugeCode == "kor";
    SetLabelText(finalResultNumbersTitleText,
                 kor ? finalResultNumbersTitleKor : finalResultNumbersTitleEng);
    SetLabelText(finalResultNumbersRateTitleText,
                 kor ? finalResultNumbersRateTitleKor : finalResultNumbersRateTitleEng);
    SetLabelText(finalResultLuckyNumberTitleText,
                 kor ? finalResultLuckyNumberTitleKor : finalResultLuckyNumberTitleEng);
    SetLabelText(SaveText, kor ? saveTextKor : saveTextEng);
}

void FinalResult::FinalResultInitializing() {
    for (auto* label :
         {finalResultNumber1, finalResultNumber2, finalResultNumber3, finalResultNumber4,
          finalResultNumber5, finalResultNumber6, finalResultRate, finalResultLuckyNumber})
        SetLabelText(label, " ");
}

void FinalResult::SetFinalResultRate(float rate) {
    SetLabelText(finalResultRate, platform::FormatFloat(rate));
}

void FinalResult::Reflect(platform::Reflector& r) {
    r.Field("finalResultNumber1", finalResultNumber1);
    r.Field("finalResultNumber2", finalResultNumber2);
    r.Field("finalResultNumber3", finalResultNumber3);
    r.Field("finalResultNumber4", finalResultNumber4);
    r.Field("finalResultNumber5", finalResultNumber5);
    r.Field("finalResultNumber6", finalResultNumber6);
    r.Field("finalResultRate", finalResultRate);
    r.Field("finalResultLuckyNumber", finalResultLuckyNumber);
    r.Field("finalResultNumbersTitleText", finalResultNumbersTitleText);
    r.Field("finalResultNumbersRateTitleText", finalResultNumbersRateTitleText);
    r.Field("finalResultLuckyNumberTitleText", finalResultLuckyNumberTitleText);
    r.Field("SaveText", SaveText);
    r.Handler("FinalResultInitializing", [this] { FinalResultInitializing(); });
}

}  // namespace game
