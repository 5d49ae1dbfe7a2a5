#include "platform/core/Math.h"

#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0) wrapped += 360.0f;
    // Rounding can leave a value a hair below 360 that reads back as 360.
    if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
    return wrapped;
}
}  // namespace

Quat Quat::AxisAngle(const Vec3& axis, float degrees) {
    Vec3 n = axis.Normalized();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {std::cos(half), n.x * s, n.y * s, n.z * s};
}

// From the matrix's largest diagonal term, for precision; every awake ball is read back
// from physics this way every step.
Quat Quat::FromAxes(const Vec3& x, const Vec3& y, const Vec3& z) {
    const float trace = x.x + y.y + z.z;
    if (trace > 0) {
        const float s = 0.5f / std::sqrt(trace + 1.0f);
        return {0.25f / s, (y.z - z.y) * s, (z.x - x.z) * s, (x.y - y.x) * s};
    }
    if (x.x > y.y && x.x > z.z) {
        const float s = 2.0f * std::sqrt(1.0f + x.x - y.y - z.z);
        return {(y.z - z.y) / s, 0.25f * s, (x.y + y.x) / s, (x.z + z.x) / s};
    }
    if (y.y > z.z) {
        const float s = 2.0f * std::sqrt(1.0f + y.y - x.x - z.z);
        return {(z.x - x.z) / s, (x.y + y.x) / s, 0.25f * s, (y.z + z.y) / s};
    }
    const float s = 2.0f * std::sqrt(1.0f + z.z - x.x - y.y);
    return {(x.y - y.x) / s, (x.z + z.x) / s, (y.z + z.y) / s, 0.25f * s};
}

Quat Quat::FromEuler(const Vec3& degrees) {
    return AxisAngle({0, 0, 1}, degrees.z) * AxisAngle({0, 1, 0}, degrees.y) *
           AxisAngle({1, 0, 0}, degrees.x);
}

Vec3 Quat::ToEuler() const {
    // Rotation matrix entries of R = Rz * Ry * Rx.
    float r00 = 1 - 2 * (y * y + z * z);
    float r10 = 2 * (x * y + w * z);
    float r20 = 2 * (x * z - w * y);
    float r21 = 2 * (y * z + w * x);
    float r22 = 1 - 2 * (x * x + y * y);
    float sinPitch = std::fmax(-1.0f, std::fmin(1.0f, -r20));
    float pitch = std::asin(sinPitch);
    float roll, yaw;
    if (std::fabs(sinPitch) > 0.9999f) {
        // Gimbal lock: fold the whole turn into z.
        float r01 = 2 * (x * y - w * z);
        float r11 = 1 - 2 * (x * x + z * z);
        roll = 0;
        yaw = std::atan2(-r01, r11);
    } else {
        roll = std::atan2(r21, r22);
        yaw = std::atan2(r10, r00);
    }
    return {Wrap360(roll / kDegToRad), Wrap360(pitch / kDegToRad), Wrap360(yaw / kDegToRad)};
}

}  // namespace platform
