/*
 * Fills in the result screen's fixed texts and clears its variable ones. Start picks the Korean or
 * English titles once from DataManager's language code, and Catch's reset calls
 * FinalResultInitializing through the shared instance to blank the previous draw's labels. The
 * titles are left alone by that reset.
 */
#include "game/draw/FinalResult.h"

#include "game/data/DataManager.h"
#include "game/draw/Catch.h"

namespace game {

platform::InstanceSlot<FinalResult> FinalResult::instance;

void FinalResult::Start() {
    // Any code other than "kor", or no DataManager at all, gives the English texts. The choice is
    // made here only, so a later language change does not alter labels already set.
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
    for (platform::Object* label :
         {finalResultNumber1, finalResultNumber2, finalResultNumber3, finalResultNumber4,
          finalResultNumber5, finalResultNumber6, finalResultRate, finalResultLuckyNumber})
        SetLabelText(label, " ");
}

void FinalResult::SetFinalResultRate(float rate) {
    // Writes the number alone, without the " %" that FinalCheck adds to its own rate label.
    SetLabelText(finalResultRate, platform::FormatFloat(rate));
}

void FinalResult::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, finalResultNumber1);
    LOTTO_FIELD(r, finalResultNumber2);
    LOTTO_FIELD(r, finalResultNumber3);
    LOTTO_FIELD(r, finalResultNumber4);
    LOTTO_FIELD(r, finalResultNumber5);
    LOTTO_FIELD(r, finalResultNumber6);
    LOTTO_FIELD(r, finalResultRate);
    LOTTO_FIELD(r, finalResultLuckyNumber);
    LOTTO_FIELD(r, finalResultNumbersTitleText);
    LOTTO_FIELD(r, finalResultNumbersRateTitleText);
    LOTTO_FIELD(r, finalResultLuckyNumberTitleText);
    LOTTO_FIELD(r, SaveText);
    LOTTO_HANDLER(r, FinalResultInitializing);
}

}  // namespace game
