// A scene object: name, tag, active flag, place in the hierarchy, pose, and the
// components attached to it. The engine owns objects; components keep them as SceneRefs
// (or Refs when the holder outlives the scene, see platform/core/Ref.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Engine;

class Object {
  public:
    Object(Engine& engine, std::string name);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string n) { name_ = std::move(n); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string t) { tag_ = std::move(t); }
    bool CompareTag(const std::string& t) const { return tag_ == t; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);  // show / hide

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Re-parenting that keeps the world pose by default (the local pose changes).
    void SetParent(Object* newParent, bool worldPositionStays = true);

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    Vec3 position() const {
        if (!parent_) return localPosition_;
        if (!worldPoseValid_) RefreshWorldPose();
        return worldPosition_;
    }
    Quat rotation() const {
        if (!parent_) return localRotation_;
        if (!worldPoseValid_) RefreshWorldPose();
        return worldRotation_;
    }
    void SetPosition(const Vec3& world);
    void SetRotation(const Quat& world);
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Quat::FromEuler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation_.ToEuler(); }
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Quat::FromEuler(degrees)); }
    Vec3 TransformPoint(const Vec3& local) const { return position() + rotation().Rotate(local); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren() const {
        if (auto* t = GetComponent<T>()) return t;
        for (auto* child : children_)
            if (auto* t = child->GetComponentInChildren<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Engine& engine() const { return engine_; }
    bool destroyed() const { return destroyed_; }
    // Liveness token: expires when the object is destroyed (see Ref).
    std::weak_ptr<void> AliveToken() const { return alive_; }
    bool keepAcrossLoads() const { return keepAcrossLoads_; }

    float alpha = 1.0f;  // faded by the value tweens; the renderer multiplies it in

    void SetPoseFromPhysics(const Vec3& worldPos, const Quat& worldRot);
    // A move the physics world has already made on the object's body (the air stream's):
    // the object takes the position as SetPosition would, without listing itself to have
    // its pose pushed to the body again.
    void SetPositionMovedByPhysics(const Vec3& world);

  private:
    friend class Engine;
    friend class PhysicsWorld;
    void Attach(std::unique_ptr<Component> component);
    // A move keeps the turn: the body then takes the new position alone.
    void MarkPoseWritten(bool turned);
    // The world pose is cached: it is read many times a step (physics, the air stream,
    // labels facing the camera) and changes only when this object or a parent moves. A
    // valid cache implies valid caches all the way up, so invalidation stops at the first
    // object already invalid.
    void InvalidateWorldPose();
    void RefreshWorldPose() const;
    void PropagateActive(bool wasActive);
    void RefreshActive();  // recomputes the cached flag of this object and its children

    Engine& engine_;
    std::string name_;
    std::string tag_ = "Untagged";
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached: read on every hook and step
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    mutable Vec3 worldPosition_{};
    mutable Quat worldRotation_{};
    mutable bool worldPoseValid_ = false;
    std::vector<std::unique_ptr<Component>> components_;
    bool destroyed_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
    bool keepAcrossLoads_ = false;
    bool everActive_ = false;
    // None of the components has work for a trigger's stay (learnt on the first one):
    // a ball inside the air stream stays in it every step.
    bool noTriggerStay_ = false;
    // The colliders registered with the physics world; whether the world lists this
    // object as moved by game code since its last step, so its bodies follow, and whether
    // one of those moves turned it too.
    std::vector<Collider*> colliders_;
    bool poseListed_ = false;
    bool rotationWritten_ = false;
};

// Shows or hides an object a scene value may leave unset; nothing for none.
inline void SetActive(Object* object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace platform
