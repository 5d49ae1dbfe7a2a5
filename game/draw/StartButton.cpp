/*
 * Runs a draw from the start tap to its restart or stop. The handlers for these first consult
 * ScreenStates, then move its state, reset the balls and switch the panels. OnClickStart leaves
 * the visible change to the coroutine WaitAndPlay, which lets the start effect finish first; the
 * restarts skip the effect and go straight to the running panels and the draw's pace. Objects from
 * the scene and the singleton slots are null-checked, so a scene that lacks some of them still
 * works.
 */
#include "game/draw/StartButton.h"

#include "game/ads/AdmobManager.h"
#include "game/audio/AudioManager.h"
#include "game/data/DataManager.h"
#include "game/draw/BallManager.h"
#include "game/draw/ScreenStates.h"
#include "game/services/Toast.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::InstanceSlot<StartButton> StartButton::instance;

void StartButton::Awake() {
    // A second copy returns before it reaches the slot, so `instance` keeps pointing at the first
    // one.
    if (instance) {
        engine().Destroy(&gameObject());
        return;
    }
    instance.set(this);
}

void StartButton::Start() {
    // Without a data manager the caption is cleared, not left as the scene has it.
    if (startText)
        if (auto* label = startText->GetComponent<platform::Text>())
            label->text = DataManager::instance ? DataManager::instance->mainStartButtonText : "";
    platform::SetActive(errorSprite, false);
}

void StartButton::OnClickStart() {
    if (!ScreenStates::Permits(Control::Start, "OnClickStart")) return;
    // Permits knows only the screen and the ad pause; an open modal panel is no screen of its own,
    // so it is checked separately.
    if (auto* states = ScreenStates::instance.get(); states && states->PanelOpen()) {
        platform::Log::Debug("OnClickStart does not apply while a panel is open");
        return;
    }
    if (auto* balls = BallManager::instance.get(); balls && !balls->EnoughBallsForMode()) {
        RefuseStart();
        return;
    }
    // From here the start is accepted: the sound, the point and the effect come only after all
    // three checks have passed.
    if (auto* audio = AudioManager::instance.get()) audio->OnClickStartLotto();
    if (auto* data = DataManager::instance.get()) data->PlusPoint(1);
    StartCoroutine(WaitAndPlay());
    // Entered at the tap, not after the wait, so WaitAndPlay can tell on waking whether something
    // else has moved the machine since.
    if (auto* states = ScreenStates::instance.get()) states->Enter(Screen::StartEffect);
}

// A drum that holds fewer balls than the mode draws could never complete its set: the
// start is refused before it earns a point.
void StartButton::RefuseStart() {
    platform::Log::Info("start refused: the number settings leave fewer balls than the mode draws");
    if (auto* audio = AudioManager::instance.get()) audio->OnUnClick();
    Toast::Show(DataManager::Korean() ? tooFewBallsKor : tooFewBallsEng);
}

platform::Routine StartButton::WaitAndPlay() {
    // With no effectPos the effect appears at the default position and rotation.
    platform::Vec3 at = effectPos ? effectPos->position() : platform::Vec3{};
    platform::Quat turn = effectPos ? effectPos->rotation() : platform::Quat{};
    platform::Object* effect = engine().Instantiate(startEffect, at, turn);
    co_await platform::WaitForSeconds{1.1};
    // The effect is removed before the cameras switch, so it does not linger into the draw.
    engine().Destroy(effect);
    ShowRunningPanels();
    platform::SetActive(cameraMain, false);
    platform::SetActive(cameraPlay, true);
    RunAtDrawPace();
    // A restart or a set made during the effect has moved the machine on already.
    if (auto* states = ScreenStates::instance.get();
        states && states->state() == Screen::StartEffect)
        states->Enter(Screen::Drawing);
}

void StartButton::EnterDrawing() {
    // Harmless when the draw is already running, since Enter ignores the state it is in; from a
    // complete set or a result it leads back to Drawing.
    if (auto* states = ScreenStates::instance.get()) states->Enter(Screen::Drawing);
}

// Every start and restart runs at the draw's pace, whatever a slow motion at the final
// check or an earlier draw left behind.
void StartButton::RunAtDrawPace() {
    // The scale belongs to the whole engine, not to this object: at 3, ten real seconds cover
    // thirty seconds of game time.
    engine().time.timeScale = kDrawPace;
}

// OnClickStop sets the same five objects the opposite way; an object added here needs its
// counterpart there.
void StartButton::ShowRunningPanels() {
    platform::SetActive(MainPannel, false);
    platform::SetActive(ingUI, true);
    platform::SetActive(CommonUI, false);
    platform::SetActive(finalUI, true);
    platform::SetActive(Catch, true);
}

void StartButton::OnClickReset() {
    if (!ScreenStates::Permits(Control::DrawBar, "OnClickReset")) return;
    EnterDrawing();
    // The old draw is cleared before BallMake fills the drum again.
    if (ballManager) ballManager->Initializing();
    if (auto* balls = BallManager::instance.get()) balls->BallMake();
    ShowRunningPanels();
    RunAtDrawPace();
    Toast::Show(DataManager::Korean() ? "추첨 재시작." : "Restarted.");
}

void StartButton::OnClickResetFinalUI() {
    if (!ScreenStates::Permits(Control::ResultCard, "OnClickResetFinalUI")) return;
    // Leaving Result first makes a second tap fail the check above, so with a state machine in the
    // scene one result gives one ad request and one reset.
    EnterDrawing();
    if (auto* admob = AdmobManager::instance.get()) admob->ShowInterstitialAd();
    if (ballManager) ballManager->Initializing();
    ShowRunningPanels();
    RunAtDrawPace();
    if (finalResult && finalResult->activeInHierarchy()) finalResult->SetActive(false);
}

void StartButton::OnClickResetError() {
    // A false here means the request is fully dealt with: RestartApplies has either refilled the
    // drum itself or dropped it.
    if (!RestartApplies()) return;
    EnterDrawing();
    if (ballManager) ballManager->Initializing();
    ShowRunningPanels();
    RunAtDrawPace();
    // The shake moves the play camera sideways and up and down only; its depth offset is 0.
    engine().tweens.ShakePosition(cameraPlay, {0.2f, 0.2f, 0}, 0.5f);
    platform::SetActive(errorSprite, true);
    Toast::Show(DataManager::Korean() ? "추첨 중 에러로 인해 자동 재시작됩니다."
                                      : "Automatic restarted cause trouble in working.");
    if (ballManager) ballManager->BallMakeRoutine();
}

// The automatic restart belongs to a draw. Before one (a ball that left the machine while
// the drum filled) the drum is only filled again; on the intro and under a result there is
// nothing to restart.
bool StartButton::RestartApplies() {
    auto* states = ScreenStates::instance.get();
    // Applies is the bare table lookup, so nothing is logged for the screens handled below. With
    // no machine in the scene the restart goes ahead.
    if (!states || ScreenStates::Applies(Control::AutoRestart, states->state())) return true;
    Screen s = states->state();
    if (s == Screen::ModeChoice || s == Screen::Filling || s == Screen::Ready) {
        platform::Log::Info("a ball left the machine before the draw: the drum is filled again");
        if (ballManager) ballManager->Initializing();
        if (auto* balls = BallManager::instance.get()) balls->BallMake();
        // The player is still on the main screen, so the caller must not go on to the draw's
        // panels and pace.
        return false;
    }
    // Called only for its debug message; Intro and Result are the screens left here, and the table
    // refuses both.
    states->Allows(Control::AutoRestart, "OnClickResetError");
    return false;
}

void StartButton::OnClickStop() {
    if (!ScreenStates::Permits(Control::DrawBar, "OnClickStop")) return;
    platform::SetActive(MainPannel, true);
    platform::SetActive(ingUI, false);
    platform::SetActive(CommonUI, true);
    platform::SetActive(finalUI, false);
    if (ballManager) ballManager->Initializing();
    platform::SetActive(Catch, false);
    // Ready also covers a drum still filling: Enter turns it into Filling when the fill is
    // running.
    if (auto* states = ScreenStates::instance.get()) states->Enter(Screen::Ready);
}

// Asks no state machine, so it leaves from whichever screen is showing.
void StartButton::OnClickToMain() {
    engine().LoadScene(0);
}

void StartButton::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, ballManager);
    LOTTO_FIELD(r, Catch);
    LOTTO_FIELD(r, ADbutton);
    LOTTO_FIELD(r, MainPannel);
    LOTTO_FIELD(r, ingUI);
    LOTTO_FIELD(r, finalUI);
    LOTTO_FIELD(r, CommonUI);
    LOTTO_FIELD(r, IntroUI);
    LOTTO_FIELD(r, finalResult);
    LOTTO_FIELD(r, cameraMain);
    LOTTO_FIELD(r, cameraPlay);
    LOTTO_FIELD(r, cameraIntro);
    LOTTO_FIELD(r, effectPos);
    LOTTO_FIELD(r, errorSprite);
    LOTTO_FIELD(r, startText);
    LOTTO_FIELD(r, tooFewBallsKor);
    LOTTO_FIELD(r, tooFewBallsEng);
    LOTTO_HANDLER(r, OnClickStart);
    LOTTO_HANDLER(r, OnClickReset);
    LOTTO_HANDLER(r, OnClickResetFinalUI);
    LOTTO_HANDLER(r, OnClickResetError);
    LOTTO_HANDLER(r, OnClickStop);
    LOTTO_HANDLER(r, OnClickToMain);
}

}  // namespace game
