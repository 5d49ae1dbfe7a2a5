// A simulated ad on screen, as the UI model holds it for the desktop window to draw: a
// banner strip, or a full-screen card with its countdown and its close or skip control
// (a Button child). `network` is empty while the view shows nothing.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class AdView : public Component {
  public:
    LOTTO_COMPONENT(AdView)
    std::string network;         // "first" or "second"; empty when nothing is shown
    std::string kind;            // "banner", "interstitial", "still", "rewarded", "video"
    std::string unit;            // the ad unit or placement id
    float secondsLeft = 0;       // until the ad has played to the end
    std::string controlCaption;  // "Skip" while the ad plays, "Close" once it may close
    Object* control = nullptr;   // the close / skip button (full-screen views only)

    void Reflect(Reflector& r) override;
};

}  // namespace platform
