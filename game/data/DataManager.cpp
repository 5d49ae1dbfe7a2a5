/*
 * Keeps the home screen's working copies of the player's saved values, drives the daily reward
 * button and picks texts by language. The store behind PlayerState is the authority: a points
 * change is written there first, then UpdateUI reads the values back and redraws the label. Start
 * fills the statistics before telling its listener, then sets texts and balance, pays a start-up
 * reward if one is due and sets the button's look last. Update afterwards compares the clock with
 * the due time cached by that last step.
 */
#include "game/data/DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "game/data/PlayerState.h"
#include "game/services/AdBroker.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Widgets.h"

namespace game {

using platform::Log;

platform::InstanceSlot<DataManager> DataManager::instance;

// The screen settings are applied by each instance that wakes, while the slot is taken only if it
// is free.
void DataManager::Awake() {
    auto& screen = engine().screen;
    screen.neverSleep = true;
    screen.width = 720;
    screen.height = 1280;
    screen.fullScreen = true;
    screen.runInBackground = true;
    if (!instance) instance.set(this);
}

void DataManager::Start() {
    if (auto* ads = AdBroker::provider.get()) ads->AdsManagerShowBanner();
    engine().time.timeScale = 1.0f;
    const auto& words = langaugeCode == "kor" ? wordsKor : wordsEng;
    // Drawn once per Start, so the saying stays the same while the scene is open. Only the index
    // is kept; GetTodaysWords looks it up in the list of the language in force at that moment.
    todaysWordsNum = engine().random.Range(0, static_cast<int>(words.size()));
    LoadStatistics();
    // Runs after the statistics are in place because the listener may read them, but before the
    // texts and the balance are refreshed.
    if (onStatisticsLoaded) onStatisticsLoaded();
    UpdateLanguageData();
    UpdateUI();
    DailyCheck();
    // Comes after DailyCheck so that the due time is read from the store once any start-up payment
    // has been made.
    RefreshDailyRewardButton();
}

void DataManager::Update() {
    // A day can end while the home screen is open: the button then shows that it pays.
    if (!dailyRewardShownDue_ && NowLocalTicks() > dailyRewardDueAfter_)
        ShowDailyRewardButton(true);
    // The keys below add points and wipe the whole store, so they must stay behind this switch.
    if (!engine().developerKeys) return;
    if (engine().input.GetKey("a")) {
        PlusPoint(100);
        Toast::Show("POINT +100");
    }
    if (engine().input.GetKey("x")) engine().store().DeleteAll();
}

void DataManager::OnApplicationQuit() {
    UpdateLastPlayDate();
}

// ---- points ----

PlayerState& DataManager::state() const {
    return PlayerState::Of(engine());
}

// The balance shown, `point`, follows from the store in UpdateUI: a change the store refuses
// while another program holds it is made later, and shows then.
void DataManager::PlusPoint(int num) {
    state().PlusPoint(num, myBallMat);
    UpdateUI();
}

void DataManager::MinusPoint(int num) {
    state().MinusPoint(num, myBallMat);
    UpdateUI();
}

// The field is set first because it is the value handed to the store. The next LoadData replaces
// it with whatever the store holds.
void DataManager::ChangeBallMat(int num) {
    myBallMat = num;
    state().ChangeBallSkin(myBallMat);
}

void DataManager::SetMaxCatchCount(int num) {
    maxCatchCount = num;
}

void DataManager::UpdateUI() {
    LoadData();
    platform::SetLabelText(pointText, "My Lucky Coin : " + std::to_string(point));
}

// Overwrites all three fields from one load, so a value assigned directly to point lasts only
// until the next UpdateUI. Change the balance through PlusPoint or MinusPoint instead.
void DataManager::LoadData() {
    const PlayerState::Saved saved = state().Load();
    point = saved.point;
    myBallMat = saved.skin;
    dailyMiniGameHPmax = saved.miniGameHP;
}

// ---- play clock ----

int64_t DataManager::NowLocalTicks() {
    return state().NowLocalTicks();
}

int64_t DataManager::GetLastPlayDate() {
    return state().GetLastPlayDate();
}

void DataManager::UpdateLastPlayDate() {
    state().UpdateLastPlayDate();
}

int DataManager::timeAfterLastPlay() {
    return state().timeAfterLastPlay();
}

int64_t DataManager::GetLastCheckDate() {
    return state().GetLastCheckDate();
}

void DataManager::UpdateLastCheckDate() {
    state().UpdateLastCheckDate();
}

void DataManager::DailyCheck() {
    if (state().StartUpRewardDue()) {
        int amount = PlayerState::DailyRewardAmount(rewardPrice);
        Toast::Show("Daily Reward +" + std::to_string(amount));
        state().PayStartUpReward(amount, myBallMat);
        UpdateUI();
    } else {
        // Adds nothing, but still takes the normal path through the store and redraws the label.
        PlusPoint(0);
    }
}

namespace {

std::string WithHours(std::string text, int64_t ticksLeft) {
    int64_t hourTicks = int64_t{3600} * platform::kTicksPerSecond;
    // Rounds up, so the wait is not understated: an hour and a half left gives 2. The minimum of 1
    // covers zero ticks left, which does occur, since a claim at exactly the due tick is still
    // refused.
    int64_t hours = std::max<int64_t>(1, (ticksLeft + hourTicks - 1) / hourTicks);
    auto at = text.find("{hours}");
    // 7 is the length of "{hours}". Only the first placeholder is replaced, and a text without one
    // is returned unchanged.
    if (at != std::string::npos) text.replace(at, 7, std::to_string(hours));
    return text;
}

}  // namespace

// The comparison is strict here, in Update and in TakeDailyReward: at exactly the due tick the
// reward is not yet payable. Keep the three alike, or the button will promise what a press
// refuses.
void DataManager::RefreshDailyRewardButton() {
    ShowDailyRewardButton(NowLocalTicks() > DailyRewardDueAfter());
}

// Reads the store and refreshes the cached value as a side effect; Update relies on that cache.
int64_t DataManager::DailyRewardDueAfter() {
    dailyRewardDueAfter_ = state().DailyRewardDueAfter();
    return dailyRewardDueAfter_;
}

void DataManager::ShowDailyRewardButton(bool due) {
    // Recorded even when the scene has no button, so Update stops checking the clock once the due
    // state has been shown.
    dailyRewardShownDue_ = due;
    if (dailyRewardButton)
        if (auto* image = dailyRewardButton->GetComponent<platform::Image>()) {
            // The scene's own colour is saved once, before the first greying. Saving it on each
            // call would pick up the grey and the button could never regain its colour.
            if (!dailyRewardColour_) dailyRewardColour_ = image->color;
            image->color = due ? *dailyRewardColour_ : platform::Color{0.5f, 0.5f, 0.5f, 1.0f};
        }
    if (dailyRewardAlarm) dailyRewardAlarm->SetActive(due);
}

void DataManager::TakeDailyReward() {
    // The store decides, not the look: a claim written since the scene started counts.
    int64_t now = NowLocalTicks();
    // The clock is read once, above, so the test and the remaining time use the same moment and
    // dueAfter - now cannot be negative in the refusal branch.
    int64_t dueAfter = DailyRewardDueAfter();
    if (now <= dueAfter) {
        const auto& text = langaugeCode == "kor" ? dailyRewardWaitKor : dailyRewardWaitEng;
        Toast::Show(WithHours(text, dueAfter - now));
        // Corrects a button that still looked payable although the store says otherwise.
        ShowDailyRewardButton(false);
        return;
    }
    int amount = PlayerState::DailyRewardAmount(rewardPrice);
    Toast::Show("Daily Reward +" + std::to_string(amount));
    state().ClaimDailyReward(amount, myBallMat);
    UpdateUI();
    // Reads the due time again after the claim, so the button and the cached value follow what the
    // store now holds.
    RefreshDailyRewardButton();
}

// ---- statistics ----

void DataManager::LoadStatistics() {
    PlayerState::Statistics s = PlayerState::LoadStatistics();
    ballNum = std::move(s.ballNum);
    ball_choiceCount = std::move(s.ball_choiceCount);
    ball_choiceRate = std::move(s.ball_choiceRate);
    ball_choiceCount_5weeks = std::move(s.ball_choiceCount_5weeks);
    ball_choiceRate_5weeks = std::move(s.ball_choiceRate_5weeks);
    ball_choiceCount_10weeks = std::move(s.ball_choiceCount_10weeks);
    ball_choiceRate_10weeks = std::move(s.ball_choiceRate_10weeks);
}

// ---- localisation ----

void DataManager::SetLanguageCode(const std::string& code) {
    langaugeCode = code;
}

// Any code other than "kor" selects English.
void DataManager::UpdateLanguageData() {
    bool kor = langaugeCode == "kor";
    auto pick = [kor](const std::string& k, const std::string& e) { return kor ? k : e; };
    platform::SetLabelText(introStartText, pick(introStartButtonTextKor, introStartButtonTextEng));
    platform::SetLabelText(recommendButtonText, pick(recommendTextKor, recommendTextEng));
    mainStartButtonText = kor ? "터치\n하세요" : "TAB\nfor\nSTART";
    platform::SetLabelText(commonButton3Text, pick(commonButton3Kor, commonButton3Eng));
    platform::SetLabelText(commonButton5Text, pick(commonButton5Kor, commonButton5Eng));
    platform::SetLabelText(commonButton6Text, pick(commonButton6Kor, commonButton6Eng));
    platform::SetLabelText(commonButton7Text, pick(commonButton7Kor, commonButton7Eng));
    platform::SetLabelText(commonButton8Text, pick(commonButton8Kor, commonButton8Eng));
    platform::SetLabelText(commonButton10Text, pick(commonButton10Kor, commonButton10Eng));
    platform::SetLabelText(ingResetButtonText, pick(ingResetButtonKor, ingResetButtonEng));
    // English screens get English words for a number in use or not; a pair the scene left
    // empty keeps the one scene value in both languages.
    if (!ballSetUseKor.empty() && !ballSetUseEng.empty())
        ballSetUse = pick(ballSetUseKor, ballSetUseEng);
    if (!ballSetNoUseKor.empty() && !ballSetNoUseEng.empty())
        ballSetNoUse = pick(ballSetNoUseKor, ballSetNoUseEng);
    recent5WeeksText = pick(recent5WeeksTextKor, recent5WeeksTextEng);
    recent10WeeksText = pick(recent10WeeksTextKor, recent10WeeksTextEng);
}

std::string DataManager::GetTodaysWords() const {
    const auto& words = langaugeCode == "kor" ? wordsKor : wordsEng;
    // The index may come from the other language's list, which can be longer, or from an empty
    // one; both cases give an empty string.
    if (todaysWordsNum < 0 || todaysWordsNum >= static_cast<int>(words.size())) return "";
    return words[static_cast<size_t>(todaysWordsNum)];
}

// ---- rate ----

float DataManager::ComputeRate(const int* numbers, int count) {
    // Seeds the engine's shared generator with the running time in hundredths of a second, 12.5 s
    // giving 1250. Calls within the same hundredth therefore get the same bonus, and later draws
    // from that generator continue from this seed. This happens even when count is zero.
    engine().random.InitState(static_cast<uint32_t>(static_cast<int>(engine().time.time * 100)));
    int bonus = engine().random.Range(0, 3);
    if (count <= 0) return 0;
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        int m = numbers[i];
        // Numbers without statistics (above 45) count as a neutral rate of 2.
        bool known = m >= 1 && m <= static_cast<int>(ball_choiceRate.size());
        // Numbers start at 1 and the vector at 0, hence m - 1. A rate of 2 adds nothing, and each
        // full point above or below it adds or takes 7.
        float term = known ? (ball_choiceRate[static_cast<size_t>(m - 1)] - 2.0f) * 7.0f : 0.0f;
        sum += term;
    }
    // Divides by all the numbers, including those without statistics. Rates of 3 and 2 give terms
    // 7 and 0, a mean of 3.5, and 4.5 with a bonus of 1.
    return sum / static_cast<float>(count) + static_cast<float>(bonus);
}

void DataManager::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, ballNum);
    LOTTO_FIELD(r, ball_choiceCount);
    LOTTO_FIELD(r, ball_choiceRate);
    LOTTO_FIELD(r, ball_choiceCount_5weeks);
    LOTTO_FIELD(r, ball_choiceRate_5weeks);
    LOTTO_FIELD(r, ball_choiceCount_10weeks);
    LOTTO_FIELD(r, ball_choiceRate_10weeks);
    LOTTO_FIELD(r, wordsKor);
    LOTTO_FIELD(r, wordsEng);
    LOTTO_FIELD(r, mainStartButtonText);
    LOTTO_FIELD(r, ballSetUse);
    LOTTO_FIELD(r, ballSetNoUse);
    LOTTO_FIELD(r, recent5WeeksText);
    LOTTO_FIELD(r, recent10WeeksText);
    LOTTO_FIELD(r, introStartText);
    LOTTO_FIELD(r, recommendButtonText);
    LOTTO_FIELD(r, commonButton1Text);
    LOTTO_FIELD(r, commonButton2Text);
    LOTTO_FIELD(r, commonButton3Text);
    LOTTO_FIELD(r, commonButton4Text);
    LOTTO_FIELD(r, commonButton5Text);
    LOTTO_FIELD(r, commonButton6Text);
    LOTTO_FIELD(r, commonButton7Text);
    LOTTO_FIELD(r, commonButton8Text);
    LOTTO_FIELD(r, commonButton9Text);
    LOTTO_FIELD(r, commonButton10Text);
    LOTTO_FIELD(r, ingResetButtonText);
    LOTTO_FIELD(r, myBallMat);
    LOTTO_FIELD(r, selectedBallNum);
    LOTTO_FIELD(r, selectedBallPrice);
    LOTTO_FIELD(r, point);
    LOTTO_FIELD(r, pointMax);
    LOTTO_FIELD(r, rewardPrice);
    LOTTO_FIELD(r, recommendPrice);
    LOTTO_FIELD(r, dailyMiniGameHPmax);
    LOTTO_FIELD(r, maxCatchCount);
    LOTTO_FIELD(r, count);
    LOTTO_FIELD(r, FinalCheckCount);
    LOTTO_FIELD(r, langaugeCode);
    LOTTO_FIELD(r, todaysWordsNum);
    LOTTO_FIELD(r, pointText);
    LOTTO_FIELD(r, dailyRewardButton);
    LOTTO_FIELD(r, dailyRewardInfoText);
    LOTTO_FIELD(r, dailyRewardAlarm);
    // Takes no argument: the amount and the due time are worked out inside, so a button bound to
    // it cannot choose either.
    LOTTO_HANDLER(r, TakeDailyReward);
    LOTTO_HANDLER(r, UpdateUI);
    // A negative amount is the other handler's job, so neither takes one.
    r.Handler("PlusPoint", platform::WholeNumbers{0, INT_MAX}, [this](int n) { PlusPoint(n); });
    r.Handler("MinusPoint", platform::WholeNumbers{0, INT_MAX}, [this](int n) { MinusPoint(n); });
}

}  // namespace game
