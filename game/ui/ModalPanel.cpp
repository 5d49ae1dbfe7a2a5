/*
 * Deactivates the other active ModalPanel objects and skips itself, or the new panel would vanish
 * too.
 */
#include "game/ui/ModalPanel.h"

#include "platform/core/Engine.h"
#include "platform/core/Object.h"

namespace game {

void ModalPanel::OnEnable() {
    for (auto* other : engine().FindComponents<ModalPanel>())
        if (other != this && other->gameObject().activeSelf()) other->gameObject().SetActive(false);
}

}  // namespace game
