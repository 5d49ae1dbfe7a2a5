/*
 * Runs shakes and fades on the game time handed to Update. The other calls only queue, change or
 * drop entries; Update moves the objects, then erases what has ended. Targets are raw pointers, so
 * Forget must come before a target dies. A negative start marks an entry whose clock begins at the
 * next Update.
 */
#include "platform/tween/Tweens.h"

#include <algorithm>

#include "platform/core/Object.h"

namespace platform {

void Tweens::ShakePosition(Object* target, Vec3 strength, float duration) {
    if (!target) return;
    // A shake started while one runs keeps the first origin, so the object comes home.
    for (auto& s : shakes_)
        if (s.target == target) {
            s.strength = strength;
            s.duration = duration;
            // Update restarts the clock, so the new duration is counted in full.
            s.start = -1;
            return;
        }
    shakes_.push_back({target, target->localPosition(), strength, -1, duration});
}

void Tweens::FadeAlpha(Object* target, float to, float duration, float delay) {
    if (!target) return;
    fades_.push_back({target, -1, to, -1, delay, duration});
}

void Tweens::Update(double gameTime) {
    for (auto& s : shakes_) {
        if (s.start < 0) s.start = gameTime;
        double t = s.duration > 0 ? (gameTime - s.start) / s.duration : 1.0;
        if (t >= 1.0) {
            s.target->SetLocalPosition(s.origin);
            continue;
        }
        // Halfway through, a draw of 1.0 on an axis of strength 10 gives an offset of 5.
        float fall = static_cast<float>(1.0 - t);
        Vec3 offset{noise_.Range(-1.0f, 1.0f) * s.strength.x * fall,
                    noise_.Range(-1.0f, 1.0f) * s.strength.y * fall,
                    noise_.Range(-1.0f, 1.0f) * s.strength.z * fall};
        s.target->SetLocalPosition(s.origin + offset);
    }
    std::erase_if(shakes_, [&](const Shake& s) { return gameTime - s.start >= s.duration; });

    for (auto& f : fades_) {
        if (f.start < 0) f.start = gameTime;
        double t = gameTime - f.start - f.delay;
        if (t < 0) continue;
        // Alpha is read only once the delay is over, so the fade begins from whatever the object
        // shows then.
        if (f.from < 0) f.from = f.target->alpha;
        double k = f.duration > 0 ? std::min(1.0, t / f.duration) : 1.0;
        f.target->alpha = static_cast<float>(f.from + (f.to - f.from) * k);
    }
    std::erase_if(fades_, [&](const Fade& f) {
        return f.start >= 0 && gameTime - f.start - f.delay >= f.duration && f.from >= 0;
    });
}

void Tweens::Forget(Object* target) {
    std::erase_if(shakes_, [&](const Shake& s) { return s.target == target; });
    std::erase_if(fades_, [&](const Fade& f) { return f.target == target; });
}

}  // namespace platform
