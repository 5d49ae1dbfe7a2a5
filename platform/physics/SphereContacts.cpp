#include "platform/physics/SphereContacts.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btEmptyCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

#include <new>

namespace platform {

// Builds one plane per cell of the latitude and longitude grid, ring 0 at +y. Fewer than 2 rings
// or 3 segments leaves faces_ empty, which is what makes the shape smooth, with inner_ equal to
// the radius.
HollowSphereShape::HollowSphereShape(btScalar radius, int rings, int segments)
    : radius_(radius), rings_(rings), segments_(segments), inner_(radius) {
    // HollowSphereWall casts any shape registered under this type to HollowSphereShape, so no
    // other shape in the same world may use it.
    m_shapeType = CUSTOM_CONCAVE_SHAPE_TYPE;
    if (rings < 2 || segments < 3) return;
    auto vertex = [&](int ring, int segment) {
        btScalar theta = SIMD_PI * static_cast<btScalar>(ring) / static_cast<btScalar>(rings);
        btScalar phi =
            2 * SIMD_PI * static_cast<btScalar>(segment) / static_cast<btScalar>(segments);
        return btVector3(radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                         radius * std::sin(theta) * std::sin(phi));
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            // A cell's four corners lie in one plane (two at the poles, where it is a
            // triangle); its diagonals span it.
            btVector3 a = vertex(r, s), b = vertex(r + 1, s), c = vertex(r + 1, s + 1),
                      d = vertex(r, s + 1);
            btVector3 n = (c - a).cross(d - b).normalized();
            // The cross product's sign depends on the corner order, so the normal is turned to
            // point away from the centre; gaps and offsets rely on that.
            if (n.dot(a + b + c + d) < 0) n = -n;
            // The corner used is never a pole: in ring 0 a is the pole, so b serves, and in the
            // last ring a is still off it. With radius 4, 2 rings and 4 segments, each plane lies
            // 4 / sqrt(3), about 2.31, from the centre, and inner_ ends up there too.
            faces_.push_back({n, n.dot(r == 0 ? b : a)});
            inner_ = std::min(inner_, faces_.back().offset);
        }
}

void HollowSphereShape::getAabb(const btTransform& t, btVector3& aabbMin,
                                btVector3& aabbMax) const {
    btVector3 reach(radius_ + margin_, radius_ + margin_, radius_ + margin_);
    aabbMin = t.getOrigin() - reach;
    aabbMax = t.getOrigin() + reach;
}

namespace {

// Where a sphere meets a wall: the wall's surface point nearest the sphere's centre, the
// wall's normal there (towards the sphere) and the gap between the two surfaces
// (negative while the sphere presses into the wall).
struct WallContact {
    btVector3 point, normal;
    btScalar gap;
};

// One contact point per pair, kept in a persistent manifold so a ball lying on a wall
// keeps its impulse from step to step. `Wall` finds the contact from the sphere's centre
// and radius and the wall's body.
template <class Wall>
class SphereAlgorithm : public btActivatingCollisionAlgorithm {
  public:
    // Uses the manifold Bullet passes in, if there is one, and otherwise takes a new one from the
    // dispatcher. Only the latter is owned: the destructor releases it, and getAllContactManifolds
    // reports it.
    SphereAlgorithm(const btCollisionAlgorithmConstructionInfo& info,
                    const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b,
                    bool wallFirst)
        : btActivatingCollisionAlgorithm(info, a, b), wallFirst_(wallFirst) {
        manifold_ = info.m_manifold;
        if (!manifold_) {
            manifold_ =
                m_dispatcher->getNewManifold(a->getCollisionObject(), b->getCollisionObject());
            ownManifold_ = true;
        }
    }
    ~SphereAlgorithm() override {
        if (ownManifold_ && manifold_) m_dispatcher->releaseManifold(manifold_);
    }

    void processCollision(const btCollisionObjectWrapper* body0,
                          const btCollisionObjectWrapper* body1, const btDispatcherInfo&,
                          btManifoldResult* out) override {
        const btCollisionObjectWrapper* wall = wallFirst_ ? body0 : body1;
        const btCollisionObjectWrapper* ball = wallFirst_ ? body1 : body0;
        const btVector3& centre = ball->getWorldTransform().getOrigin();
        const btScalar r =
            static_cast<const btSphereShape*>(ball->getCollisionShape())->getRadius();
        // Must come before any addContactPoint, which stores its points in this manifold.
        out->setPersistentManifold(manifold_);
        const btScalar reach = manifold_->getContactBreakingThreshold();
        // The callback may run several times or not at all: a ball in the corner between faces
        // touches more than one plane.
        Wall::Contacts(centre, r, *wall, reach, [&](const WallContact& c) {
            if (c.gap > reach) return;
            // Bullet's convention: the normal lies on the second body and points to the first.
            if (wallFirst_)
                out->addContactPoint(-c.normal, centre - c.normal * r, c.gap);
            else
                out->addContactPoint(c.normal, c.point, c.gap);
        });
        // Updates the stored points to the bodies' present positions and drops those that have
        // drifted apart. A borrowed manifold is left for its owner to refresh.
        if (ownManifold_) out->refreshContactPoints();
    }

    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&,
                                   btManifoldResult*) override {
        return 1;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold_ && ownManifold_) manifolds.push_back(manifold_);
    }

  private:
    btPersistentManifold* manifold_ = nullptr;
    bool ownManifold_ = false;
    bool wallFirst_;
};

struct HollowSphereWall {
    template <class Add>
    static void Contacts(const btVector3& centre, btScalar r, const btCollisionObjectWrapper& shell,
                         btScalar reach, Add add) {
        const auto* shape = static_cast<const HollowSphereShape*>(shell.getCollisionShape());
        const btTransform& t = shell.getWorldTransform();
        const btVector3 p = t.invXform(centre);
        const btScalar distance = p.length();
        // A ball wholly outside touches nothing. Bullet keeps a pair whose bounds no longer
        // overlap for a few steps, and a ball taken out of the drum by game code (the catch
        // puts it on the turning part) would read as pressed metres deep into the wall and
        // be thrown back through the housing into the drum.
        if (distance - r > shape->radius()) return;
        if (!shape->faceted()) {
            const btVector3 n = distance > SIMD_EPSILON ? p / distance : btVector3(0, -1, 0);
            add(WallContact{t * (n * shape->radius()), t.getBasis() * -n,
                            shape->radius() - distance - r});
            return;
        }
        // Most balls are nowhere near a face.
        if (distance + r + reach < shape->innerRadius()) return;
        shape->ForFacesNear(p, [&](const HollowSphereShape::Face& f) {
            const btScalar gap = f.offset - f.normal.dot(p) - r;
            if (gap > reach) return;
            add(WallContact{t * (p + f.normal * (f.offset - f.normal.dot(p))),
                            t.getBasis() * -f.normal, gap});
        });
    }
};

struct BoxWall {
    template <class Add>
    static void Contacts(const btVector3& centre, btScalar r, const btCollisionObjectWrapper& box,
                         btScalar, Add add) {
        // The distance is not checked here; processCollision drops the contact if its gap exceeds
        // the threshold.
        add(Contact(centre, r, box));
    }
    static WallContact Contact(const btVector3& centre, btScalar r,
                               const btCollisionObjectWrapper& box) {
        const btTransform& t = box.getWorldTransform();
        const btVector3 h =
            static_cast<const btBoxShape*>(box.getCollisionShape())->getHalfExtentsWithMargin();
        const btVector3 p = t.invXform(centre);
        // Clamping the centre to the box gives the nearest point of the box. For half extents of
        // 1, centre (0, 1.3, 0) gives (0, 1, 0); a ball of radius 0.35 then has a gap of 0.3 -
        // 0.35 = -0.05.
        const btVector3 nearest(btClamped(p.x(), -h.x(), h.x()), btClamped(p.y(), -h.y(), h.y()),
                                btClamped(p.z(), -h.z(), h.z()));
        btVector3 away = p - nearest;
        const btScalar distance = away.length();
        // A centre inside or on the box clamps to itself, which leaves no direction to normalize,
        // so those cases go on to the face search below.
        if (distance > SIMD_EPSILON) {
            return {t * nearest, t.getBasis() * (away / distance), distance - r};
        }
        // The centre is inside the box: out through the nearest face.
        int axis = 0;
        btScalar depth = h.x() - btFabs(p.x());
        for (int i = 1; i < 3; ++i)
            if (h[i] - btFabs(p[i]) < depth) {
                depth = h[i] - btFabs(p[i]);
                axis = i;
            }
        btVector3 n(0, 0, 0);
        n[axis] = p[axis] < 0 ? -1 : 1;
        btVector3 face = p;
        face[axis] = n[axis] * h[axis];
        // The ball must travel the depth to the face and then its own radius to be clear. With
        // half extents of 1, centre (0.9, 0, 0) and radius 0.35, it leaves through +x with a gap
        // of -0.1 - 0.35 = -0.45.
        return {t * face, t.getBasis() * n, -depth - r};
    }
};

}  // namespace

struct SphereContacts::InsideHollowSphere : SphereAlgorithm<HollowSphereWall> {
    using SphereAlgorithm::SphereAlgorithm;
};
struct SphereContacts::OnBox : SphereAlgorithm<BoxWall> {
    using SphereAlgorithm::SphereAlgorithm;
};
// Produces no contacts. The unused constructor parameters match SphereAlgorithm's, so Create can
// build all three algorithms the same way.
struct SphereContacts::PassThrough : btEmptyAlgorithm {
    PassThrough(const btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper*,
                const btCollisionObjectWrapper*, bool)
        : btEmptyAlgorithm(info) {}
};

template <class Algorithm>
btCollisionAlgorithm* SphereContacts::Create<Algorithm>::CreateCollisionAlgorithm(
    btCollisionAlgorithmConstructionInfo& info, const btCollisionObjectWrapper* a,
    const btCollisionObjectWrapper* b) {
    void* memory = info.m_dispatcher1->allocateCollisionAlgorithm(sizeof(Algorithm));
    // Placement new, because the memory belongs to the dispatcher, which also takes it back.
    // m_swapped arrives as wallFirst.
    return new (memory) Algorithm(info, a, b, m_swapped);
}

SphereContacts::SphereContacts() {
    // These two are registered for pairs with the wall as first body; the other functions keep
    // Bullet's default of false.
    shellAroundSphere_.m_swapped = true;
    boxUnderSphere_.m_swapped = true;
}

void SphereContacts::RegisterWith(btCollisionDispatcher& dispatcher) {
    constexpr int shell = CUSTOM_CONCAVE_SHAPE_TYPE;
    // Order matters: this loop covers every pairing with the shell, spheres included, and the
    // registrations after it overwrite the sphere entries. Run last, it would let balls fall
    // through the drum.
    for (int type = 0; type < MAX_BROADPHASE_COLLISION_TYPES; ++type) {
        dispatcher.registerCollisionCreateFunc(type, shell, &passThrough_);
        dispatcher.registerCollisionCreateFunc(shell, type, &passThrough_);
    }
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, shell, &sphereInShell_);
    dispatcher.registerCollisionCreateFunc(shell, SPHERE_SHAPE_PROXYTYPE, &shellAroundSphere_);
    dispatcher.registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE,
                                           &sphereOnBox_);
    dispatcher.registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE,
                                           &boxUnderSphere_);
}

}  // namespace platform
