/*
 * Keeps a scene object's active flag and poses in step with its place in the hierarchy. The local
 * pose is what is stored; under a parent, the world pose is worked out from it and cached. Pose
 * writes by game code go through MarkPoseWritten, which clears caches down the tree and tells
 * physics about objects with colliders.
 */
#include "platform/core/Object.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"

namespace platform {
namespace {

// Most parents do not turn (the drum, the machine): their children's poses then need
// no rotating, and skipping it gives the same values.
bool Unturned(const Quat& q) {
    return q.w == 1 && q.x == 0 && q.y == 0 && q.z == 0;
}

// An offset or a turn in the parent's frame, seen in the world's, and back.
Vec3 ToWorld(const Quat& parent, const Vec3& v) {
    return Unturned(parent) ? v : parent.Rotate(v);
}
Quat ToWorld(const Quat& parent, const Quat& q) {
    return Unturned(parent) ? q : parent * q;
}
Vec3 ToParent(const Quat& parent, const Vec3& v) {
    return Unturned(parent) ? v : parent.Inverse().Rotate(v);
}
Quat ToParent(const Quat& parent, const Quat& q) {
    return Unturned(parent) ? q : parent.Inverse() * q;
}

}  // namespace

Object::Object(Engine& engine, std::string name) : engine_(engine), name_(std::move(name)) {}

Object::~Object() = default;

void Object::RefreshActive() {
    activeInHierarchy_ = activeSelf_ && !destroyed_ && (!parent_ || parent_->activeInHierarchy_);
    for (auto* child : children_) child->RefreshActive();
}

void Object::SetActive(bool active) {
    if (activeSelf_ == active || destroyed_) return;
    bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    RefreshActive();
    PropagateActive(wasActive);
}

// Tells the engine only of a real change: under an inactive parent, SetActive(true) sets
// activeSelf_ but the hierarchy flag stays false, so neither call is made.
void Object::PropagateActive(bool wasActive) {
    bool nowActive = activeInHierarchy();
    if (nowActive && !wasActive) engine_.OnObjectActivated(this);
    if (!nowActive && wasActive) engine_.OnObjectDeactivated(this);
}

void Object::SetParent(Object* newParent, bool worldPositionStays) {
    if (newParent == parent_ || newParent == this) return;
    // World pose and active state are read before the links change, since both depend on the old
    // parent.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    bool wasActive = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = newParent;
    InvalidateWorldPose();
    if (parent_) parent_->children_.push_back(this);
    RefreshActive();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
    } else {
        MarkPoseWritten(true);
    }
    PropagateActive(wasActive);
}

void Object::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    MarkPoseWritten(false);
}
void Object::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    MarkPoseWritten(true);
}
// Scale takes no part in the world pose, so no cache is cleared and physics is not told.
void Object::SetLocalScale(const Vec3& s) {
    localScale_ = s;
}

// Needs a parent. With the parent at (5, 0, 0) turned 180 degrees about y, a local (1, 0, 0) gives
// (4, 0, 0).
void Object::RefreshWorldPose() const {
    const Quat parentRotation = parent_->rotation();
    worldPosition_ = parent_->position() + ToWorld(parentRotation, localPosition_);
    worldRotation_ = ToWorld(parentRotation, localRotation_);
    worldPoseValid_ = true;
}

void Object::InvalidateWorldPose() {
    // A root reads its local pose and need not set this flag, so false there says nothing about
    // its children and the walk must go on.
    if (!worldPoseValid_ && parent_) return;
    worldPoseValid_ = false;
    for (auto* child : children_) child->InvalidateWorldPose();
}

// Setting a world pose keeps it as the cached one instead of rebuilding it from the new
// local pose at the next read (the air stream moves every ball it holds each step).
void Object::SetPosition(const Vec3& world) {
    if (!parent_) {
        SetLocalPosition(world);
        return;
    }
    // Read before SetLocalPosition, which clears the cache; a move leaves the world rotation as it
    // was, so it can be put back.
    const Quat worldRotation = rotation();
    SetLocalPosition(ToParent(parent_->rotation(), world - parent_->position()));
    worldPosition_ = world;
    worldRotation_ = worldRotation;
    worldPoseValid_ = true;
}

void Object::SetPositionMovedByPhysics(const Vec3& world) {
    if (!parent_) {
        localPosition_ = world;
    } else {
        const Quat worldRotation = rotation();
        localPosition_ = ToParent(parent_->rotation(), world - parent_->position());
        worldPosition_ = world;
        worldRotation_ = worldRotation;
        worldPoseValid_ = true;
    }
    // Only this object skips the report: children with colliders are still listed, as moved but
    // not turned.
    for (auto* child : children_) child->MarkPoseWritten(false);
}

void Object::SetRotation(const Quat& world) {
    if (!parent_) {
        SetLocalRotation(world);
        return;
    }
    const Vec3 worldPosition = position();
    SetLocalRotation(ToParent(parent_->rotation(), world));
    worldPosition_ = worldPosition;
    worldRotation_ = world;
    worldPoseValid_ = true;
}

void Object::SetPoseFromPhysics(const Vec3& worldPos, const Quat& worldRot) {
    for (auto* child : children_) child->InvalidateWorldPose();
    if (!parent_) {
        localPosition_ = worldPos;
        localRotation_ = worldRot;
        return;
    }
    const Quat parentRotation = parent_->rotation();
    localPosition_ = ToParent(parentRotation, worldPos - parent_->position());
    localRotation_ = ToParent(parentRotation, worldRot);
    // The physics pose is the world pose: kept as it is, not rebuilt from the local one.
    worldPosition_ = worldPos;
    worldRotation_ = worldRot;
    worldPoseValid_ = true;
}

void Object::MarkPoseWritten(bool turned) {
    if (!colliders_.empty()) {
        engine_.physics().NotePoseWritten(*this);
        rotationWritten_ |= turned;
    }
    worldPoseValid_ = false;
    // Goes through every child, without the early stop of InvalidateWorldPose, because a child
    // with an invalid cache may still have colliders to report.
    for (auto* child : children_) child->MarkPoseWritten(turned);
}

void Object::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    // The new component may have work for a trigger's stay, so what was learnt no longer holds.
    noTriggerStay_ = false;
    engine_.OnComponentAdded(components_.back().get());
}

}  // namespace platform
