/*
 * Defines the single static slot through which callers reach the broker.
 */
#include "game/services/AdBroker.h"

namespace game {

ServiceSlot<AdBroker> AdBroker::provider;

}  // namespace game
