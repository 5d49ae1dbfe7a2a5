#include "game/ui/Billboard.h"

#include <cmath>

namespace game {

using platform::Quat;
using platform::Vec3;

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    Vec3 z = forward.Normalized();
    if (z.Length() < 0.5f) return Quat{};
    Vec3 x = Vec3::Cross(up, z).Normalized();
    if (x.Length() < 0.5f) {
        // `up` runs along `forward`: any right angle will do.
        x = Vec3::Cross(std::fabs(z.y) < 0.9f ? Vec3{0, 1, 0} : Vec3{1, 0, 0}, z).Normalized();
    }
    return Quat::FromAxes(x, Vec3::Cross(z, x), z);
}

std::optional<Quat> UnitTurn(const Quat& q) {
    float norm = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (norm < 0.5f) return std::nullopt;
    return Quat{q.w / norm, q.x / norm, q.y / norm, q.z / norm};
}

void FaceLike(platform::Object& object, const platform::Object& target) {
    // The look rotation of a rotation's own forward and up axes is that rotation: copying
    // it is the same turn without rebuilding it from the axes, for every ball every frame.
    const std::optional<Quat> facing = UnitTurn(target.rotation());
    if (!facing) return;
    const platform::Object* parent = object.parent();
    FaceLike(object, *facing, parent ? parent->rotation() : Quat{});
}

void FaceLike(platform::Object& object, const Quat& facing, const Quat& parentRotation) {
    // Compared and set in the parent's frame: the label's own world pose is not needed.
    Quat local = parentRotation.Inverse() * facing;
    // A label on a ball at rest already faces the camera: leave its pose alone.
    Quat now = object.localRotation();
    float dot = now.w * local.w + now.x * local.x + now.y * local.y + now.z * local.z;
    if (std::fabs(dot) > 1.0f - 1e-7f) return;
    object.SetLocalRotation(local);
}

void Billboard::ChooseTarget() {
    Target = cam1st && cam1st->activeSelf() ? cam1st : cam2nd;
}

void Billboard::Update() {
    ChooseTarget();
    if (Target) FaceLike(gameObject(), *Target);
}

void Billboard::Reflect(platform::Reflector& r) {
    LOTTO_FIELD(r, Target);
    LOTTO_FIELD(r, cam1st);
    LOTTO_FIELD(r, cam2nd);
}

}  // namespace game
