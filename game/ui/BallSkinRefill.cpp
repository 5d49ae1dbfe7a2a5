/*
 * Calls BallMake when at least one of ModeSelect's panels is active in the hierarchy, and does
 * nothing when none is or when either manager is missing.
 */
#include "game/ui/BallSkinRefill.h"

#include "game/draw/BallManager.h"
#include "game/draw/ModeSelect.h"

namespace game {

void BallSkinRefill::OnClickRefillDrum() {
    auto* modes = ModeSelect::instance.get();
    auto* balls = BallManager::instance.get();
    if (!modes || !balls) return;
    bool modeShown = false;
    for (platform::Object* panel : modes->modePanels)
        modeShown = modeShown || (panel && panel->activeInHierarchy());
    if (modeShown) balls->BallMake();
}

void BallSkinRefill::Reflect(platform::Reflector& r) {
    LOTTO_HANDLER(r, OnClickRefillDrum);
}

}  // namespace game
