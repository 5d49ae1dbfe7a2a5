/*
 * Disables the catch zone's collider when a ball enters and enables it again once churnSeconds
 * have passed without another.
 */
#include "game/draw/ChurnWait.h"

#include "platform/core/Engine.h"

namespace game {

void ChurnWait::OnTriggerEnter(platform::Collider& other) {
    if (!other.gameObject().CompareTag("Ball")) return;
    lastEntry_ = engine().time.time;
    if (catchZone && catchZone->enabled) catchZone->SetEnabled(false);
}

void ChurnWait::Update() {
    // lastEntry_ starts at minus infinity, so a zone that is disabled before any ball has entered
    // opens at the next Update.
    if (catchZone && !catchZone->enabled && engine().time.time - lastEntry_ >= churnSeconds)
        catchZone->SetEnabled(true);
}

}  // namespace game
