#include "game/services/Toast.h"

namespace game {

ServiceSlot<Toast> Toast::provider;

}  // namespace game
