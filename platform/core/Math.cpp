#include "platform/core/Math.h"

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
