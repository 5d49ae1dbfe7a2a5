#include "game/ui/BillboardBall.h"

#include "game/ui/Billboard.h"
#include "platform/core/Engine.h"

namespace game {

void BillboardBall::Start() {
    Target = engine().Find("ViewPointPlay");
}

void BillboardBall::Update() {
    if (Target && engine().IsLive(Target)) FaceLike(gameObject(), *Target);
}

void BillboardBall::Reflect(platform::Reflector& r) {
    r.Field("Target", Target);
}

}  // namespace game
