#include "game/ui/BillboardBall.h"

#include "game/ui/Billboard.h"
#include "platform/core/Engine.h"

namespace game {

void BillboardBall::Start() {
    Target = engine().Find("ViewPointPlay");
}

void BillboardBall::Update() {
    // Every ball's label, every frame: in a game nobody sees, the turn is only work.
    if (!Target || !engine().framesDrawn) return;
    const platform::Object* parent = gameObject().parent();
    const platform::Quat target = Target->rotation();
    const platform::Quat holder = parent ? parent->rotation() : platform::Quat{};
    if (target == facedTarget_ && holder == facedParent_) return;
    if (target != facedTarget_) facing_ = UnitTurn(target);
    if (facing_) FaceLike(gameObject(), *facing_, holder);
    facedTarget_ = target;
    facedParent_ = holder;
}

void BillboardBall::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, Target);
}

}  // namespace game
