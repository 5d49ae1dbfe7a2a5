// Value tweens on game time: shake an object's position, fade its alpha.
#pragma once

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"

namespace platform {

class Object;

class Tweens {
  public:
    // Shakes the object around its current position with the given strength per axis,
    // dying away over `duration`, then puts it back where it was.
    void ShakePosition(Object* target, Vec3 strength, float duration);
    // Fades the object's alpha to `to` over `duration`, starting after `delay`.
    void FadeAlpha(Object* target, float to, float duration, float delay);
    void Update(double gameTime);
    void Forget(Object* target);  // the object is being destroyed
    size_t Running() const { return shakes_.size() + fades_.size(); }

  private:
    struct Shake {
        Object* target;
        Vec3 origin, strength;
        double start = -1, duration;
    };
    struct Fade {
        Object* target;
        float from = -1, to;
        double start = -1, delay, duration;
    };
    std::vector<Shake> shakes_;
    std::vector<Fade> fades_;
    Random noise_{12345};  // its own generator: a shake must not steer the game's draws
};

}  // namespace platform
