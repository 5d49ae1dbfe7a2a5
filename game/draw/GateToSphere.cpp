/*
 * Transfers only objects tagged Ball; a missing spawn point or drum skips its own step, while the
 * material is still set.
 */
#include "game/draw/GateToSphere.h"

namespace game {

void GateToSphere::OnTriggerEnter(platform::Collider& other) {
    platform::Object& ball = other.gameObject();
    if (!ball.CompareTag("Ball")) return;
    if (gateSpawn) ball.SetPosition(gateSpawn->position());
    if (sphere) ball.SetParent(sphere);
    other.SetMaterial(pMaterial);
}

}  // namespace game
