#include "platform/physics/Physics.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/physics/LeanWorld.h"
#include "platform/physics/SphereContacts.h"

namespace platform {
namespace {

btVector3 ToBt(const Vec3& v) {
    return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quat& q) {
    return {q.x, q.y, q.z, q.w};
}
Quat RotationOf(const btMatrix3x3& m) {
    return Quat::FromAxes(FromBt(m.getColumn(0)), FromBt(m.getColumn(1)), FromBt(m.getColumn(2)));
}

PhysicsMaterial MaterialOf(const btCollisionObject* o) {
    auto* c = static_cast<Collider*>(o->getUserPointer());
    return c && c->material() ? *c->material() : PhysicsMaterial{};
}

// Two touching materials combine by average, as the engine does.
bool CombineMaterials(btManifoldPoint& cp, const btCollisionObjectWrapper* a, int, int,
                      const btCollisionObjectWrapper* b, int, int) {
    PhysicsMaterial ma = MaterialOf(a->getCollisionObject());
    PhysicsMaterial mb = MaterialOf(b->getCollisionObject());
    cp.m_combinedFriction = (ma.friction + mb.friction) * 0.5f;
    cp.m_combinedRestitution = (ma.bounciness + mb.bounciness) * 0.5f;
    return true;
}

bool SimpleShape(const Collider& c) {
    return c.shape == Collider::Shape::Sphere || c.shape == Collider::Shape::Box;
}

// Triggers the engine tests itself and keeps out of Bullet's world.
bool OwnTrigger(const Collider& c) {
    return c.isTrigger && SimpleShape(c);
}

// A body's user index marks a trigger (one Bullet keeps: not of a simple shape).
constexpr int kTriggerFlag = 1;

}  // namespace

struct PhysicsWorld::Impl {
    btDefaultCollisionConfiguration config;
    SphereContacts sphereContacts;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    LeanWorld world{&dispatcher, &broadphase, &solver, &config};
    std::map<Collider*, std::unique_ptr<btCollisionShape>> shapes;
    std::map<Collider*, std::unique_ptr<btCollisionObject>> bodies;
    std::vector<std::pair<btVector3, btVector3>> triggerBounds;  // of triggerList_, per step
};

// ---- Collider ----

Collider* Collider::AddSphere(Object& o, float r) {
    auto* c = o.AddComponent<Collider>();
    c->shape = Shape::Sphere;
    c->radius = r;
    return c;
}

Collider* Collider::AddBox(Object& o, Vec3 half) {
    auto* c = o.AddComponent<Collider>();
    c->shape = Shape::Box;
    c->halfExtents = half;
    return c;
}

Collider* Collider::AddHollowSphere(Object& o, float r, int rings, int segments) {
    auto* c = o.AddComponent<Collider>();
    c->shape = Shape::HollowSphere;
    c->radius = r;
    c->facetRings = rings;
    c->facetSegments = segments;
    return c;
}

void Collider::SetEnabled(bool on) {
    enabled = on;
    engine().physics().MembershipChanged();
}

void Collider::SetMaterial(std::optional<PhysicsMaterial> m) {
    material_ = m;
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponent<Rigidbody>();
}

void Collider::Awake() {
    engine().physics().Register(this);
}
void Collider::OnDestroy() {
    engine().physics().Unregister(this);
}

// ---- Rigidbody ----

void Rigidbody::AddForce(const Vec3& force) {
    // A ball registered at the final check gets the zero force every frame; it changes
    // nothing and leaves the ball asleep on the track, so it costs no step any work.
    if (force == Vec3{}) return;
    pendingForce_ += force;
    engine().physics().NotePending(*this);
}

Vec3 Rigidbody::velocity() const {
    if (pendingVelocity_) return *pendingVelocity_;
    return engine().physics().VelocityOf(*this);
}

void Rigidbody::SetVelocity(const Vec3& v) {
    pendingVelocity_ = v;
    engine().physics().NotePending(*this);
}

bool Rigidbody::IsSleeping() const {
    return collider_ && collider_->body_ && !collider_->body_->isActive();
}

void Rigidbody::OnDestroy() {
    if (std::exchange(pendingListed_, false)) std::erase(engine().physics().pending_, this);
    if (!collider_) return;
    collider_->rigidbody_ = nullptr;
    engine().physics().bodiesStale_ = true;
}

// ---- PhysicsWorld ----

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->world.setGravity(ToBt(gravity));
    gContactAddedCallback = CombineMaterials;
    impl_->sphereContacts.RegisterWith(impl_->dispatcher);
    ApplyEngineSettings(impl_->world);
    // Static colliders moved by game code refresh their bounds when their pose is pushed.
    impl_->world.setForceUpdateAllAabbs(false);
    impl_->broadphase.m_deferedcollide = true;
}

PhysicsWorld::~PhysicsWorld() {
    for (auto& [c, body] : impl_->bodies) {
        if (!body->getBroadphaseHandle()) continue;  // never in Bullet's world
        if (auto* rb = btRigidBody::upcast(body.get()))
            impl_->world.removeRigidBody(rb);
        else
            impl_->world.removeCollisionObject(body.get());
    }
}

void PhysicsWorld::Register(Collider* c) {
    if (c->order_ && ColliderOf(c->order_) == c) return;
    c->order_ = ++nextOrder_;
    byOrder_.push_back(c);
    colliders_.push_back(c);
    c->gameObject().colliders_.push_back(c);
    membershipStale_ = true;
}

PhysicsWorld::PairKey PhysicsWorld::KeyOf(uint64_t a, uint64_t b) {
    return a < b ? a << 32 | b : b << 32 | a;  // orders stay below 2^31
}

size_t PhysicsWorld::OrderSlots() const {
    return byOrder_.size();
}

Collider* PhysicsWorld::ColliderOf(uint64_t order) const {
    if (order < firstOrder_ || order - firstOrder_ >= byOrder_.size()) return nullptr;
    return byOrder_[order - firstOrder_];
}

void PhysicsWorld::Unregister(Collider* c) {
    if (!c->order_ || ColliderOf(c->order_) != c) return;
    byOrder_[c->order_ - firstOrder_] = nullptr;
    const auto live = std::find_if(byOrder_.begin(), byOrder_.end(), [](Collider* k) { return k; });
    firstOrder_ += static_cast<uint64_t>(live - byOrder_.begin());
    byOrder_.erase(byOrder_.begin(), live);
    std::erase(colliders_, c);
    std::erase_if(bodies_, [c](const Body& b) { return b.collider == c; });
    Object& o = c->gameObject();
    std::erase(o.colliders_, c);
    if (o.colliders_.empty() && o.poseListed_) {
        std::erase(written_, &o);
        o.poseListed_ = false;
    }
    std::erase_if(triggerList_, [c](const Trigger& t) { return t.collider == c; });
    auto it = impl_->bodies.find(c);
    if (it != impl_->bodies.end()) {
        if (c->inWorld_ && !OwnTrigger(*c)) {
            if (auto* rb = btRigidBody::upcast(it->second.get()))
                impl_->world.removeRigidBody(rb);
            else
                impl_->world.removeCollisionObject(it->second.get());
        }
        impl_->bodies.erase(it);
    }
    impl_->shapes.erase(c);
    if (auto* rb = c->attachedRigidbody(); rb && rb->collider_ == c) rb->collider_ = nullptr;
}

void PhysicsWorld::Build(Collider* c) {
    std::unique_ptr<btCollisionShape> shape;
    switch (c->shape) {
        case Collider::Shape::Sphere:
            shape = std::make_unique<btSphereShape>(c->radius);
            break;
        case Collider::Shape::Box:
            shape = std::make_unique<btBoxShape>(ToBt(c->halfExtents));
            break;
        case Collider::Shape::HollowSphere:
            shape = std::make_unique<HollowSphereShape>(c->radius, c->facetRings, c->facetSegments);
            break;
    }
    Rigidbody* rb = c->attachedRigidbody();
    std::unique_ptr<btCollisionObject> body;
    if (rb && !c->isTrigger && c->shape != Collider::Shape::HollowSphere) {
        float mass = rb->isKinematic ? 0.0f : rb->mass;
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape.get(), inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        rigid->setDamping(0, 0);  // drag is applied by the engine's own rule
        // Spheres gain nothing from the gyroscopic term, and it is a good part of a step.
        rigid->setFlags(rigid->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
        if (rb->isKinematic)
            rigid->setCollisionFlags(rigid->getCollisionFlags() |
                                     btCollisionObject::CF_KINEMATIC_OBJECT);
        // A body at rest falls asleep, as in the engine (a parked ball, a ball at the end
        // of the rest track), but not one rolling down the track. Anything that moves a
        // body (a pose written by game code, a force, a velocity, a touch of an awake
        // body, a move of a wall it lies on) wakes it, so no ball in the drum sleeps. A
        // sleeping body still costs Bullet a little each step.
        rigid->setSleepingThresholds(kSleepLinearSpeed, kSleepAngularSpeed);
        rb->collider_ = c;
        body = std::move(rigid);
    } else {
        body = std::make_unique<btCollisionObject>();
        body->setCollisionShape(shape.get());
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        body->setCollisionFlags(body->getCollisionFlags() | flags);
        // A static collider never moves by itself: its bounds are refreshed only when game
        // code moves it, and it only meets awake bodies.
        body->setActivationState(ISLAND_SLEEPING);
    }
    body->setCollisionFlags(body->getCollisionFlags() |
                            btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    body->setUserPointer(c);
    body->setUserIndex2(static_cast<int>(c->order_));
    body->setUserIndex(c->isTrigger ? kTriggerFlag : 0);
    c->rigidbody_ = btRigidBody::upcast(body.get()) ? rb : nullptr;
    c->body_ = body.get();
    impl_->shapes[c] = std::move(shape);
    impl_->bodies[c] = std::move(body);
    NotePoseWritten(c->gameObject());
    c->gameObject().rotationWritten_ = true;
}

void PhysicsWorld::SyncMembership(Collider* c) {
    if (!c->body_) Build(c);
    bool wanted = c->gameObject().activeInHierarchy() && c->enabled;
    if (wanted == c->inWorld_) return;
    auto* rb = btRigidBody::upcast(c->body_);
    if (OwnTrigger(*c)) {
        c->inWorld_ = wanted;
        if (wanted) {
            triggerList_.push_back({c, {}, {}});
            PushPose(c, true);
        } else {
            std::erase_if(triggerList_, [c](const Trigger& t) { return t.collider == c; });
        }
        return;
    }
    if (wanted) {
        // The pose first: the broad phase takes the body's bounds from it when it joins,
        // and a sleeping static collider never refreshes them by itself.
        PushPose(c, true);
        if (rb)
            impl_->world.addRigidBody(rb);
        else
            impl_->world.addCollisionObject(
                c->body_, btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    } else {
        if (rb)
            impl_->world.removeRigidBody(rb);
        else
            impl_->world.removeCollisionObject(c->body_);
    }
    c->inWorld_ = wanted;
    bodiesStale_ = true;
}

void PhysicsWorld::NotePoseWritten(Object& o) {
    if (std::exchange(o.poseListed_, true)) return;
    written_.push_back(&o);
}

// In registration order; walls, triggers and hidden balls are left out.
void PhysicsWorld::ListBodies() {
    bodies_.clear();
    for (auto* c : colliders_) {
        auto* body = c->rigidbody_ && c->inWorld_ ? btRigidBody::upcast(c->body_) : nullptr;
        if (body && !body->isStaticOrKinematicObject())
            bodies_.push_back({body, c->rigidbody_, &c->gameObject(), c, c->order_,
                               c->shape == Collider::Shape::Sphere ? c->radius : 0.0f});
    }
    bodiesStale_ = false;
}

void PhysicsWorld::NotePending(Rigidbody& rb) {
    if (std::exchange(rb.pendingListed_, true)) return;
    pending_.push_back(&rb);
}

// A velocity or a non-zero force set by game code wakes the body; a body not in the
// world keeps them until it is.
void PhysicsWorld::ApplyPending() {
    std::erase_if(pending_, [](Rigidbody* rb) {
        Collider* c = rb->collider_;
        auto* body = c && c->inWorld_ ? static_cast<btRigidBody*>(c->body_) : nullptr;
        if (!body || body->isStaticOrKinematicObject()) return false;
        if (rb->pendingVelocity_) {
            body->setLinearVelocity(ToBt(*std::exchange(rb->pendingVelocity_, {})));
            body->activate(true);
        }
        if (rb->pendingForce_ != Vec3{}) {
            body->activate(true);
            body->applyCentralForce(ToBt(std::exchange(rb->pendingForce_, {})));
        }
        rb->pendingListed_ = false;
        return true;
    });
}

void PhysicsWorld::PushPose(Collider* c, bool turned) {
    Object& o = c->gameObject();
    // A move alone keeps the body's own basis (the air stream moves every ball it holds,
    // every step) rather than rebuilding it from the object's quaternion.
    btTransform t = c->body_->getWorldTransform();
    if (turned) t.setRotation(ToBt(o.rotation()));
    t.setOrigin(ToBt(o.position()));
    c->body_->setWorldTransform(t);
    if (auto* rb = btRigidBody::upcast(c->body_)) {
        rb->setInterpolationWorldTransform(t);
        rb->activate(true);
    }
    if (OwnTrigger(*c)) {
        btVector3 min, max;
        c->body_->getCollisionShape()->getAabb(t, min, max);
        for (auto& trigger : triggerList_)
            if (trigger.collider == c) trigger = {c, FromBt(min), FromBt(max)};
        return;
    }
    // An awake body's bounds are refreshed by the step itself; only static ones need it.
    if (c->inWorld_ && !btRigidBody::upcast(c->body_)) {
        impl_->world.updateSingleAabb(c->body_);
        WakeBodiesOn(c->body_);
    }
}

// A ball asleep on the turning part's shelf would stay in the air as the shelf turns away.
void PhysicsWorld::WakeBodiesOn(btCollisionObject* wall) {
    const int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        if (m->getNumContacts() == 0) continue;
        const btCollisionObject* other = m->getBody0() == wall   ? m->getBody1()
                                         : m->getBody1() == wall ? m->getBody0()
                                                                 : nullptr;
        if (other && !other->isActive()) other->activate(true);
    }
}

Vec3 PhysicsWorld::VelocityOf(const Rigidbody& rb) const {
    if (!rb.collider_ || !rb.collider_->body_) return {};
    auto* body = btRigidBody::upcast(rb.collider_->body_);
    return body ? FromBt(body->getLinearVelocity()) : Vec3{};
}

void PhysicsWorld::SetVelocityOf(Rigidbody& rb, const Vec3& v) {
    rb.pendingVelocity_ = v;
    NotePending(rb);
}

void PhysicsWorld::Step(double dt) {
    // No game code runs inside a step, so the lists cannot change under these walks.
    if (std::exchange(membershipStale_, false))
        for (auto* c : colliders_) SyncMembership(c);
    for (Object* o : written_) {
        for (auto* c : o->colliders_)
            if (c->inWorld_) PushPose(c, o->rotationWritten_);
        o->rotationWritten_ = o->poseListed_ = false;
    }
    written_.clear();
    if (bodiesStale_) ListBodies();

    ApplyPending();
    const float step = static_cast<float>(dt);
    for (const Body& b : bodies_) {
        if (!b.body->isActive()) continue;
        const Rigidbody* rb = b.rigidbody;
        btRigidBody* body = b.body;
        // No drag leaves the velocity as it is (the balls in the drum have none): the body
        // is not written.
        const float linear = 1.0f / (1.0f + rb->drag * step);
        if (linear != 1.0f) body->setLinearVelocity(body->getLinearVelocity() * linear);
        const float angular = 1.0f / (1.0f + rb->angularDrag * step);
        if (angular != 1.0f) body->setAngularVelocity(body->getAngularVelocity() * angular);
        const btVector3 fall = rb->useGravity ? ToBt(gravity) : btVector3(0, 0, 0);
        if (body->getGravity() != fall) body->setGravity(fall);
    }

    auto bulletStart = std::chrono::steady_clock::now();
    impl_->world.stepSimulation(step, 0);
    bulletSeconds_ +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - bulletStart).count();

    for (const Body& b : bodies_) {
        if (!b.body->isActive()) continue;
        const btTransform& t = b.body->getWorldTransform();
        b.object->SetPoseFromPhysics(FromBt(t.getOrigin()), RotationOf(t.getBasis()));
    }
    CollectPairs();
}

namespace {

// Whether a sphere overlaps a sphere or a box, from the bodies' current transforms.
bool SphereOverlaps(const btVector3& c, float radius, const Collider& other,
                    const btCollisionObject& otherBody) {
    if (other.shape == Collider::Shape::Sphere) {
        float reach = radius + other.radius;
        return c.distance2(otherBody.getWorldTransform().getOrigin()) <= reach * reach;
    }
    btVector3 local = otherBody.getWorldTransform().invXform(c);
    btVector3 h = ToBt(other.halfExtents);
    btVector3 nearest(btClamped(local.x(), -h.x(), h.x()), btClamped(local.y(), -h.y(), h.y()),
                      btClamped(local.z(), -h.z(), h.z()));
    return local.distance2(nearest) <= radius * radius;
}

}  // namespace

// A trigger's overlap with a simple shape is decided by the shapes themselves: the
// contact points of a sphere deep inside a box come and go from one step to the next,
// which would read as a ball leaving and entering again.
bool PhysicsWorld::Overlapping(Collider* a, Collider* b) const {
    if (a->shape != Collider::Shape::Sphere) std::swap(a, b);
    if (a->shape != Collider::Shape::Sphere) return false;  // box and box: not used
    return SphereOverlaps(a->body_->getWorldTransform().getOrigin(), a->radius, *b, *b->body_);
}

// Every body in the world, awake or asleep (a ball asleep inside a trigger stays inside
// it), against the bounds of each trigger the engine keeps, then against its shape.
void PhysicsWorld::CollectTriggerPairs() {
    if (triggerList_.empty()) return;
    std::vector<std::pair<btVector3, btVector3>>& bounds = impl_->triggerBounds;
    bounds.clear();
    for (const Trigger& t : triggerList_) bounds.emplace_back(ToBt(t.min), ToBt(t.max));
    // The bounds around them all: a body outside them (a ball parked in the pool) meets none.
    btVector3 allMin = bounds[0].first, allMax = bounds[0].second;
    for (const auto& [min, max] : bounds) {
        allMin.setMin(min);
        allMax.setMax(max);
    }
    for (const Body& b : bodies_) {
        btVector3 min, max;
        const btTransform& pose = b.body->getWorldTransform();
        const float r = b.sphereRadius;
        if (r > 0) {  // the balls: no call needed
            min = pose.getOrigin() - btVector3(r, r, r);
            max = pose.getOrigin() + btVector3(r, r, r);
        } else {
            b.body->getCollisionShape()->getAabb(pose, min, max);
        }
        if (!TestAabbAgainstAabb2(allMin, allMax, min, max)) continue;
        for (size_t i = 0; i < bounds.size(); ++i) {
            if (!TestAabbAgainstAabb2(bounds[i].first, bounds[i].second, min, max)) continue;
            Collider* trigger = triggerList_[i].collider;
            if (r > 0 ? SphereOverlaps(pose.getOrigin(), r, *trigger, *trigger->body_)
                      : Overlapping(trigger, b.collider))
                triggers_.push_back(KeyOf(trigger->order_, b.order));
        }
    }
}

void PhysicsWorld::CollectPairs() {
    std::swap(contactsBefore_, contacts_);
    std::swap(triggersBefore_, triggers_);
    contacts_.clear();
    triggers_.clear();
    int manifolds = impl_->dispatcher.getNumManifolds();
    for (int i = 0; i < manifolds; ++i) {
        btPersistentManifold* m = impl_->dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject* first = m->getBody0();
        const btCollisionObject* second = m->getBody1();
        for (int p = 0; p < m->getNumContacts(); ++p)
            if (m->getContactPoint(p).getDistance() <= 0.0f) {
                // The bodies carry their colliders' orders and flags: the colliders
                // themselves stay unread.
                const bool trigger =
                    (first->getUserIndex() | second->getUserIndex()) & kTriggerFlag;
                (trigger ? triggers_ : contacts_)
                    .push_back(KeyOf(static_cast<uint32_t>(first->getUserIndex2()),
                                     static_cast<uint32_t>(second->getUserIndex2())));
                break;
            }
    }
    CollectTriggerPairs();
    for (auto* list : {&contacts_, &triggers_}) {
        std::sort(list->begin(), list->end());
        list->erase(std::unique(list->begin(), list->end()), list->end());
    }
}

void PhysicsWorld::Send(Collider* to, Collider* other, Hook hook) {
    Object& o = to->gameObject();
    if (!o.activeInHierarchy()) return;
    auto& comps = o.components();
    // A ball inside the air stream stays in it every step; most of its components have
    // nothing to do then.
    const bool stay = hook == &Component::OnTriggerStay;
    if (stay && to->stayShift) Shift(*other, *to->stayShift);
    if (stay && o.noTriggerStay_) return;
    bool listened = false;
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (stay && c->noTriggerStay_) continue;
        (c->*hook)(*other);
        listened |= !c->noTriggerStay_;
    }
    if (stay && !listened) o.noTriggerStay_ = true;
}

// A body no game code has moved since the step is moved at once, as the next step would
// push the object's new pose to it: its origin alone, the turn kept, and woken. One moved
// by game code, or with other colliders on its object, takes the move through its object.
void PhysicsWorld::Shift(Collider& c, const Vec3& by) {
    Object& o = c.gameObject();
    const Vec3 to = o.position() + by;
    auto* body = c.rigidbody_ && c.inWorld_ ? btRigidBody::upcast(c.body_) : nullptr;
    if (!body || c.isTrigger || o.poseListed_ || o.colliders_.size() != 1) {
        o.SetPosition(to);
        return;
    }
    btTransform t = body->getWorldTransform();
    t.setOrigin(ToBt(to));
    body->setWorldTransform(t);
    body->setInterpolationWorldTransform(t);
    body->activate(true);
    o.SetPositionMovedByPhysics(to);
}

void PhysicsWorld::Deliver(PairKey pair, Hook hook) {
    Collider* first = ColliderOf(pair >> 32);
    Collider* second = ColliderOf(pair & 0xffffffffu);
    if (!first || !second) return;
    Send(first, second, hook);
    // The first's hooks may have destroyed either; an order is never given again, so one
    // still registered is the same collider.
    if (ColliderOf(pair >> 32) && ColliderOf(pair & 0xffffffffu)) Send(second, first, hook);
}

void PhysicsWorld::DeliverEvents() {
    // Handlers may move, hide or destroy colliders, but only a step changes the lists, and
    // each pair's colliders are looked up again before each hook. The lists are sorted,
    // so one walk along each finds what is new and what has ended.
    auto b = contactsBefore_.begin();
    for (PairKey p : contacts_) {
        while (b != contactsBefore_.end() && *b < p) ++b;
        if (b == contactsBefore_.end() || *b != p) Deliver(p, &Component::OnCollisionEnter);
    }
    b = triggersBefore_.begin();
    for (PairKey p : triggers_) {
        while (b != triggersBefore_.end() && *b < p) ++b;
        const bool fresh = b == triggersBefore_.end() || *b != p;
        Deliver(p, fresh ? &Component::OnTriggerEnter : &Component::OnTriggerStay);
    }
    auto n = triggers_.begin();
    for (PairKey p : triggersBefore_) {
        while (n != triggers_.end() && *n < p) ++n;
        if (n == triggers_.end() || *n != p) Deliver(p, &Component::OnTriggerExit);
    }
}

}  // namespace platform
