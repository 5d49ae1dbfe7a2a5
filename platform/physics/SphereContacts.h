// Contacts of a sphere (every moving body here is a ball) with the drum's wall and with
// boxes, worked out directly. As a triangle mesh the drum cost a tenth of every step in
// tree walks and triangle tests, and Bullet's general convex test for a sphere on a box
// another tenth; each is one distance and a clamp.
#pragma once

#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionShapes/btCollisionShape.h>

namespace platform {

// A static wall that keeps spheres inside a sphere of the radius (the drum).
class HollowSphereShape : public btCollisionShape {
  public:
    explicit HollowSphereShape(btScalar radius);
    btScalar radius() const { return radius_; }

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override { scaling_ = scaling; }
    const btVector3& getLocalScaling() const override { return scaling_; }
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "HollowSphere"; }
    void setMargin(btScalar margin) override { margin_ = margin; }
    btScalar getMargin() const override { return margin_; }

  private:
    btScalar radius_;
    btScalar margin_ = 0;
    btVector3 scaling_{1, 1, 1};
};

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
