#include "game/draw/WindForce.h"

#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

namespace game {

void WindForce::FixedUpdate() {
    auto* volume = gameObject().GetComponent<platform::Collider>();
    if (!volume) return;
    if (!blackHole) {
        volume->stayShift.reset();
        return;
    }
    // The direction runs from the stream's own position, so every collider in the
    // volume moves the same way by the same length.
    platform::Vec3 d = (blackHole->position() - gameObject().position()).Normalized();
    float step = static_cast<float>(platform::Time::kFixedStep);
    volume->stayShift = d * (static_cast<float>(moveSpeed) * step);
}

}  // namespace game
