// The main scene's one state machine: which screen the player is on (intro, mode choice,
// a drum filling or ready, the start effect, a draw, a set just completed, its result) and,
// from that alone, which controls take taps and which handlers apply. Handlers ask
// `Allows` first; one called where it does not apply does nothing and says so at debug
// level. While a full-screen ad is up every control waits (the game stands still).
// The table of states and controls is docs/screens.md's. Hook: Awake (always takes the
// slot). Handlers: none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

enum class Screen { Intro, ModeChoice, Filling, Ready, StartEffect, Drawing, SetComplete, Result };
const char* ScreenName(Screen s);

// The controls, and the handlers behind them, the state machine gates.
enum class Control {
    ModeButton,   // ModeSelect.SetMode
    ModeBack,     // ModeSelect.BackToIntro, MoveToMain
    Start,        // StartButton.OnClickStart
    DrawBar,      // the in-draw Again and Stop: OnClickReset, OnClickStop
    ResultCard,   // the result's Again: OnClickResetFinalUI
    AutoRestart,  // OnClickResetError (a fall, a duplicate, the jam guard)
    Panel,        // a panel of the common bar or the mode panel opens
    CommonBar,    // the common bar's buttons take taps
};

class ScreenStates : public platform::Component {
  public:
    LOTTO_COMPONENT(ScreenStates)
    static platform::InstanceSlot<ScreenStates> instance;

    // The objects whose look follows the state (set by the scene).
    platform::SceneRef<platform::Object> startButton;  // hidden on the mode choice
    std::vector<platform::SceneRef<platform::Object>>
        commonShades;                              // over the common bar when it takes no tap
    platform::SceneRef<platform::Object> drawBar;  // the in-draw bar, hidden under the result
    std::vector<platform::SceneRef<platform::Object>> modeBacks;  // greyed during the start effect
    std::vector<platform::SceneRef<platform::Object>>
        mainScreenOpeners;                           // the mode panel's shop and picks
    std::string screen = ScreenName(Screen::Intro);  // the state's name, for scripts

    void Awake() override { instance.set(this); }
    void Start() override { Apply(); }
    void Reflect(platform::Reflector& r) override;

    Screen state() const { return state_; }
    // True when `control` applies now; otherwise logs "<handler> does not apply while ..."
    // at debug level.
    bool Allows(Control control, std::string_view handler) const;
    // Whether the control applies in a state (the table, without the ad's pause).
    static bool Applies(Control control, Screen state);
    // The transitions, each from the states the table lets it leave.
    void Enter(Screen next);
    // Whether a modal panel is open (it takes every tap, so no draw may start under it).
    bool PanelOpen() const;
    // The drum's fill began or ended: filling and ready follow it on the main screen.
    void FillChanged(bool filling);

    // The mode the drum is filled for: the scene's until the player picks one, none after
    // the way back to the mode choice. A fill runs only for it.
    const std::string& fillMode() const { return fillMode_; }
    void SetFillMode(const std::string& id) { fillMode_ = id; }

    // Consults the slot; with no machine in the scene (a unit test's small scene) every
    // control applies.
    static bool Permits(Control control, std::string_view handler);

  private:
    void Apply();
    Screen state_ = Screen::Intro;
    std::string fillMode_;
    bool filling_ = false;
};

}  // namespace game
