// Rigid-body physics on Bullet: colliders (sphere, box, hollow sphere), rigid bodies
// with the engine's linear drag and one-step forces, trigger volumes, physics materials,
// and contact and trigger events delivered to components on the main thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class btCollisionObject;
class btCollisionShape;
class btRigidBody;

namespace platform {

struct PhysicsMaterial {
    float bounciness = 0.0f;
    float friction = 0.6f;
};

class Rigidbody;

class Collider : public Component {
  public:
    LOTTO_COMPONENT(Collider)
    enum class Shape { Sphere, Box, HollowSphere };

    static Collider* AddSphere(Object& o, float radius);
    static Collider* AddBox(Object& o, Vec3 halfExtents);
    // A static wall that keeps spheres inside a sphere of the radius (the drum), smooth or
    // made of flat faces between `rings` circles of latitude and `segments` meridians;
    // other shapes pass through it.
    static Collider* AddHollowSphere(Object& o, float radius, int rings = 0, int segments = 0);

    Shape shape = Shape::Sphere;
    float radius = 0.5f;
    Vec3 halfExtents{0.5f, 0.5f, 0.5f};
    int facetRings = 0, facetSegments = 0;
    bool isTrigger = false;
    // A trigger that moves every body staying in it by this much each physics step (an air
    // stream): the world moves them itself, at the point of the walk where it would deliver
    // the stay, without a handler call for each body.
    std::optional<Vec3> stayShift;
    // A collider takes part while its object is shown and it is enabled; turn it on or
    // off with this rather than `enabled` alone, so the world notices.
    void SetEnabled(bool on);

    // The collider's material; none restores the default (friction 0.6, no bounce).
    void SetMaterial(std::optional<PhysicsMaterial> m);
    const std::optional<PhysicsMaterial>& material() const { return material_; }
    Rigidbody* attachedRigidbody() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;
    std::optional<PhysicsMaterial> material_;
    btCollisionObject* body_ = nullptr;  // owned by the world
    uint64_t order_ = 0;                 // registration order in the world
    Rigidbody* rigidbody_ = nullptr;     // the dynamic body it belongs to, once built
    bool inWorld_ = false;
};

class Rigidbody : public Component {
  public:
    LOTTO_COMPONENT(Rigidbody)
    float mass = 1.0f;
    float drag = 0.0f;  // linear: each step v *= 1 / (1 + drag * 0.02)
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;

    // A force over one physics step: velocity changes by force / mass * step.
    void AddForce(const Vec3& force);
    Vec3 velocity() const;
    void SetVelocity(const Vec3& v);
    bool IsSleeping() const;
    void OnDestroy() override;
    void Reflect(Reflector& r) override {
        LOTTO_FIELD(r, drag);
        LOTTO_FIELD(r, mass);
    }

  private:
    friend class PhysicsWorld;
    Collider* collider_ = nullptr;
    Vec3 pendingForce_{};
    std::optional<Vec3> pendingVelocity_;
    bool pendingListed_ = false;
};

class PhysicsWorld {
  public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Vec3 gravity{0, -9.81f, 0};

    void Register(Collider* c);
    void Unregister(Collider* c);
    // An object was shown or hidden, or a collider turned on or off: which colliders are
    // in the world is looked at again before the next step.
    void MembershipChanged() { membershipStale_ = true; }
    // Game code moved an object with colliders: its bodies follow before the next step.
    void NotePoseWritten(Object& o);
    // Pushes poses written by game code, applies drag and forces, steps, reads poses back.
    void Step(double dt);
    // Trigger enter/stay/exit and contact events of the last step.
    void DeliverEvents();
    size_t BodyCount() const { return colliders_.size(); }
    // The slots of the registry by order, the gone ones among them included.
    size_t OrderSlots() const;
    // Wall time spent inside Bullet's own step, so far: what the benchmarks set beside
    // the whole frame to show the game's own share.
    double bulletSeconds() const { return bulletSeconds_; }

    Vec3 VelocityOf(const Rigidbody& rb) const;
    void SetVelocityOf(Rigidbody& rb, const Vec3& v);

  private:
    friend class Rigidbody;
    struct Impl;
    void Build(Collider* c);
    void SyncMembership(Collider* c);
    void ListBodies();
    void NotePending(Rigidbody& rb);
    void ApplyPending();
    void PushPose(Collider* c, bool turned);
    void WakeBodiesOn(btCollisionObject* wall);
    void CollectPairs();
    void CollectTriggerPairs();
    bool Overlapping(Collider* a, Collider* b) const;
    std::unique_ptr<Impl> impl_;
    std::vector<Collider*> colliders_;
    // The dynamic bodies in the world, with what the steps read of them at hand: the
    // walks over them mostly find bodies asleep and go no further.
    struct Body {
        btRigidBody* body;
        Rigidbody* rigidbody;
        Object* object;
        Collider* collider;
        // What the trigger test reads of the collider, kept here so that it stays unread.
        uint64_t order;
        float sphereRadius;  // 0: not a sphere
    };
    std::vector<Body> bodies_;
    // Triggers of simple shapes in the world, with their bounds: the engine tests them
    // against the bodies itself, outside Bullet, which only ever found their pairs to
    // hand them back (the air stream holds every ball of the drum).
    struct Trigger {
        Collider* collider;
        Vec3 min, max;
    };
    std::vector<Trigger> triggerList_;
    std::vector<Rigidbody*> pending_;  // velocities and forces set by game code
    bool bodiesStale_ = false;
    bool membershipStale_ = false;
    std::vector<Object*> written_;  // objects with colliders moved since the last step
    // A pair is named by its colliders' registration orders, lower first, not by their
    // addresses, so events come in the same order in every run and in every process; a
    // collider gone from the world leaves an order that names nobody.
    using PairKey = uint64_t;
    static PairKey KeyOf(uint64_t a, uint64_t b);
    Collider* ColliderOf(uint64_t order) const;
    // The collider registered n-th while it is registered, at n - firstOrder_: events look
    // their colliders up here before every hook, as a hook may destroy colliders. Orders are
    // never reused (a pair of the last step must not name a new collider), but the run of
    // gone ones at the front is dropped, so scene after scene the list does not grow. A
    // plain array: the delivery looks up both colliders of every pair, twice.
    std::vector<Collider*> byOrder_;
    uint64_t firstOrder_ = 1;
    using Hook = void (Component::*)(Collider&);
    static void Send(Collider* to, Collider* other, Hook hook);
    static void Shift(Collider& c, const Vec3& by);
    void Deliver(PairKey pair, Hook hook);
    // Touching pairs of this step and the last one, sorted, without repeats: those of two
    // solid colliders, and those with a trigger.
    std::vector<PairKey> contacts_, contactsBefore_, triggers_, triggersBefore_;
    uint64_t nextOrder_ = 0;
    double bulletSeconds_ = 0;
};

}  // namespace platform
