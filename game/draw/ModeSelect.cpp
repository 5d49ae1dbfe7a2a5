#include "game/draw/ModeSelect.h"

namespace game {

platform::InstanceSlot<ModeSelect> ModeSelect::instance;

int ModeSelect::NumbersDrawn(const std::string& modeName) {
    if (modeName == "sel6in45") return 6;
    if (modeName == "sel5in60" || modeName == "sel5in90") return 5;
    return 0;
}

void ModeSelect::Start() {
    for (auto* panel : {mode645, mode560, mode590, recommendPannel, recommendReport})
        platform::SetActive(panel, false);
}

void ModeSelect::SetMode(const std::string& modeName) {
    mode = modeName;
    UpdateModeUI(modeName);
}

void ModeSelect::UpdateModeUI(const std::string& modeName) {
    bool m645 = modeName == "sel6in45", m560 = modeName == "sel5in60",
         m590 = modeName == "sel5in90";
    if (!m645 && !m560 && !m590) return;
    platform::SetActive(intro, false);
    platform::SetActive(mode645, m645);
    platform::SetActive(mode560, m560);
    platform::SetActive(mode590, m590);
    platform::SetActive(recommendPannel, true);
    for (size_t i = 0; i < 5 && i < finalNumbers.size(); ++i)
        platform::SetActive(finalNumbers[i], true);
    if (finalNumbers.size() > 5) platform::SetActive(finalNumbers[5], m645);
    for (auto* lucky : luckyNumbers) platform::SetActive(lucky, m645);
}

void ModeSelect::BackToIntro() {
    platform::SetActive(intro, true);
    for (auto* panel : {mode645, mode560, mode590, recommendPannel, recommendReport})
        platform::SetActive(panel, false);
}

void ModeSelect::MoveToMain() {
    for (auto* panel : {intro, mode645, mode560, mode590, recommendPannel, recommendReport})
        platform::SetActive(panel, false);
}

void ModeSelect::Reflect(platform::Reflector& r) {
    r.Field("mode", mode);
    r.Field("intro", intro);
    r.Field("mode645", mode645);
    r.Field("mode560", mode560);
    r.Field("mode590", mode590);
    r.Field("recommendPannel", recommendPannel);
    r.Field("recommendReport", recommendReport);
    r.Field("finalNumbers", finalNumbers);
    r.Field("luckyNumbers", luckyNumbers);
    r.Handler("SetMode", [this](const std::string& m) { SetMode(m); });
    r.Handler("BackToIntro", [this] { BackToIntro(); });
    r.Handler("MoveToMain", [this] { MoveToMain(); });
}

}  // namespace game
