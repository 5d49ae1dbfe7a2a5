// The recommended-numbers shop on the "RecommendButton" object: holds the pool thresholds
// and the pool (filled by the statistics load), picks seven distinct numbers for points
// and drives the shop and report panels.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class RecommendNumbers : public platform::Component {
  public:
    LOTTO_COMPONENT(RecommendNumbers)

    float minChoiceRate = 0;
    int min5weekCount = 0;
    int min10weekCount = 0;
    float upPoint = 0;
    int step = 0;
    int recommendBaseNumbers[45] = {};
    int recommendNumbers[7] = {};
    platform::Object* RecommendReportUI = nullptr;
    std::vector<platform::Object*> recommendText;
    platform::Object* recommendRateText = nullptr;
    platform::Object* RecommendShopUI = nullptr;

    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
