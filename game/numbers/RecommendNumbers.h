// The recommended-numbers shop on the "RecommendButton" object: holds the pool thresholds
// and the pool (pulled from the game data's statistics once they are loaded), picks seven distinct
// numbers for points and drives the shop and report panels. A pool of fewer than seven numbers
// could never finish a pick, so such a purchase is refused before anything is charged. Hook: Start.
// Handlers: RecommendShopOpen, RecommendShopClose, ChoiceRecommendNumbers, CloseRecommendReportUI.
#pragma once

#include <string>
#include <vector>

#include "game/data/GameModes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class DataManager;

// Numeric format "0.00" followed by "%": 4.5 -> "4.50%", -1.234 -> "-1.23%".
std::string FormatRatePercent(float rate);

class RecommendNumbers : public platform::Component {
  public:
    LOTTO_COMPONENT(RecommendNumbers)
    static constexpr int kPick = 7;

    float minChoiceRate = 0;
    int min5weekCount = 0;
    int min10weekCount = 0;
    float upPoint = 0;
    int step = 0;
    // One entry per number with statistics: the number when it is in the pool, else 0.
    std::vector<int> recommendBaseNumbers =
        std::vector<int>(static_cast<size_t>(GameModes::Shipped().StatisticsNumbers()));
    int recommendNumbers[kPick] = {};
    platform::SceneRef<platform::Object> RecommendReportUI;
    std::vector<platform::SceneRef<platform::Object>> recommendText;
    platform::SceneRef<platform::Object> recommendRateText;
    platform::SceneRef<platform::Object> RecommendShopUI;
    // The refusal when too few numbers pass the thresholds (scene values).
    std::string poolTooSmallKor =
        "지금은 추천할 번호가 부족합니다. Lucky Coin은 차감되지 않았습니다.";
    std::string poolTooSmallEng =
        "Not enough numbers to recommend right now. No points were taken.";

    // The refusal of a purchase in the shop with too few points; {price} is the price.
    std::string tooFewPointsKor;
    std::string tooFewPointsEng;

    void Start() override;
    void RecommendShopOpen();
    void RecommendShopClose();
    void ChoiceRecommendNumbers();
    int ChoiceAnumber();
    bool CheckResult(int n) const;
    void UpdateRecommendNumbers();
    void CloseRecommendReportUI();
    int PoolSize() const;  // how many numbers pass the thresholds
    // Fills the pool with the numbers whose statistics pass the thresholds (the scene calls
    // it when the game data has loaded them; the shop may be hidden then).
    void PullPool();
    void Reflect(platform::Reflector& r) override;

  private:
    void ShowNumberLabels();
    std::string TooFewPointsText(const DataManager& data) const;
};

}  // namespace game
