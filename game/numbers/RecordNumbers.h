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

    platform::SceneRef<platform::Object> RecordNumbers1;
    platform::SceneRef<platform::Object> RecordNumbers2;
    platform::SceneRef<platform::Object> RecordNumbers3;
    platform::SceneRef<platform::Object> RecordNumbers4;
    platform::SceneRef<platform::Object> RecordNumbers5;
    platform::SceneRef<platform::Object> RecordNumbers6;
    platform::SceneRef<platform::Object> RecordNumbers7;
    platform::SceneRef<platform::Object> RecordNumbers8;
    platform::SceneRef<platform::Object> RecordNumbers9;
    platform::SceneRef<platform::Object> RecordNumbers10;
    static platform::InstanceSlot<RecordNumbers> instance;

    void Awake() override;
    void Start() override { NumbersRead(); }
    void NumbersRead();
    void Reflect(platform::Reflector& r) override;
};

}  // namespace game
