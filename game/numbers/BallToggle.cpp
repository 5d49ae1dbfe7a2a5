/*
 * Shows one ball number with its recent counts and lets the player switch it in or out of the
 * drum. Awake writes a first caption; Start replaces it on English screens, copies the wording
 * from the game data and fills in the counts. SetBall then flips the number's flag in the shared
 * BallSetting and redraws the two marks, using the messages Start stored.
 */
#include "game/numbers/BallToggle.h"

#include "game/data/DataManager.h"
#include "game/draw/BallSetting.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

// The number leads in Korean, so 7 gives "7번 볼 "; the English caption puts it last.
void BallToggle::Awake() {
    // The scene's caption; Start gives English screens theirs.
    platform::SetLabelText(ToggleLabel, std::to_string(toggleNum) + "번 볼 ");
}

void BallToggle::Start() {
    // English screens get English words; the language is known once the game data started.
    if (DataManager::instance && !DataManager::Korean())
        platform::SetLabelText(ToggleLabel, englishCaption + std::to_string(toggleNum));
    // Without a data manager the four texts keep the values they already have.
    if (auto* data = DataManager::instance.get()) {
        usingMessage = data->ballSetUse;
        usingNotMessage = data->ballSetNoUse;
        recent5weeksText = data->recent5WeeksText;
        recent10weeksText = data->recent10WeeksText;
    }
    platform::SetLabelText(recent5weeksTitleText, recent5weeksText);
    platform::SetLabelText(recent10weeksTitleText, recent10weeksText);
    // Only the numbers with statistics have them; another would read outside the arrays.
    if (!ValidNumber()) {
        // Only the counts are skipped for such a number; the marks below are still written.
        platform::Log::Warning("BallToggle.toggleNum " + std::to_string(toggleNum) +
                               " is outside 1.." +
                               std::to_string(DataManager::StatisticsNumbers()) +
                               "; set it to the number this toggle shows");
    } else if (dataManager) {
        // The count arrays begin with number 1 at index 0, so toggle 7 reads index 6.
        auto i = static_cast<size_t>(toggleNum - 1);
        std::string n = std::to_string(toggleNum);
        // The overall count goes to the log only; the labels show the 5-week and 10-week counts.
        platform::Log::Info(n + " count " + std::to_string(dataManager->ball_choiceCount[i]));
        platform::Log::Info(n + " 5w count " +
                            std::to_string(dataManager->ball_choiceCount_5weeks[i]));
        platform::SetLabelText(recent5count,
                               std::to_string(dataManager->ball_choiceCount_5weeks[i]));
        platform::SetLabelText(recent10count,
                               std::to_string(dataManager->ball_choiceCount_10weeks[i]));
    }
    platform::SetLabelText(toggleUseText, toggleUsing);
    platform::SetLabelText(toggleUsingMessageText, usingMessage);
}

void BallToggle::SetBall() {
    // The range check also guards the BallSet access below, so an invalid number changes neither
    // flag nor labels.
    if (!ballSetting || !ValidNumber()) return;
    // BallSet is indexed by the number itself, unlike the count arrays: toggle 7 uses BallSet[7].
    auto n = static_cast<size_t>(toggleNum);
    // `used` is the new value. Both labels are chosen from it, so they match the flag just stored:
    // a flag that was true becomes false and shows toggleNotUsing.
    bool used = !ballSetting->BallSet[n];
    ballSetting->BallSet[n] = used;
    platform::SetLabelText(toggleUseText, used ? toggleUsing : toggleNotUsing);
    platform::SetLabelText(toggleUsingMessageText, used ? usingMessage : usingNotMessage);
}

void BallToggle::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, ballSetting);
    LOTTO_FIELD(r, ToggleLabel);
    LOTTO_FIELD(r, dataManager);
    LOTTO_FIELD(r, toggleNum);
    LOTTO_FIELD(r, recent5weeksTitleText);
    LOTTO_FIELD(r, recent10weeksTitleText);
    LOTTO_FIELD(r, recent5count);
    LOTTO_FIELD(r, recent10count);
    LOTTO_FIELD(r, toggleUseText);
    LOTTO_FIELD(r, toggleUsingMessageText);
    LOTTO_FIELD(r, toggleUsing);
    LOTTO_FIELD(r, toggleNotUsing);
    LOTTO_HANDLER(r, SetBall);
}

}  // namespace game
