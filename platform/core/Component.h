// Base of every scene component: the engine's lifecycle hooks, timed routines that end
// with the component, and reflection of its fields and handlers by name.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Reflect.h"
#include "platform/core/Routine.h"

namespace platform {

class Object;
class Engine;
class Collider;

class Component {
  public:
    virtual ~Component() = default;

    virtual const char* TypeName() const = 0;  // the class name, as scripts select it
    virtual void Reflect(Reflector&) {}

    // Hooks, in the engine's order (see Engine::Frame).
    virtual void Awake() {}     // first time the object is active in the scene
    virtual void OnEnable() {}  // each time the object becomes active in the hierarchy
    virtual void OnDisable() {}
    virtual void Start() {}  // once, before the first per-frame hook
    // Each physics step while active. The engine stops calling a component whose class
    // leaves these two hooks as they are (the base versions note it), so the hundreds of
    // components without them cost nothing per step.
    virtual void FixedUpdate() { noFixedUpdate_ = true; }
    virtual void Update() { noUpdate_ = true; }  // each frame while active and started
    // Whether Update runs while the game stands still behind a full-screen ad (the ad's
    // own service does; the game's components do not).
    virtual bool UpdatesWhilePaused() const { return false; }
    virtual void OnTriggerEnter(Collider&) {}
    // Each step while inside a trigger; like the two above, skipped once found empty.
    virtual void OnTriggerStay(Collider&) { noTriggerStay_ = true; }
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collider&) {}
    virtual void OnApplicationQuit() {}
    virtual void OnDestroy() {}

    Object& gameObject() const { return *object_; }
    Engine& engine() const;
    bool enabled =
        true;  // a disabled component gets no per-frame hooks and its button ignores clicks

    // Runs the routine at once up to its first wait; the engine resumes it between frames.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

    // Liveness token for Ref and the instance slots: expires when the component is destroyed.
    std::weak_ptr<void> AliveToken() const { return alive_; }

  private:
    friend class Object;
    friend class Engine;
    friend class PhysicsWorld;
    Object* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool noFixedUpdate_ = false;
    bool noUpdate_ = false;
    bool noTriggerStay_ = false;
    std::shared_ptr<char> alive_ = std::make_shared<char>(0);
};

}  // namespace platform

// Declares TypeName() for a component class.
#define LOTTO_COMPONENT(ClassName)          \
    const char* TypeName() const override { \
        return #ClassName;                  \
    }
