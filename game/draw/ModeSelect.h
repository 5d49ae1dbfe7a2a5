// Keeps the current game mode (an id of the mode table, game/data/GameModes.h: "sel6in45")
// and switches the mode panels, one per mode, each reflected under the mode's name
// ("mode645"). Hooks: Awake (always takes the slot), Start (hides the mode panels).
// Handlers: SetMode(mode), BackToIntro, MoveToMain.
#pragma once

#include <string>
#include <vector>

#include "game/data/GameModes.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class ModeSelect : public platform::Component {
  public:
    LOTTO_COMPONENT(ModeSelect)
    static platform::InstanceSlot<ModeSelect> instance;

    std::string mode;
    platform::SceneRef<platform::Object> intro;
    // The panel of each mode, in the order of the mode table.
    std::vector<platform::SceneRef<platform::Object>> modePanels =
        std::vector<platform::SceneRef<platform::Object>>(GameModes::Shipped().all().size(),
                                                          nullptr);
    platform::SceneRef<platform::Object> recommendPannel;
    platform::SceneRef<platform::Object> recommendReport;
    std::vector<platform::SceneRef<platform::Object>> finalNumbers;
    // The lucky number's slot on the board and its title and label on the result card:
    // only the mode with a lucky number shows them.
    std::vector<platform::SceneRef<platform::Object>> luckyNumbers;

    // The current mode's row, or nullptr when none is chosen (or the id is no mode).
    static const GameMode* Current();

    void Awake() override { instance.set(this); }
    void Start() override;
    void SetMode(const std::string& modeName);
    void UpdateModeUI(const std::string& modeName);
    void BackToIntro();
    void MoveToMain();
    void Reflect(platform::Reflector& r) override;

  private:
    void LeaveMode();  // the way back to the mode choice: the drum waits for the next mode
};

}  // namespace game
