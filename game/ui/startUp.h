// The start-up logo: covers the screen for 2.9 s on the first load of the main scene in a
// run, and not on the returns home (the run-long LottoRecord carries the flag).
// Hooks: Start. Handlers: ShowOffStartUpLogo.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class startUp : public platform::Component {
  public:
    LOTTO_COMPONENT(startUp)
    platform::SceneRef<platform::Object> startUpUI;

    void Start() override;
    void ShowOffStartUpLogo();
    void Reflect(platform::Reflector& r) override;

  private:
    platform::Routine ShowStartUpLogo();
};

}  // namespace game
