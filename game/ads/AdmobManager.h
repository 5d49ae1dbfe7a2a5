// The first ad network's adapter, kept across scene loads. It also owns the message
// toast that every screen uses: one box that shows a text for one second of game time.
// Hooks: Awake (singleton kept alive; a later copy removes itself).
// Handlers: ShowDebugMessage(text).
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class AdmobManager : public platform::Component {
  public:
    LOTTO_COMPONENT(AdmobManager)
    static platform::InstanceSlot<AdmobManager> instance;

    platform::Object* debugMessageBox = nullptr;
    platform::Object* debugMessage = nullptr;

    void Awake() override;
    void ShowDebugMessage(const std::string& text);
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine WaitAndDeActiveDebugMessage(float time);
};

}  // namespace game
