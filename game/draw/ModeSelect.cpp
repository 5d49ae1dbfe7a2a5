/*
 * Switches the game between its modes and keeps the panels, the drum and the screen state in step
 * with the choice. SetMode stores the id, updates the panels, empties a drum that does not suit
 * the mode, and then passes the mode to ScreenStates. BackToIntro and MoveToMain undo the choice
 * through LeaveMode and differ only in whether the intro is shown. Other components read the
 * chosen row through Current.
 */
#include "game/draw/ModeSelect.h"

#include "game/draw/BallManager.h"
#include "game/draw/ScreenStates.h"

namespace game {

platform::InstanceSlot<ModeSelect> ModeSelect::instance;

const GameMode* ModeSelect::Current() {
    return instance ? GameModes::Shipped().Find(instance->mode) : nullptr;
}

void ModeSelect::Start() {
    for (platform::Object* panel : modePanels) platform::SetActive(panel, false);
    platform::SetActive(recommendPannel, false);
    platform::SetActive(recommendReport, false);
}

void ModeSelect::SetMode(const std::string& modeName) {
    // The permission is tested before anything changes, so a refused call leaves the mode, panels
    // and drum as they were.
    if (!ScreenStates::Permits(Control::ModeButton, "SetMode")) return;
    mode = modeName;
    UpdateModeUI(modeName);
    // A drum still holding balls above the new mode's count holds no ball of it: it is
    // emptied, for the fill that follows the choice.
    const GameMode* chosen = GameModes::Shipped().Find(modeName);
    auto* balls = BallManager::instance.get();
    if (chosen && balls && balls->CurrentCount > chosen->balls) balls->Initializing();
    auto* states = ScreenStates::instance.get();
    if (!states) return;
    states->SetFillMode(modeName);
    // Only a choice made on the mode screen moves on to Ready; changing mode on another screen
    // keeps that screen's state. An unknown id never moves it.
    if (states->state() == Screen::ModeChoice && chosen) states->Enter(Screen::Ready);
}

// The mode field itself is kept, so Current still returns the last mode's row after leaving.
void ModeSelect::LeaveMode() {
    if (auto* states = ScreenStates::instance.get()) {
        states->SetFillMode("");
        states->Enter(Screen::ModeChoice);
    }
}

void ModeSelect::UpdateModeUI(const std::string& modeName) {
    const auto& modes = GameModes::Shipped().all();
    const GameMode* chosen = GameModes::Shipped().Find(modeName);
    // An unknown id leaves the panels as they stand, before any of them is touched.
    if (!chosen) return;
    platform::SetActive(intro, false);
    // Panels are matched to modes by position, so modePanels must follow the table's order. The
    // double bound allows for lists of different length.
    for (size_t i = 0; i < modes.size() && i < modePanels.size(); ++i)
        platform::SetActive(modePanels[i], modes[i].id == modeName);
    platform::SetActive(recommendPannel, true);
    // The board's number slots; the lucky slot after them goes with the lucky number.
    for (size_t i = 0; i < 6 && i < finalNumbers.size(); ++i)
        platform::SetActive(finalNumbers[i], static_cast<int>(i) < chosen->drawn);
    for (platform::Object* lucky : luckyNumbers) platform::SetActive(lucky, chosen->lucky);
}

void ModeSelect::BackToIntro() {
    if (!ScreenStates::Permits(Control::ModeBack, "BackToIntro")) return;
    LeaveMode();
    platform::SetActive(intro, true);
    for (platform::Object* panel : modePanels) platform::SetActive(panel, false);
    platform::SetActive(recommendPannel, false);
    platform::SetActive(recommendReport, false);
}

void ModeSelect::MoveToMain() {
    if (!ScreenStates::Permits(Control::ModeBack, "MoveToMain")) return;
    LeaveMode();
    platform::SetActive(intro, false);
    for (platform::Object* panel : modePanels) platform::SetActive(panel, false);
    platform::SetActive(recommendPannel, false);
    platform::SetActive(recommendReport, false);
}

void ModeSelect::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, mode);
    LOTTO_FIELD(r, intro);
    const auto& modes = GameModes::Shipped().all();
    // The field names come from the mode table, so renaming a mode there changes the name scripts
    // must use for its panel.
    for (size_t i = 0; i < modes.size() && i < modePanels.size(); ++i)
        r.Field(modes[i].name, modePanels[i]);
    LOTTO_FIELD(r, recommendPannel);
    LOTTO_FIELD(r, recommendReport);
    LOTTO_FIELD(r, finalNumbers);
    LOTTO_FIELD(r, luckyNumbers);
    // Scripts and buttons choose only modes of the table: Start could not play another.
    auto aMode = [](const std::string& m) -> std::string {
        // An empty return accepts the argument; any other text is the reason for refusing it.
        // Direct calls to SetMode do not pass through this check.
        if (GameModes::Shipped().Find(m)) return "";
        return "\"" + m + "\" is no game mode (write " + GameModes::Shipped().IdList() + ")";
    };
    r.Handler("SetMode", aMode, [this](const std::string& m) { SetMode(m); });
    LOTTO_HANDLER(r, BackToIntro);
    LOTTO_HANDLER(r, MoveToMain);
}

}  // namespace game
