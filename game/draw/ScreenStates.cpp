#include "game/draw/ScreenStates.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Widgets.h"

namespace game {

platform::InstanceSlot<ScreenStates> ScreenStates::instance;

namespace {

constexpr int kScreens = 8;

// One row per control, one column per screen, in the order of the enum Screen:
//                          Intro ModeCh Fill  Ready StartE Draw  SetC  Result
constexpr bool kTable[][kScreens] = {
    /* ModeButton  */ {true, true, true, true, false, false, false, false},
    /* ModeBack    */ {false, false, true, true, false, false, false, false},
    /* Start       */ {false, false, true, true, true, false, false, false},
    /* DrawBar     */ {false, false, false, false, false, true, true, false},
    /* ResultCard  */ {false, false, false, false, false, false, false, true},
    /* AutoRestart */ {false, false, false, false, true, true, true, false},
    /* Panel       */ {true, true, true, true, false, false, false, false},
    /* CommonBar   */ {true, true, true, true, false, false, false, false},
};

const char* Where(Screen s) {
    switch (s) {
        case Screen::Intro:
            return "on the intro screen";
        case Screen::ModeChoice:
            return "on the mode choice";
        case Screen::Filling:
            return "while the drum fills";
        case Screen::Ready:
            return "while the drum waits for the start";
        case Screen::StartEffect:
            return "while the start effect plays";
        case Screen::Drawing:
            return "during a draw";
        case Screen::SetComplete:
            return "while a complete set waits for its result";
        case Screen::Result:
            return "while the result is open";
    }
    return "";
}

}  // namespace

const char* ScreenName(Screen s) {
    static const char* names[] = {"Intro",       "ModeChoice", "Filling",     "Ready",
                                  "StartEffect", "Drawing",    "SetComplete", "Result"};
    return names[static_cast<int>(s)];
}

bool ScreenStates::Applies(Control control, Screen state) {
    return kTable[static_cast<int>(control)][static_cast<int>(state)];
}

bool ScreenStates::Allows(Control control, std::string_view handler) const {
    // The game stands still under a full-screen ad; only a restart the game itself makes
    // (never then: its physics wait too) is not the player's.
    if (control != Control::AutoRestart && engine().gamePaused()) {
        platform::Log::Debug(std::string(handler) + " does not apply while a full-screen ad is up");
        return false;
    }
    if (Applies(control, state_)) return true;
    platform::Log::Debug(std::string(handler) + " does not apply " + Where(state_));
    return false;
}

bool ScreenStates::Permits(Control control, std::string_view handler) {
    auto* states = instance.get();
    return !states || states->Allows(control, handler);
}

void ScreenStates::Enter(Screen next) {
    // The main screen with a mode's panel: filling or ready, as the drum is.
    if (next == Screen::Filling || next == Screen::Ready)
        next = filling_ ? Screen::Filling : Screen::Ready;
    if (next == state_) return;
    platform::Log::Debug(std::string("screen: ") + ScreenName(state_) + " -> " + ScreenName(next));
    state_ = next;
    screen = ScreenName(next);
    Apply();
}

void ScreenStates::FillChanged(bool filling) {
    filling_ = filling;
    if (state_ == Screen::Filling || state_ == Screen::Ready) Enter(Screen::Ready);
}

bool ScreenStates::PanelOpen() const {
    for (auto* rect : engine().FindComponents<platform::UiRect>())
        if (rect->modal && rect->gameObject().activeInHierarchy()) return true;
    return false;
}

void ScreenStates::Apply() {
    platform::SetActive(startButton, Applies(Control::Start, state_));
    for (platform::Object* shade : commonShades)
        platform::SetActive(shade, !Applies(Control::CommonBar, state_));
    // The draw's own bar does not look live under the result; a restart shows it again.
    if (state_ == Screen::Result) platform::SetActive(drawBar, false);
    for (platform::Object* back : modeBacks)
        if (auto* button = back ? back->GetComponent<platform::Button>() : nullptr)
            button->interactable = Applies(Control::ModeBack, state_);
    for (platform::Object* opener : mainScreenOpeners)
        if (auto* button = opener ? opener->GetComponent<platform::Button>() : nullptr)
            button->interactable = Applies(Control::Panel, state_);
}

void ScreenStates::Reflect(platform::Reflector& r) {
    // Scripts read the state by name (`value ScreenStates.screen`).
    LOTTO_FIELD(r, screen);
    r.Field("fillMode", fillMode_);
}

}  // namespace game
