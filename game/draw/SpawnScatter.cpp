#include "game/draw/SpawnScatter.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace game {

void SpawnScatter::Start() {
    MoveOn();
}

void SpawnScatter::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject().CompareTag("Ball")) MoveOn();
}

void SpawnScatter::MoveOn() {
    if (!spawn) return;
    auto& random = engine().random;
    const platform::Vec3 previous = spawn->localPosition();
    const float inner2 = innerRadius * innerRadius, outer2 = outerRadius * outerRadius;
    platform::Vec3 next = previous;
    // A few tries for a place clear of the ball just let in, which has barely moved yet.
    for (int attempt = 0; attempt < 8; ++attempt) {
        float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        float radius = std::sqrt(random.Range(inner2, outer2));
        next = center + platform::Vec3{radius * std::cos(angle), 0, radius * std::sin(angle)};
        if ((next - previous).Length() >= clearance) break;
    }
    spawn->SetLocalPosition(next);
}

}  // namespace game
