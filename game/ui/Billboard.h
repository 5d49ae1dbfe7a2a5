// Keeps a flat label facing the way the camera in use faces: the first camera while it
// is shown, the second otherwise, chosen again every frame.
// Hooks: Start, Update.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace game {

// The rotation whose forward axis (+z) is `forward` and whose up axis (+y) is as close
// to `up` as a right angle to `forward` allows.
platform::Quat LookRotation(const platform::Vec3& forward, const platform::Vec3& up);
// An object's world rotation turned to face the same way as `target`.
void FaceLike(platform::Object& object, const platform::Object& target);
// The same, given the target's turn made unit length and the object's parent's turn.
void FaceLike(platform::Object& object, const platform::Quat& facing,
              const platform::Quat& parentRotation);
// A turn made unit length; none for a turn too far from one to be meant.
std::optional<platform::Quat> UnitTurn(const platform::Quat& q);

class Billboard : public platform::Component {
  public:
    LOTTO_COMPONENT(Billboard)
    platform::SceneRef<platform::Object> Target;
    platform::SceneRef<platform::Object> cam1st;
    platform::SceneRef<platform::Object> cam2nd;

    void Start() override { ChooseTarget(); }
    void Update() override;
    void Reflect(platform::Reflector& r) override;

  private:
    void ChooseTarget();
};

}  // namespace game
