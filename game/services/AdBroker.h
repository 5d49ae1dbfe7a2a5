// The ad broker as the subsystems below the ads see it: the requests they make of it. The
// broker (AdsManager, kept across scene loads) provides it and picks the network that serves.
#pragma once

#include "game/services/ServiceSlot.h"

namespace game {

class AdBroker {
  public:
    virtual ~AdBroker() = default;
    virtual void AdsManagerShowBanner() = 0;

    static ServiceSlot<AdBroker> provider;
};

}  // namespace game
