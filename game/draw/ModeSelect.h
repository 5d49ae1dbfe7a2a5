// Keeps the current game mode ("sel6in45", "sel5in60", "sel5in90") and switches the mode
// panels. Hooks: Awake (always takes the slot), Start (hides the mode panels).
// Handlers: SetMode(mode), BackToIntro, MoveToMain.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class ModeSelect : public platform::Component {
  public:
    LOTTO_COMPONENT(ModeSelect)
    static platform::InstanceSlot<ModeSelect> instance;

    std::string mode;
    platform::Object* intro = nullptr;
    platform::Object* mode645 = nullptr;
    platform::Object* mode560 = nullptr;
    platform::Object* mode590 = nullptr;
    platform::Object* recommendPannel = nullptr;
    platform::Object* recommendReport = nullptr;
    std::vector<platform::Object*> finalNumbers;
    // The lucky number's slot on the board and its title and label on the result card:
    // only the mode with a lucky number shows them.
    std::vector<platform::Object*> luckyNumbers;

    // How many numbers a set of `modeName` holds (6, or 5), 0 for a name that is no mode.
    static int NumbersDrawn(const std::string& modeName);

    void Awake() override { instance.set(this); }
    void Start() override;
    void SetMode(const std::string& modeName);
    void UpdateModeUI(const std::string& modeName);
    void BackToIntro();
    void MoveToMain();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
