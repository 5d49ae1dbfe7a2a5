/*
 * Advances an angle for each ball and places the spawn point there on the circle; from 0 the
 * default step gives 137.5, 275, then 52.5 degrees.
 */
#include "game/draw/SpawnSweep.h"

#include <cmath>
#include <numbers>

#include "platform/core/Object.h"
#include "platform/physics/Physics.h"

namespace game {

void SpawnSweep::OnTriggerEnter(platform::Collider& other) {
    if (!spawn || !other.gameObject().CompareTag("Ball")) return;
    degrees_ = std::fmod(degrees_ + stepDegrees, 360.0f);
    float rad = degrees_ * std::numbers::pi_v<float> / 180.0f;
    spawn->SetLocalPosition(center +
                            platform::Vec3{radius * std::cos(rad), 0, radius * std::sin(rad)});
}

}  // namespace game
