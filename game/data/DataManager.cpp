#include "game/data/DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

#include "game/data/CSVReader.h"
#include "game/data/StoredDateTime.h"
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
    todaysWordsNum = engine().random.Range(0, static_cast<int>(words.size()));
    LoadStatistics();
    if (onStatisticsLoaded) onStatisticsLoaded();
    UpdateLanguageData();
    UpdateUI();
    DailyCheck();
    RefreshDailyRewardButton();
}

void DataManager::Update() {
    // A day can end while the home screen is open: the button then shows that it pays.
    if (!dailyRewardShownDue_ && NowLocalTicks() > dailyRewardDueAfter_)
        ShowDailyRewardButton(true);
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

// The stored balance is read and written in one transaction: another copy of the game on
// the same store cannot slip its own change in between and have it overwritten. A change the
// store refuses while another program holds it is made again once it frees (the player cannot
// repeat a point earned), so the change holds its amount and skin by value; `point` follows
// from the store in UpdateUI.
void DataManager::PlusPoint(int num) {
    const int skin = myBallMat;
    engine().store().TransactionRetried([num, skin](platform::SettingsStore& store) {
        long long sum = static_cast<long long>(store.GetInt("Point", 0)) + num;
        // Saturates rather than wrapping into a negative balance.
        store.SetInt("Point", sum > INT32_MAX ? INT32_MAX : static_cast<int>(sum));
        KeepBallSkin(store, skin);
    });
    UpdateUI();
}

void DataManager::MinusPoint(int num) {
    const int skin = myBallMat;
    engine().store().TransactionRetried([num, skin](platform::SettingsStore& store) {
        long long v = static_cast<long long>(store.GetInt("Point", 0)) - num;
        store.SetInt("Point", v > 0 ? static_cast<int>(std::min<long long>(v, INT32_MAX)) : 0);
        KeepBallSkin(store, skin);
    });
    UpdateUI();
}

void DataManager::ChangeBallMat(int num) {
    myBallMat = num;
    // Only the skin: the balance held in memory may be older than the stored one.
    engine().store().SetInt("BallSkin", myBallMat);
}

void DataManager::SetMaxCatchCount(int num) {
    maxCatchCount = num;
}

void DataManager::UpdateUI() {
    LoadData();
    platform::SetLabelText(pointText, "My Lucky Coin : " + std::to_string(point));
}

// A balance write also writes the skin when none is stored yet, as the game always has; a
// stored one stays, as another copy of the game may have chosen it.
void DataManager::KeepBallSkin() {
    KeepBallSkin(engine().store(), myBallMat);
}

void DataManager::KeepBallSkin(platform::SettingsStore& store, int skin) {
    if (!store.HasKey("BallSkin")) store.SetInt("BallSkin", skin);
}

void DataManager::SaveData() {
    engine().store().SetInt("Point", point);
    engine().store().SetInt("BallSkin", myBallMat);
}

void DataManager::LoadData() {
    auto& store = engine().store();
    point = store.GetInt("Point", 0);
    myBallMat = store.GetInt("BallSkin", 0);
    dailyMiniGameHPmax = store.GetInt("dailyMiniGameHP", 0);
    if (point <= 0) {
        point = 0;
        // Checked again inside the write, against a change made meanwhile by another copy.
        store.Transaction([&] {
            if (store.GetInt("Point", 0) <= 0) store.SetInt("Point", 0);
            KeepBallSkin();
        });
    }
}

// ---- play clock ----

int64_t DataManager::NowLocalTicks() {
    return engine().clock().Now().localTicks();
}

std::optional<int64_t> DataManager::ReadStoredDate(const std::string& key) {
    if (!engine().store().HasKey(key)) return std::nullopt;
    std::string text = engine().store().GetString(key, "");
    auto local = StoredDateTime::DecodeToLocalTicks(text, engine().clock());
    if (!local)
        Log::Warning("stored date " + key + " = \"" + text +
                     "\" is not decimal integer text; it is read as absent");
    return local;
}

void DataManager::StoreNow(const std::string& key) {
    auto now = engine().clock().Now();
    engine().store().SetString(key, StoredDateTime::Encode(now.localTicks(), now.offsetSeconds));
}

int64_t DataManager::GetLastPlayDate() {
    return ReadStoredDate("Time").value_or(NowLocalTicks());
}

void DataManager::UpdateLastPlayDate() {
    StoreNow("Time");
}

int DataManager::timeAfterLastPlay() {
    return static_cast<int>((NowLocalTicks() - GetLastPlayDate()) / platform::kTicksPerSecond);
}

int64_t DataManager::GetLastCheckDate() {
    if (auto stored = ReadStoredDate("DailyCheckTime")) return *stored;
    UpdateLastCheckDate();
    return NowLocalTicks();
}

void DataManager::UpdateLastCheckDate() {
    StoreNow("DailyCheckTime");
}

void DataManager::DailyCheck() {
    int64_t now = NowLocalTicks();
    int64_t last = GetLastPlayDate();
    Log::Info("지난 출석 보상은 " + platform::FormatLocalTicks(last));
    Log::Info("현재 시간은 " + platform::FormatLocalTicks(now));
    double elapsed = static_cast<double>(now - last) / platform::kTicksPerSecond;
    if (elapsed > 86400.0) {
        int amount = rewardPrice + 50;
        Toast::Show("Daily Reward +" + std::to_string(amount));
        PlusPoint(amount);
        dailyMiniGameHPmax = 5;
        engine().store().SetInt("dailyMiniGameHP", 5);
        UpdateLastPlayDate();
    } else {
        PlusPoint(0);
    }
}

namespace {

constexpr int64_t kDayTicks = int64_t{86400} * platform::kTicksPerSecond;

std::string WithHours(std::string text, int64_t ticksLeft) {
    int64_t hourTicks = int64_t{3600} * platform::kTicksPerSecond;
    int64_t hours = std::max<int64_t>(1, (ticksLeft + hourTicks - 1) / hourTicks);
    auto at = text.find("{hours}");
    if (at != std::string::npos) text.replace(at, 7, std::to_string(hours));
    return text;
}

}  // namespace

void DataManager::RefreshDailyRewardButton() {
    ShowDailyRewardButton(NowLocalTicks() > DailyRewardDueAfter());
}

int64_t DataManager::DailyRewardDueAfter() {
    // An absent or unreadable claim date pays at once; only a claim writes the key.
    auto last = ReadStoredDate("DailyCheckTime");
    dailyRewardDueAfter_ = last ? *last + kDayTicks : INT64_MIN;
    return dailyRewardDueAfter_;
}

void DataManager::ShowDailyRewardButton(bool due) {
    dailyRewardShownDue_ = due;
    if (dailyRewardButton)
        if (auto* image = dailyRewardButton->GetComponent<platform::Image>()) {
            if (!dailyRewardColour_) dailyRewardColour_ = image->color;
            image->color = due ? *dailyRewardColour_ : platform::Color{0.5f, 0.5f, 0.5f, 1.0f};
        }
    if (dailyRewardAlarm) dailyRewardAlarm->SetActive(due);
}

void DataManager::TakeDailyReward() {
    // The store decides, not the look: a claim written since the scene started counts.
    int64_t now = NowLocalTicks();
    int64_t dueAfter = DailyRewardDueAfter();
    if (now <= dueAfter) {
        const auto& text = langaugeCode == "kor" ? dailyRewardWaitKor : dailyRewardWaitEng;
        Toast::Show(WithHours(text, dueAfter - now));
        ShowDailyRewardButton(false);
        return;
    }
    int amount = rewardPrice + 50;
    Toast::Show("Daily Reward +" + std::to_string(amount));
    PlusPoint(amount);
    UpdateLastCheckDate();
    RefreshDailyRewardButton();
}

// ---- statistics ----

void DataManager::LoadStatistics() {
    const std::string table = "Lotto_excel";
    auto rows = CSVReader::Read(table);
    CSVReader::RequireAtMostRows(rows, table, StatisticsNumbers());
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        ballNum[i] = CSVReader::RequireInt(row, table, i, "num");
        ball_choiceCount[i] = CSVReader::RequireInt(row, table, i, "choiceCount");
        ball_choiceRate[i] = CSVReader::RequireFloat(row, table, i, "choiceRate");
        ball_choiceCount_5weeks[i] = CSVReader::RequireInt(row, table, i, "choiceCount_5weeks");
        ball_choiceRate_5weeks[i] = CSVReader::RequireFloat(row, table, i, "choiceRate_5weeks");
        ball_choiceCount_10weeks[i] = CSVReader::RequireInt(row, table, i, "choiceCount_10weeks");
        ball_choiceRate_10weeks[i] = CSVReader::RequireFloat(row, table, i, "choiceRate_10weeks");
        if (ballNum[i] != static_cast<int>(i) + 1)
            throw TableContractError("table " + table + ", data row " + std::to_string(i) +
                                     ": column num holds " + std::to_string(ballNum[i]) +
                                     " but must be " + std::to_string(i + 1) +
                                     " (one row per number, in order)");
    }
}

// ---- localisation ----

void DataManager::SetLanguageCode(const std::string& code) {
    langaugeCode = code;
}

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
    if (todaysWordsNum < 0 || todaysWordsNum >= static_cast<int>(words.size())) return "";
    return words[static_cast<size_t>(todaysWordsNum)];
}

// ---- rate ----

float DataManager::ComputeRate(const int* numbers, int count) {
    engine().random.InitState(static_cast<uint32_t>(static_cast<int>(engine().time.time * 100)));
    int bonus = engine().random.Range(0, 3);
    if (count <= 0) return 0;
    float sum = 0;
    for (int i = 0; i < count; ++i) {
        int m = numbers[i];
        // Numbers without statistics (above 45) count as a neutral rate of 2.
        bool known = m >= 1 && m <= static_cast<int>(ball_choiceRate.size());
        float term = known ? (ball_choiceRate[static_cast<size_t>(m - 1)] - 2.0f) * 7.0f : 0.0f;
        sum += term;
    }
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
    LOTTO_HANDLER(r, TakeDailyReward);
    LOTTO_HANDLER(r, UpdateUI);
    // A negative amount is the other handler's job, so neither takes one.
    r.Handler("PlusPoint", platform::WholeNumbers{0, INT_MAX}, [this](int n) { PlusPoint(n); });
    r.Handler("MinusPoint", platform::WholeNumbers{0, INT_MAX}, [this](int n) { MinusPoint(n); });
}

}  // namespace game
