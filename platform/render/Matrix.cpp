/*
 * Builds the projection, view and model matrices and combines or applies them, all through row and
 * column access. Vectors are columns on the right, so in a product the rightmost matrix acts
 * first. Points come out of TransformPoint already divided by w.
 */
#include "platform/render/Matrix.h"

#include <cmath>
#include <numbers>

namespace platform {

Mat4 Mat4::operator*(const Mat4& o) const {
    Mat4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * o.at(k, col);
            r.at(row, col) = sum;
        }
    return r;
}

Vec3 Mat4::TransformPoint(const Vec3& p) const {
    float x = at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3);
    float y = at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3);
    float z = at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3);
    float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
    // Keeps the divide finite for a point in the eye's plane, though a tiny negative w also turns
    // positive here.
    if (std::fabs(w) < 1e-9f) w = 1e-9f;
    return {x / w, y / w, z / w};
}

Mat4 Mat4::Perspective(float fovYDegrees, float aspect, float zNear, float zFar) {
    // Dividing by 360 halves the angle while converting it to radians: 90 degrees gives tan(45
    // degrees), so f is 1.
    float f = 1.0f / std::tan(fovYDegrees * std::numbers::pi_v<float> / 360.0f);
    Mat4 r;
    // A new matrix is the identity, so its last 1 must go or it would be added to w.
    r.m.fill(0);
    r.at(0, 0) = f / aspect;
    r.at(1, 1) = f;
    // Depth runs from -1 at zNear to 1 at zFar, for a camera looking down negative z.
    r.at(2, 2) = (zFar + zNear) / (zNear - zFar);
    r.at(2, 3) = 2 * zFar * zNear / (zNear - zFar);
    r.at(3, 2) = -1;
    return r;
}

Mat4 Mat4::LookAt(const Vec3& eye, const Vec3& target, const Vec3& up) {
    Vec3 f = (target - eye).Normalized();
    Vec3 s = Vec3::Cross(f, up).Normalized();
    if (s.Length() < 1e-6f) s = {1, 0, 0};  // looking straight up or down
    Vec3 u = Vec3::Cross(s, f);
    Mat4 r;
    r.at(0, 0) = s.x, r.at(0, 1) = s.y, r.at(0, 2) = s.z;
    r.at(1, 0) = u.x, r.at(1, 1) = u.y, r.at(1, 2) = u.z;
    r.at(2, 0) = -f.x, r.at(2, 1) = -f.y, r.at(2, 2) = -f.z;
    r.at(0, 3) = -Vec3::Dot(s, eye);
    r.at(1, 3) = -Vec3::Dot(u, eye);
    r.at(2, 3) = Vec3::Dot(f, eye);
    return r;
}

// The columns are the object's rotated axes, each stretched by its own scale, followed by the
// position.
Mat4 Mat4::Model(const Vec3& position, const Quat& q, const Vec3& scale) {
    Vec3 ax = q.Rotate({1, 0, 0}) * scale.x;
    Vec3 ay = q.Rotate({0, 1, 0}) * scale.y;
    Vec3 az = q.Rotate({0, 0, 1}) * scale.z;
    Mat4 r;
    r.at(0, 0) = ax.x, r.at(1, 0) = ax.y, r.at(2, 0) = ax.z;
    r.at(0, 1) = ay.x, r.at(1, 1) = ay.y, r.at(2, 1) = ay.z;
    r.at(0, 2) = az.x, r.at(1, 2) = az.y, r.at(2, 2) = az.z;
    r.at(0, 3) = position.x, r.at(1, 3) = position.y, r.at(2, 3) = position.z;
    return r;
}

}  // namespace platform
