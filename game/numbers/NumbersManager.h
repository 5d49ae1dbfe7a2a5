// The store of saved number sets on the result screen's save button: appends the board's
// set to the ten slots "Numbers_1".."Numbers_10" (oldest first, the oldest dropped when
// all are full) and swaps itself for the success panel. Hook: Start.
// Handlers: saveNumbers, MsgClose.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace game {

class DataManager;

class NumbersManager : public platform::Component {
  public:
    LOTTO_COMPONENT(NumbersManager)
    static constexpr int kSlots = 10;

    platform::SceneRef<DataManager> datamanager;
    std::string CollectNumbers[kSlots];
    int currentIndex = 0;
    platform::SceneRef<platform::Object> FinalNumber1;
    platform::SceneRef<platform::Object> FinalNumber2;
    platform::SceneRef<platform::Object> FinalNumber3;
    platform::SceneRef<platform::Object> FinalNumber4;
    platform::SceneRef<platform::Object> FinalNumber5;
    platform::SceneRef<platform::Object> FinalNumber6;
    platform::SceneRef<platform::Object> saveSuccessMsg;
    std::string notSavedText;  // the toast when the store did not keep the save

    void Start() override;
    void LoadNumbers();
    void saveNumbers();
    bool recordIt();  // whether the store kept the slots and the index
    void MsgClose();
    void Reflect(platform::Reflector& r) override;

    // "Numbers_1" .. "Numbers_10".
    static std::string SlotKey(int k) { return "Numbers_" + std::to_string(k); }

  private:
    std::string BoardText() const;
};

}  // namespace game
