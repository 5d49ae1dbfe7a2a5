// The record list's controls: open and close the list panel, and clear every saved set
// (no confirmation; the next save goes to slot 1). Handlers: RecordNumbersTurnOn,
// RecordNumbersTurnOff, RecordNumbersClearAll.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class Button_RecordNumbers : public platform::Component {
  public:
    LOTTO_COMPONENT(Button_RecordNumbers)

    platform::Object* RecordNumbersUI = nullptr;
    platform::Object* MainUI = nullptr;
    std::string notClearedText;  // the toast when the store did not keep the clear-all

    void RecordNumbersTurnOn();
    void RecordNumbersTurnOff();
    void RecordNumbersClearAll();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
