// Tells the player, through the message toast, what became of their saved data: that a store
// file that could not be read was set aside under another name and a fresh start made (once,
// the first frame after the open), that a change was refused because another program held the
// store (each time), and that the store keeps nothing beyond this session (a store that could
// not be opened or written, a browser that keeps no data for the page, a full quota: when the
// scene's first frame finds it so, and again each time it becomes so). It also hands the store
// the moment to make the changes it refused while busy, and refreshes the points label when
// one goes through.
#pragma once

#include <string>

#include "platform/core/Component.h"

namespace game {

class StoreNotice : public platform::Component {
  public:
    LOTTO_COMPONENT(StoreNotice)
    void Awake() override;
    void Update() override;
    void Reflect(platform::Reflector& r) override {
        LOTTO_FIELD(r, notKeptKor);
        LOTTO_FIELD(r, notKeptEng);
        LOTTO_FIELD(r, setAsideKor);
        LOTTO_FIELD(r, setAsideEng);
        LOTTO_FIELD(r, busyKor);
        LOTTO_FIELD(r, busyEng);
    }

    std::string notKeptKor;
    std::string notKeptEng;
    // "{file}" stands for the name the unreadable file was set aside under.
    std::string setAsideKor;
    std::string setAsideEng;
    std::string busyKor;
    std::string busyEng;

  private:
    // In Update, not Start: the scene's start-up toasts (the daily reward) come first, and
    // this one, which matters more, is the one left on screen.
    bool keeping_ = true;
    int busyRefusals_ = 0;  // the store's count when this was last looked at
};

}  // namespace game
