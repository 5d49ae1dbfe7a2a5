// The record list's labels: shows the ten saved-set slots exactly as stored, one label per
// slot. Hooks: Awake (takes the slot when empty; a second copy leaves it alone), Start
// (reads the list). No handlers; the clear-all of Button_RecordNumbers refreshes it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class RecordNumbers : public platform::Component {
  public:
    LOTTO_COMPONENT(RecordNumbers)

    platform::Object* RecordNumbers1 = nullptr;
    platform::Object* RecordNumbers2 = nullptr;
    platform::Object* RecordNumbers3 = nullptr;
    platform::Object* RecordNumbers4 = nullptr;
    platform::Object* RecordNumbers5 = nullptr;
    platform::Object* RecordNumbers6 = nullptr;
    platform::Object* RecordNumbers7 = nullptr;
    platform::Object* RecordNumbers8 = nullptr;
    platform::Object* RecordNumbers9 = nullptr;
    platform::Object* RecordNumbers10 = nullptr;
    static platform::InstanceSlot<RecordNumbers> instance;

    void Awake() override;
    void Start() override { NumbersRead(); }
    void NumbersRead();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
