// The message toast every screen uses, as a UI service: one box that shows a text for a
// second of game time. The component that owns the box provides it; game code in any
// subsystem shows a text through it without knowing who draws it.
#pragma once

#include <string>

#include "game/services/ServiceSlot.h"

namespace game {

class Toast {
  public:
    virtual ~Toast() = default;
    virtual void ShowDebugMessage(const std::string& text) = 0;

    // Shows `text` through the provider; without one (a scene with no toast box) nothing shows.
    static void Show(const std::string& text) {
        if (auto* toast = provider.get()) toast->ShowDebugMessage(text);
    }
    static ServiceSlot<Toast> provider;
};

}  // namespace game
