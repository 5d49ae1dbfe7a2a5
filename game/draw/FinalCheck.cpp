#include "game/draw/FinalCheck.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/data/GameModes.h"
#include "game/draw/Catch.h"
#include "game/draw/ModeSelect.h"
#include "game/draw/ScreenStates.h"
#include "game/draw/Spring.h"
#include "game/draw/StartButton.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace game {

std::string FormatN2(float value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    std::string digits = buffer;
    bool negative = digits[0] == '-';
    std::string_view unsigned_part(digits);
    if (negative) unsigned_part.remove_prefix(1);
    size_t point = unsigned_part.find('.');
    std::string grouped;
    for (size_t i = 0; i < point; ++i) {
        if (i > 0 && (point - i) % 3 == 0) grouped += ',';
        grouped += unsigned_part[i];
    }
    grouped += unsigned_part.substr(point);
    return (negative && grouped != "0.00" ? "-" : "") + grouped;
}

namespace {}  // namespace

platform::Object* FinalCheck::Slot(int k) const {
    platform::Object* slots[] = {FinalNumber1, FinalNumber2, FinalNumber3, FinalNumber4,
                                 FinalNumber5, FinalNumber6, FinalNumber7};
    return k >= 1 && k <= 7 ? slots[k - 1] : nullptr;
}

int* FinalCheck::Drawn(int k) {
    int* drawn[] = {&bNum1, &bNum2, &bNum3, &bNum4, &bNum5, &bNum6};
    return k >= 1 && k <= 6 ? drawn[k - 1] : nullptr;
}

bool FinalCheck::IsOnBoard(const std::string& number) const {
    for (int k = 1; k <= 6; ++k)
        if (platform::LabelText(Slot(k)) == number) return true;
    return false;
}

void FinalCheck::OnTriggerEnter(platform::Collider& other) {
    if (auto* audio = AudioManager::instance.get()) audio->OnCheck();
    platform::Object& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    // Every ball is taken off the turning part here, so no later turn can carry it
    // out of the machine (the catch zone's extra ball included).
    ball.SetParent(nullptr);
    other.SetMaterial(std::nullopt);
    // The catch zone takes one ball more than a set needs; that ball must not start a
    // new set over the one the player is about to save, nor restart the draw if it
    // leaves the machine afterwards.
    auto* spring = ball.GetComponent<Spring>();
    if (setComplete_) {
        if (spring && spring->BS == BallState::shake) spring->BS = BallState::spare;
        return;
    }
    std::string t = std::to_string(spring ? spring->BallNumber : 0);
    if (spring) spring->BS = BallState::final;
    if (IsOnBoard(t)) {
        if (auto* start = StartButton::instance.get()) start->OnClickResetError();
        return;
    }
    SlowDown();
    auto* data = DataManager::instance.get();
    if (!data) return;
    data->FinalCheckCount += 1;
    if (checkEffect) {
        platform::Object* effect =
            engine().Instantiate(checkEffect, gameObject().position(), gameObject().rotation());
        engine().Destroy(effect, 1.0);
    }
    SetLabelText(FinalCheckNumberText, t);
    if (FinalCheckNumberText) FinalCheckNumberText->SetActive(true);
    if (const GameMode* mode = ModeSelect::Current()) Register(*mode, data->FinalCheckCount, t);
}

// The k-th registered ball: one of the set's numbers, then, in a mode with a lucky number,
// the lucky one in the board's last slot. The rate is computed once the numbers are in; the
// set is complete with its last number, the lucky one included.
void FinalCheck::Register(const GameMode& mode, int k, const std::string& t) {
    auto* data = DataManager::instance.get();
    if (k >= 1 && k <= mode.drawn) {
        SetLabelText(Slot(k), t);
        *Drawn(k) = std::stoi(t);
    }
    if (k == mode.drawn) {
        const int drawn[] = {bNum1, bNum2, bNum3, bNum4, bNum5, bNum6};
        finalRate = data->ComputeRate(drawn, mode.drawn);
        SetLabelText(FinalResultRateText, FormatN2(finalRate) + " %");
        if (!mode.lucky) CompleteSet(mode);
    }
    if (mode.lucky && k > mode.drawn) {
        SetLabelText(FinalNumber7, t);
        SetLabelText(finalResultLuckyNumber, t);
        CompleteSet(mode);
    }
}

void FinalCheck::CompleteSet(const GameMode& mode) {
    if (SaveButton) SaveButton->SetActive(true);
    if (auto* data = DataManager::instance.get()) data->FinalCheckCount = 0;
    platform::Object* labels[] = {finalResultNumber1, finalResultNumber2, finalResultNumber3,
                                  finalResultNumber4, finalResultNumber5, finalResultNumber6};
    for (int k = 1; k <= mode.drawn; ++k) SetLabelText(labels[k - 1], std::to_string(*Drawn(k)));
    setComplete_ = true;
    if (auto* states = ScreenStates::instance.get()) states->Enter(Screen::SetComplete);
    StartCoroutine(ShowFinalResult(resultsDue_));
}

// Registrations less than 1.5 s apart share one slow motion: it lasts until 1.5 s after
// the last of them and then returns to the pace held before the first. Each reading the
// pace afresh would take the slow pace for the one to return to, and the draw would stay
// slow.
void FinalCheck::SlowDown() {
    if (slowMotions_ == 0) paceBeforeSlowMotion_ = engine().time.timeScale;
    ++slowMotions_;
    engine().time.timeScale = kSlowMotionScale;
    StartCoroutine(WaitAndRevertTimeScale(paceBeforeSlowMotion_));
}

platform::Routine FinalCheck::WaitAndRevertTimeScale(float scale) {
    co_await platform::WaitForSeconds{kSlowMotionSeconds};
    if (--slowMotions_ == 0) engine().time.timeScale = scale;
}

// A reset within the second cancels the result: it would show the set over a blank board,
// or over the main screen after a stop.
platform::Routine FinalCheck::ShowFinalResult(int due) {
    platform::Log::Info("RESULT");
    if (auto* audio = AudioManager::instance.get()) audio->OnFinalResult();
    co_await platform::WaitForSeconds{1.0};
    if (due != resultsDue_) co_return;
    if (FinalResultUI) FinalResultUI->SetActive(true);
    if (auto* states = ScreenStates::instance.get()) states->Enter(Screen::Result);
}

void FinalCheck::FinalCheckInitialize() {
    for (int k = 1; k <= 7; ++k) SetLabelText(Slot(k), " ");
    // The number over the machine belongs to the draw just left, like the board's.
    if (FinalCheckNumberText) FinalCheckNumberText->SetActive(false);
    if (SaveButton) SaveButton->SetActive(false);
    if (auto* data = DataManager::instance.get()) data->FinalCheckCount = 0;
    setComplete_ = false;
    ++resultsDue_;
}

void FinalCheck::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, FinalNumber1);
    LOTTO_FIELD(r, FinalNumber2);
    LOTTO_FIELD(r, FinalNumber3);
    LOTTO_FIELD(r, FinalNumber4);
    LOTTO_FIELD(r, FinalNumber5);
    LOTTO_FIELD(r, FinalNumber6);
    LOTTO_FIELD(r, FinalNumber7);
    LOTTO_FIELD(r, bNum1);
    LOTTO_FIELD(r, bNum2);
    LOTTO_FIELD(r, bNum3);
    LOTTO_FIELD(r, bNum4);
    LOTTO_FIELD(r, bNum5);
    LOTTO_FIELD(r, bNum6);
    LOTTO_FIELD(r, finalRate);
    r.Field("setComplete", setComplete_);  // scripts read the private flag by this name
    LOTTO_FIELD(r, SaveButton);
    LOTTO_FIELD(r, FinalCheckNumberText);
    LOTTO_FIELD(r, FinalResultUI);
    LOTTO_FIELD(r, FinalResultRateText);
    LOTTO_FIELD(r, finalResultNumber1);
    LOTTO_FIELD(r, finalResultNumber2);
    LOTTO_FIELD(r, finalResultNumber3);
    LOTTO_FIELD(r, finalResultNumber4);
    LOTTO_FIELD(r, finalResultNumber5);
    LOTTO_FIELD(r, finalResultNumber6);
    LOTTO_FIELD(r, finalResultLuckyNumber);
    LOTTO_HANDLER(r, FinalCheckInitialize);
}

}  // namespace game
