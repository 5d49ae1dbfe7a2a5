// Small vector and rotation types shared by the scene, physics and drawing.
// Euler angles are degrees, applied about x, then y, then z (R = Rz * Ry * Rx),
// and read back in [0, 360) for each axis.
#pragma once

#include <cmath>

namespace platform {

struct Vec3 {
    float x = 0, y = 0, z = 0;

    Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    Vec3& operator+=(const Vec3& o) { return *this = *this + o; }
    bool operator==(const Vec3& o) const = default;
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    Vec3 Normalized() const {
        float len = Length();
        return len > 1e-6f ? *this * (1.0f / len) : Vec3{};
    }
    static float Dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static Vec3 Cross(const Vec3& a, const Vec3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
};

struct Quat {
    float w = 1, x = 0, y = 0, z = 0;
    bool operator==(const Quat& o) const = default;

    Quat operator*(const Quat& o) const {
        return {w * o.w - x * o.x - y * o.y - z * o.z, w * o.x + x * o.w + y * o.z - z * o.y,
                w * o.y - x * o.z + y * o.w + z * o.x, w * o.z + x * o.y - y * o.x + z * o.w};
    }
    Quat Inverse() const { return {w, -x, -y, -z}; }  // unit quaternions only
    Vec3 Rotate(const Vec3& v) const {
        Vec3 u{x, y, z};
        Vec3 t = Vec3::Cross(u, v) * 2.0f;
        return v + t * w + Vec3::Cross(u, t);
    }
    static Quat AxisAngle(const Vec3& axis, float degrees);
    // The turn of the rotation matrix with columns x, y and z (unit and at right angles).
    static Quat FromAxes(const Vec3& x, const Vec3& y, const Vec3& z);
    static Quat FromEuler(const Vec3& degrees);
    Vec3 ToEuler() const;  // each angle in [0, 360)
};

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color& o) const = default;
};

}  // namespace platform
