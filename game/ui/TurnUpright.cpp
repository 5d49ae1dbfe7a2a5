/*
 * Mirrors the stage's turnUpright flag onto the panel, calling SetActive only when the two differ.
 */
#include "game/ui/TurnUpright.h"

#include "platform/core/Engine.h"

namespace game {

void TurnUpright::Update() {
    const bool sideways = engine().stage.turnUpright;
    if (turnUprightUI && turnUprightUI->activeSelf() != sideways)
        turnUprightUI->SetActive(sideways);
}

}  // namespace game
