// Column-major 4x4 matrices for the 3D scene (the layout OpenGL reads).
#pragma once

#include <array>

#include "platform/core/Math.h"

namespace platform {

struct Mat4 {
    std::array<float, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float& at(int row, int col) { return m[static_cast<size_t>(col * 4 + row)]; }
    float at(int row, int col) const { return m[static_cast<size_t>(col * 4 + row)]; }
    Mat4 operator*(const Mat4& o) const;
    Vec3 TransformPoint(const Vec3& p) const;  // with the perspective divide

    static Mat4 Perspective(float fovYDegrees, float aspect, float zNear, float zFar);
    static Mat4 LookAt(const Vec3& eye, const Vec3& target, const Vec3& up);
    // Translation * rotation * scale.
    static Mat4 Model(const Vec3& position, const Quat& rotation, const Vec3& scale);
};

}  // namespace platform
