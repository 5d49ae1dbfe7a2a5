#include "game/ui/BillboardBall.h"

#include "game/ui/Billboard.h"
#include "platform/core/Engine.h"

namespace game {

void BillboardBall::Start() {
    Target = engine().Find("ViewPointPlay");
}

void BillboardBall::Update() {
    if (!TargetLive()) return;
    const platform::Object* parent = gameObject().parent();
    const platform::Quat target = Target->rotation();
    const platform::Quat holder = parent ? parent->rotation() : platform::Quat{};
    if (target == facedTarget_ && holder == facedParent_) return;
    if (target != facedTarget_) facing_ = UnitTurn(target);
    if (facing_) FaceLike(gameObject(), *facing_, holder);
    facedTarget_ = target;
    facedParent_ = holder;
}

// Every ball asks every frame; the answer changes only when an object is destroyed.
bool BillboardBall::TargetLive() {
    if (!Target) return false;
    const uint64_t destroyed = engine().destroyedCount();
    if (Target == checkedTarget_ && destroyed == checkedAt_) return true;
    if (!engine().IsLive(Target)) return false;
    checkedTarget_ = Target;
    checkedAt_ = destroyed;
    return true;
}

void BillboardBall::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, Target);
}

}  // namespace game
