/*
 * Shows one number at a time and edits the use flags held in BallSetting. Start and the paging
 * handlers store a position in currentBallNum and pass it to UpdateBallInfo, which fills the
 * labels from DataManager's counts and BallSetting's flag. Positions count from 0, while the
 * caption and BallSet use the number itself, one higher.
 */
#include "game/numbers/BallSettingList.h"

#include <algorithm>

#include "game/data/DataManager.h"
#include "game/draw/BallSetting.h"
#include "game/services/Toast.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

void BallSettingList::Start() {
    // Fetched before the first UpdateBallInfo, because ShowMarks writes these messages; without a
    // DataManager they stay empty.
    if (auto* data = DataManager::instance.get()) {
        usingMessage = data->ballSetUse;
        usingNotMessage = data->ballSetNoUse;
    }
    // Positions past the numbers with statistics would read outside the arrays.
    if (ballListMax < 1 || ballListMax > Numbers()) {
        const std::string n = std::to_string(Numbers());
        platform::Log::Warning("BallSettingList.ballListMax " + std::to_string(ballListMax) +
                               " is outside 1.." + n + "; using " + n);
        ballListMax = Numbers();
    }
    // Runs once ballListMax is at least 1, since std::clamp needs an upper bound not below the
    // lower. With 45 numbers a start position of 60 becomes 44.
    currentBallNum = std::clamp(currentBallNum, 0, ballListMax - 1);
    UpdateBallInfo(currentBallNum);
}

void BallSettingList::OnClickButtonListPrev() {
    currentBallNum = std::max(currentBallNum - 1, 0);
    UpdateBallInfo(currentBallNum);
}

void BallSettingList::OnClickButtonListNext() {
    currentBallNum = std::min(currentBallNum + 1, ballListMax - 1);
    UpdateBallInfo(currentBallNum);
}

// num indexes the count arrays without a check, so callers pass a position already held within
// 0..ballListMax - 1.
void BallSettingList::UpdateBallInfo(int num) {
    int n = num + 1;
    platform::SetLabelText(currentBallInfoText, DataManager::Korean()
                                                    ? std::to_string(n) + "번 공"
                                                    : "Ball Number " + std::to_string(n));
    if (auto* data = DataManager::instance.get()) {
        platform::SetLabelText(currentBallChoiceCount5wText,
                               std::to_string(data->ball_choiceCount_5weeks[num]));
        platform::SetLabelText(currentBallChoiceCount10wText,
                               std::to_string(data->ball_choiceCount_10weeks[num]));
    }
    // The mark follows currentBallNum rather than num, so callers store the new position before
    // the call. Without a BallSetting the number shows as not in use.
    ShowMarks(ballSetting && ballSetting->IsUsed(currentBallNum + 1));
}

void BallSettingList::ShowMarks(bool used) {
    platform::SetLabelText(toggleUseText, used ? toggleUsing : toggleNotUsing);
    platform::SetLabelText(toggleUsingMessageText, used ? usingMessage : usingNotMessage);
}

void BallSettingList::SetBall() {
    if (!ballSetting) return;
    auto n = static_cast<size_t>(currentBallNum + 1);
    bool used = !ballSetting->BallSet[n];
    ballSetting->BallSet[n] = used;
    ShowMarks(used);
}

void BallSettingList::AutoFilter() {
    auto* data = DataManager::instance.get();
    // Both counts must be 0: a number with 0 choices in 5 weeks but 2 in 10 keeps its flag. Entry
    // 0 of the counts belongs to number 1, hence i + 1.
    if (data && ballSetting)
        for (size_t i = 0; i < data->ball_choiceCount_5weeks.size(); ++i)
            if (data->ball_choiceCount_5weeks[i] == 0 && data->ball_choiceCount_10weeks[i] == 0)
                ballSetting->BallSet[static_cast<size_t>(i + 1)] = false;
    Toast::Show(DataManager::Korean() ? "낮은 확률 번호가 모두 제외되었습니다."
                                      : "low perentage numbers excepted.");
}

void BallSettingList::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, ballSetting);
    LOTTO_FIELD(r, ballListMax);
    LOTTO_FIELD(r, currentBallNum);
    LOTTO_FIELD(r, currentBallInfoText);
    LOTTO_FIELD(r, currentBallChoiceCount5wText);
    LOTTO_FIELD(r, currentBallChoiceCount10wText);
    LOTTO_FIELD(r, toggleUseText);
    LOTTO_FIELD(r, toggleUsingMessageText);
    LOTTO_FIELD(r, toggleUsing);
    LOTTO_FIELD(r, toggleNotUsing);
    LOTTO_FIELD(r, usingMessage);
    LOTTO_FIELD(r, usingNotMessage);
    LOTTO_HANDLER(r, OnClickButtonListPrev);
    LOTTO_HANDLER(r, OnClickButtonListNext);
    LOTTO_HANDLER(r, SetBall);
    LOTTO_HANDLER(r, AutoFilter);
    LOTTO_HANDLER(r, InitializingList);
}

}  // namespace game
