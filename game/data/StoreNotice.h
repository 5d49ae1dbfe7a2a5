// Tells the player, through the message toast, when the settings store keeps nothing beyond
// this session (a store that could not be opened, a browser that keeps no data for the page,
// a full quota): the game plays on, and the player knows not to count on saved points and
// sets. Shown when the scene's first frame finds it so, and again each time it becomes so.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class StoreNotice : public platform::Component {
  public:
    LOTTO_COMPONENT(StoreNotice)
    void Update() override;
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, notKeptKor);
        LOTTO_FIELD(r, notKeptEng);
    }

    std::string notKeptKor;
    std::string notKeptEng;

  private:
    // In Update, not Start: the scene's start-up toasts (the daily reward) come first, and
    // this one, which matters more, is the one left on screen.
    bool keeping_ = true;
};

}  // namespace game
