/*
 * Asks the BallManager for its balls on every enable, and does nothing when no manager exists.
 */
#include "game/ui/MainUI.h"

#include "game/draw/BallManager.h"

namespace game {

void MainUI::OnEnable() {
    if (auto* balls = BallManager::instance.get()) balls->BallMake();
}

}  // namespace game
