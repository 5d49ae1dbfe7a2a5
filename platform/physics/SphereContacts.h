// Contacts of a sphere (every moving body here is a ball) with the drum's wall and with
// boxes, worked out directly. As a triangle mesh the drum cost a tenth of every step in
// tree walks and triangle tests, and Bullet's general convex test for a sphere on a box
// another tenth; here they are a few plane distances (none for a ball well inside the
// drum) and a clamp.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {

// A static wall that keeps spheres inside a sphere of the radius (the drum): smooth, or
// made of flat faces between `rings` circles of latitude and `segments` meridians, as a
// sphere of triangles would be (vertices on the sphere). The faces matter to a drum: on
// a smooth one the first balls dropped in settle at its lowest point, under the middle
// of the pile, and stay there.
class HollowSphereShape : public btCollisionShape {
  public:
    explicit HollowSphereShape(btScalar radius, int rings = 0, int segments = 0);
    btScalar radius() const { return radius_; }
    bool faceted() const { return !faces_.empty(); }
    // No face comes closer to the centre than this.
    btScalar innerRadius() const { return inner_; }

    struct Face {
        btVector3 normal;  // outward, unit
        btScalar offset;   // distance of the face's plane from the centre
    };
    // The faces that a ball at `p` (from the centre) may touch: its own cell and the
    // neighbouring ones (the whole ring at the poles, where the cells meet). A ball of
    // radius 0.35 against a wall of radius 4 is within a few centimetres of the wall only
    // within about 0.1 m of where it touches, less than any cell is wide.
    template <class Visit>
    void ForFacesNear(const btVector3& p, Visit visit) const;

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
    const btVector3& getLocalScaling() const override { return scaling_; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "HollowSphere"; }
    void setMargin(btScalar margin) override { margin_ = margin; }
    btScalar getMargin() const override { return margin_; }

  private:
    btScalar radius_;
    int rings_, segments_;
    std::vector<Face> faces_;  // ring by ring, segment by segment
    btScalar inner_;
    btScalar margin_ = 0;
    btVector3 scaling_{1, 1, 1};
};

template <class Visit>
void HollowSphereShape::ForFacesNear(const btVector3& p, Visit visit) const {
    const btScalar pi = SIMD_PI, length = p.length();
    const btScalar theta =
        length > SIMD_EPSILON ? std::acos(btClamped(p.y() / length, -1.f, 1.f)) : 0;
    btScalar phi = std::atan2(p.z(), p.x());
    if (phi < 0) phi += 2 * pi;
    const int ring = std::clamp(static_cast<int>(theta / pi * rings_), 0, rings_ - 1);
    const int segment = static_cast<int>(phi / (2 * pi) * segments_) % segments_;
    for (int r = std::max(ring - 1, 0); r <= std::min(ring + 1, rings_ - 1); ++r) {
        const bool pole = r == 0 || r == rings_ - 1;
        for (int k = pole ? 0 : -1; k <= (pole ? segments_ - 1 : 1); ++k) {
            const int s = pole ? k : (segment + k + segments_) % segments_;
            visit(faces_[static_cast<size_t>(r * segments_ + s)]);
        }
    }
}

// Teaches a dispatcher the contacts of a sphere inside a hollow sphere and of a sphere on a
// box; other shapes pass through a hollow sphere. The dispatcher keeps pointers to the
// functions, so this object must outlive it.
class SphereContacts {
  public:
    SphereContacts();
    void RegisterWith(btCollisionDispatcher& dispatcher);

  private:
    template <class Algorithm>
    struct Create : btCollisionAlgorithmCreateFunc {
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& info,
                                                       const btCollisionObjectWrapper* a,
                                                       const btCollisionObjectWrapper* b) override;
    };
    struct InsideHollowSphere;
    struct OnBox;
    struct PassThrough;
    Create<InsideHollowSphere> sphereInShell_, shellAroundSphere_;
    Create<OnBox> sphereOnBox_, boxUnderSphere_;
    Create<PassThrough> passThrough_;
};

}  // namespace platform
