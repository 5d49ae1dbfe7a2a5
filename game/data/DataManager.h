// The game-state singleton of the main scene: a view of the player's saved state (PlayerState:
// points, skin, daily reward, play clock, statistics) that binds its labels and forwards its
// handlers there, with what goes with the scene: the draw counters, the language texts and the
// rate of a set. Hooks: Awake (registration), Start (the start-up order), Update (developer
// keys), OnApplicationQuit (play date). Handlers: TakeDailyReward, UpdateUI, PlusPoint,
// MinusPoint.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/GameModes.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
class Button;
}  // namespace platform

namespace game {

class PlayerState;

class DataManager : public platform::Component {
  public:
    LOTTO_COMPONENT(DataManager)
    static platform::InstanceSlot<DataManager> instance;
    // Whether texts are chosen in Korean: the code is "kor" (English for anything else).
    static bool Korean() { return instance && instance->langaugeCode == "kor"; }
    // The numbers with statistics, 1 to this (the mode table's statistics mode).
    static size_t StatisticsNumbers() {
        return static_cast<size_t>(GameModes::Shipped().StatisticsNumbers());
    }

    // Statistics of the table "Lotto_excel", entry i for ball number i + 1, as PlayerState
    // read them at Start; the rate reads these. As many entries as the mode table's
    // statistics mode has balls (StatisticsNumbers()).
    std::vector<int> ballNum = std::vector<int>(StatisticsNumbers());
    std::vector<int> ball_choiceCount = std::vector<int>(StatisticsNumbers());
    std::vector<float> ball_choiceRate = std::vector<float>(StatisticsNumbers());
    std::vector<int> ball_choiceCount_5weeks = std::vector<int>(StatisticsNumbers());
    std::vector<float> ball_choiceRate_5weeks = std::vector<float>(StatisticsNumbers());
    std::vector<int> ball_choiceCount_10weeks = std::vector<int>(StatisticsNumbers());
    std::vector<float> ball_choiceRate_10weeks = std::vector<float>(StatisticsNumbers());
    // Called once the statistics are loaded (at Start), for what is built from them.
    std::function<void()> onStatisticsLoaded;
    std::vector<platform::SceneRef<platform::Component>> ballToggle;

    // Language texts (scene values) and the chosen ones.
    std::vector<std::string> wordsKor, wordsEng;
    std::string introStartButtonTextKor, introStartButtonTextEng;
    std::string recommendTextKor, recommendTextEng;
    std::string commonButton3Kor, commonButton3Eng, commonButton5Kor, commonButton5Eng;
    std::string commonButton6Kor, commonButton6Eng, commonButton7Kor, commonButton7Eng;
    std::string commonButton8Kor, commonButton8Eng, commonButton10Kor, commonButton10Eng;
    std::string ingResetButtonKor, ingResetButtonEng;
    std::string mainStartButtonTextKor, mainStartButtonTextEng, mainStartButtonText;
    std::string ballSetUseKor, ballSetUseEng, ballSetUse;
    std::string ballSetNoUseKor, ballSetNoUseEng, ballSetNoUse;
    std::string recent5WeeksTextKor, recent5WeeksTextEng, recent5WeeksText;
    std::string recent10WeeksTextKor, recent10WeeksTextEng, recent10WeeksText;
    platform::SceneRef<platform::Object> introStartText;
    platform::SceneRef<platform::Object> recommendButtonText;
    platform::SceneRef<platform::Object> commonButton1Text;
    platform::SceneRef<platform::Object> commonButton2Text;
    platform::SceneRef<platform::Object> commonButton3Text;
    platform::SceneRef<platform::Object> commonButton4Text;
    platform::SceneRef<platform::Object> commonButton5Text;
    platform::SceneRef<platform::Object> commonButton6Text;
    platform::SceneRef<platform::Object> commonButton7Text;
    platform::SceneRef<platform::Object> commonButton8Text;
    platform::SceneRef<platform::Object> commonButton9Text;
    platform::SceneRef<platform::Object> commonButton10Text;
    platform::SceneRef<platform::Object> ingResetButtonText;

    int myBallMat = 0;
    int selectedBallNum = 0;
    int selectedBallPrice = 0;
    int point = 0;
    int pointMax = 99999;
    int coin = 0;
    int rewardPrice = 0;
    int recommendPrice = 50;
    int dailyMiniGameHPmax = 5;
    int dailyMiniGameHP = 0;
    int maxCatchCount = 7;
    int count = 0;
    int FinalCheckCount = 0;
    std::string langaugeCode;
    platform::SceneRef<platform::Object> pointText;
    platform::SceneRef<platform::Object> coinText;
    platform::SceneRef<platform::Object> dailyRewardButton;
    platform::SceneRef<platform::Object> dailyRewardInfoText;
    platform::SceneRef<platform::Object> dailyRewardAlarm;
    // The toast of a press before the daily reward is due again; "{hours}" stands for the
    // whole hours left, rounded up (scene values).
    std::string dailyRewardWaitKor, dailyRewardWaitEng;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    void Reflect(platform::Reflector& r) override;

    // Points: start from the stored balance, write back at once, refresh the label. `point`
    // and `myBallMat` are the balance and skin as last read.
    void PlusPoint(int num);
    void MinusPoint(int num);
    void ChangeBallMat(int num);
    void SetMaxCatchCount(int num);
    void UpdateUI();

    // Play clock and daily reward (local ticks of 100 ns since 0001-01-01).
    int64_t GetLastPlayDate();
    void UpdateLastPlayDate();
    int timeAfterLastPlay();
    int64_t GetLastCheckDate();
    void UpdateLastCheckDate();
    void TakeDailyReward();

    // Localisation.
    void SetLanguageCode(const std::string& code);
    void UpdateLanguageData();
    std::string GetTodaysWords() const;

    // The rate of the first `count` numbers of a drawn set (the numbers the mode draws; 0
    // gives 0); reseeds the shared generator with the game time either way.
    float ComputeRate(const int* numbers, int count);

  private:
    PlayerState& state() const;
    void LoadData();
    void DailyCheck();
    void LoadStatistics();
    int64_t NowLocalTicks();
    void RefreshDailyRewardButton();
    int64_t DailyRewardDueAfter();
    void ShowDailyRewardButton(bool due);

    int todaysWordsNum = 0;
    // The daily reward button pays when its last use is unknown or more than a day old;
    // until then it shows grey, refuses with a toast and hides its badge. It stays
    // interactable so that a tap on the grey button still reaches the refusal.
    int64_t dailyRewardDueAfter_ = 0;  // local ticks; the button pays once now passes it
    bool dailyRewardShownDue_ = true;
    std::optional<platform::Color> dailyRewardColour_;  // the scene's colour of the button
};

}  // namespace game
