// The record list's controls: open and close the list panel, and clear every saved set
// once the player confirms (the next save goes to slot 1). Handlers: RecordNumbersTurnOn,
// RecordNumbersTurnOff, RecordNumbersClearAll (asks), RecordNumbersClearAllConfirm,
// RecordNumbersClearAllCancel.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_RecordNumbers : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_RecordNumbers)

    platform::SceneRef<platform::Object> RecordNumbersUI;
    platform::SceneRef<platform::Object> MainUI;
    platform::SceneRef<platform::Object> clearConfirm;  // the question before the list is cleared
    std::string notClearedText;  // the toast when the store did not keep the clear-all

    void RecordNumbersTurnOn();
    void RecordNumbersTurnOff();
    // Ten sets go with one tap: the button only asks, and the answer clears or keeps them.
    void RecordNumbersClearAll();
    void RecordNumbersClearAllConfirm();
    void RecordNumbersClearAllCancel();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
