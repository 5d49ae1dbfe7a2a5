/*
 * Sells a pick of seven distinct numbers for points. PullPool copies the numbers that meet the
 * thresholds into recommendBaseNumbers, where 0 means not in the pool; ChoiceRecommendNumbers then
 * checks the pool size and the balance, draws, shows the report and charges. The draw and
 * CheckResult share step and recommendNumbers, so step must be set before a candidate is checked.
 * A pool still full of zeros leads to a refusal, not a draw.
 */
#include "game/numbers/RecommendNumbers.h"

#include <cstdio>

#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/ScreenStates.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

std::string FormatRatePercent(float rate) {
    char buffer[64];
    // The longest finite float takes 44 characters here (sign, 39 digits, point, two decimals,
    // percent sign), so 64 bytes hold it with its terminator.
    std::snprintf(buffer, sizeof buffer, "%.2f%%", static_cast<double>(rate));
    return buffer;
}

void RecommendNumbers::Start() {
    step = 0;
    for (int& n : recommendNumbers) n = 0;
    ShowNumberLabels();
    platform::SetActive(RecommendReportUI, false);
    RecommendShopClose();
}

void RecommendNumbers::RecommendShopOpen() {
    if (!ScreenStates::Permits(Control::Panel, "RecommendShopOpen")) return;
    platform::SetActive(RecommendShopUI, true);
}

void RecommendNumbers::RecommendShopClose() {
    platform::SetActive(RecommendShopUI, false);
}

void RecommendNumbers::CloseRecommendReportUI() {
    platform::SetActive(RecommendReportUI, false);
}

int RecommendNumbers::PoolSize() const {
    int size = 0;
    for (int v : recommendBaseNumbers)
        if (v != 0) ++size;
    return size;
}

void RecommendNumbers::PullPool() {
    auto* data = DataManager::instance.get();
    if (!data) return;
    // The minimums are inclusive: with min5weekCount at 2, a number counted exactly twice passes.
    // All three tests must hold, and entry i stays tied to the statistics at index i.
    for (size_t i = 0; i < recommendBaseNumbers.size() && i < data->ballNum.size(); ++i)
        if (data->ball_choiceRate[i] >= minChoiceRate &&
            data->ball_choiceCount_5weeks[i] >= min5weekCount &&
            data->ball_choiceCount_10weeks[i] >= min10weekCount)
            recommendBaseNumbers[i] = data->ballNum[i];
    platform::Log::Info("recommendation pool: " + std::to_string(PoolSize()) + " of " +
                        std::to_string(recommendBaseNumbers.size()) + " numbers");
}

void RecommendNumbers::ChoiceRecommendNumbers() {
    if (!ScreenStates::Permits(Control::Panel, "ChoiceRecommendNumbers")) return;
    auto* data = DataManager::instance.get();
    if (!data) return;
    // Checked before the balance: sending the player to the shop for a pick that can
    // never finish would only cost them the points they earn there.
    if (PoolSize() < kPick) {
        platform::Log::Warning("recommendation pool holds " + std::to_string(PoolSize()) +
                               " numbers, a pick needs 7; lower minChoiceRate, min5weekCount "
                               "or min10weekCount");
        Toast::Show(data->langaugeCode == "kor" ? poolTooSmallKor : poolTooSmallEng);
        return;
    }
    if (data->point < data->recommendPrice) {
        // In the shop already the refusal would change nothing on screen: the player is
        // told, as the skins tell a price too high.
        if (RecommendShopUI && RecommendShopUI->activeInHierarchy()) {
            if (auto* audio = AudioManager::instance.get()) audio->OnUnClick();
            Toast::Show(TooFewPointsText(*data));
        }
        platform::SetActive(RecommendShopUI, true);
        return;
    }
    // At the last pick six numbers are taken, so a pool of seven different numbers still has one
    // left and the redraw can end.
    for (int i = 0; i < kPick; ++i) {
        int a = ChoiceAnumber();
        // step is the count of earlier picks to compare with. At 0 CheckResult returns false, and
        // the step > 0 test is what lets the first number through; at 3 a candidate equal to any
        // of picks 0 to 2 is drawn again.
        step = i;
        while (!CheckResult(a) && step > 0) a = ChoiceAnumber();
        recommendNumbers[i] = a;
    }
    UpdateRecommendNumbers();
    platform::SetActive(RecommendReportUI, true);
    // The charge comes last, so none of the early returns above costs points.
    data->MinusPoint(data->recommendPrice);
    Toast::Show("POINT -" + std::to_string(data->recommendPrice));
}

std::string RecommendNumbers::TooFewPointsText(const DataManager& data) const {
    std::string text = data.langaugeCode == "kor" ? tooFewPointsKor : tooFewPointsEng;
    const std::string key = "{price}";
    // Only the first {price} is replaced: at a price of 300, "Need {price}" becomes "Need 300". A
    // text without the key is returned unchanged.
    if (size_t at = text.find(key); at != std::string::npos)
        text.replace(at, key.size(), std::to_string(data.recommendPrice));
    return text;
}

// Draws entries until one is not 0, so a sparse pool takes more tries and an empty one would loop
// forever. Call it only after a PoolSize check, as ChoiceRecommendNumbers does.
int RecommendNumbers::ChoiceAnumber() {
    int v = 0;
    const int size = static_cast<int>(recommendBaseNumbers.size());
    while (v == 0) v = recommendBaseNumbers[static_cast<size_t>(engine().random.Range(0, size))];
    return v;
}

bool RecommendNumbers::CheckResult(int n) const {
    if (step <= 0) return false;
    for (int i = 0; i < step; ++i)
        if (recommendNumbers[i] == n) return false;
    return true;
}

void RecommendNumbers::ShowNumberLabels() {
    // Six labels at most, though seven numbers are picked: the seventh stays in recommendNumbers
    // without a label here. A shorter recommendText shows fewer.
    for (size_t i = 0; i < 6 && i < recommendText.size(); ++i)
        platform::SetLabelText(recommendText[i], std::to_string(recommendNumbers[i]));
}

void RecommendNumbers::UpdateRecommendNumbers() {
    ShowNumberLabels();
    auto* data = DataManager::instance.get();
    if (!data) return;
    const GameMode* mode = ModeSelect::Current();
    // With no current mode the rate is computed for 0 numbers.
    int count = mode ? mode->drawn : 0;
    // upPoint is added to the displayed rate only; the statistics and the pool do not change.
    float rate = upPoint + data->ComputeRate(recommendNumbers, count);
    platform::SetLabelText(recommendRateText, FormatRatePercent(rate));
}

void RecommendNumbers::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, minChoiceRate);
    LOTTO_FIELD(r, min5weekCount);
    LOTTO_FIELD(r, min10weekCount);
    LOTTO_FIELD(r, upPoint);
    LOTTO_FIELD(r, step);
    LOTTO_FIELD(r, recommendBaseNumbers);
    LOTTO_FIELD(r, recommendNumbers);
    LOTTO_FIELD(r, RecommendReportUI);
    LOTTO_FIELD(r, recommendText);
    LOTTO_FIELD(r, recommendRateText);
    LOTTO_FIELD(r, RecommendShopUI);
    LOTTO_FIELD(r, poolTooSmallKor);
    LOTTO_FIELD(r, poolTooSmallEng);
    LOTTO_FIELD(r, tooFewPointsKor);
    LOTTO_FIELD(r, tooFewPointsEng);
    LOTTO_HANDLER(r, RecommendShopOpen);
    LOTTO_HANDLER(r, RecommendShopClose);
    LOTTO_HANDLER(r, ChoiceRecommendNumbers);
    LOTTO_HANDLER(r, CloseRecommendReportUI);
}

}  // namespace game
