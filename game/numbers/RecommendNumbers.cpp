#include "game/numbers/RecommendNumbers.h"

namespace game {

void RecommendNumbers::Reflect(platform::Reflector& r) {
    r.Field("minChoiceRate", minChoiceRate);
    r.Field("min5weekCount", min5weekCount);
    r.Field("min10weekCount", min10weekCount);
    r.Field("upPoint", upPoint);
    r.Field("step", step);
    r.Field("recommendBaseNumbers", recommendBaseNumbers);
    r.Field("recommendNumbers", recommendNumbers);
    r.Field("RecommendReportUI", RecommendReportUI);
    r.Field("recommendText", recommendText);
    r.Field("recommendRateText", recommendRateText);
    r.Field("RecommendShopUI", RecommendShopUI);
}

}  // namespace game
