/*
 * Drives a scene from load to teardown: Frame loads a requested scene, then runs starts, physics
 * steps, updates, tweens, routines and drawing, and frees destroyed objects last. LoadScene and
 * Destroy only leave requests for Frame to carry out, so raw pointers held by a walk stay readable
 * while hooks run. Two flags tie the methods together: loading_ holds back Awake and OnEnable
 * while objects are being built, and hookListsStale_ asks for new step and update lists after the
 * set of objects, components or hooks changes.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>

#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/device/DeviceClock.h"
#include "platform/physics/Physics.h"
#include "platform/store/SettingsStore.h"

namespace platform {

const SceneGeneration& SceneGenerationOf(const Object& object) {
    return object.engine().sceneGeneration();
}

const SceneGeneration& SceneGenerationOf(const Component& component) {
    return component.engine().sceneGeneration();
}

void SceneRefUsedAfterLoad(SceneGeneration taken, SceneGeneration now) {
    Log::Error("a scene reference taken in scene load " + std::to_string(taken) +
               " was used after load " + std::to_string(now) +
               ": its target went with that scene (hold a Ref where an object outlives it)");
    std::abort();
}

Engine::Engine(EngineServices services) : random(services.seed), services_(std::move(services)) {
    if (!services_.store) services_.store = MakeMemoryStore();
    if (!services_.clock) services_.clock = MakeSystemClock();
    if (!services_.audio) services_.audio = std::make_unique<RecordingAudioBackend>();
    physics_ = std::make_unique<PhysicsWorld>();
}

Engine::~Engine() {
    // Entries hold raw pointers to their owning components, so they go while those components
    // still exist.
    routines_.clear();
    // Components may reach other objects while they go; detach physics first.
    for (auto& o : objects_)
        for (auto& c : o->components_) c->OnDestroy();
    objects_.clear();
}

void Engine::RegisterScene(int index, const std::string& name, SceneBuilder builder) {
    scenes_.push_back({index, name, std::move(builder)});
}

bool Engine::HasScene(const std::string& name) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const SceneEntry& s) { return s.name == name; });
}

bool Engine::HasScene(int index) const {
    return std::any_of(scenes_.begin(), scenes_.end(),
                       [&](const SceneEntry& s) { return s.index == index; });
}

// Records the index for the next Frame, so the calling scene finishes its current frame. A later
// call replaces an earlier one. An unknown index is reported only when the load is tried, whereas
// the overload by name checks at once and leaves an earlier request in place.
void Engine::LoadScene(int index) {
    pendingScene_ = index;
}

void Engine::LoadScene(const std::string& name) {
    for (auto& s : scenes_)
        if (s.name == name) {
            pendingScene_ = s.index;
            return;
        }
    Log::Error("scene \"" + name + "\" is not in the build; add it with RegisterScene");
}

void Engine::LoadPendingScene() {
    if (!pendingScene_) return;
    int index = *pendingScene_;
    // Cleared before the load, so that a LoadScene called by the builder or an Awake stays pending
    // for the next frame instead of being wiped.
    pendingScene_.reset();
    PerformLoad(index);
}

void Engine::PerformLoad(int index) {
    auto it = std::find_if(scenes_.begin(), scenes_.end(),
                           [&](const SceneEntry& s) { return s.index == index; });
    if (it == scenes_.end()) {
        Log::Error("scene index " + std::to_string(index) + " is not in the build");
        return;
    }
    // From here OnComponentAdded and OnObjectActivated return before any hook; the two loops after
    // the builder run Awake and OnEnable instead.
    loading_ = true;
    // Roots are collected first because OnDestroy hooks may create objects and so move the vector
    // being walked. Children need no entry: DestroyNow takes them along with their root.
    std::vector<Object*> leaving;
    for (auto& o : objects_)
        if (!o->destroyed_ && !o->parent_ && !o->keepAcrossLoads_) leaving.push_back(o.get());
    for (auto* o : leaving) DestroyNow(o);
    // Destroys still waiting for the objects the load removes go with them: the objects are
    // freed here, before the waits end.
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object->destroyed_; });
    std::erase_if(destroyMarked_, [](const Object* o) { return o->destroyed_; });
    // The two erases above read destroyed_ through raw pointers, so they must come before this one
    // frees the objects.
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
    hookListsStale_ = true;
    // After the leaving objects' destroy hooks, which may still reach their own scene.
    ++sceneGeneration_;

    sceneName_ = it->name;
    sceneIndex_ = it->index;
    // Objects kept across the load sit before this index and are not awakened again: with 3
    // survivors, the new scene begins at index 3.
    size_t firstNew = objects_.size();
    it->builder(*this);

    // All creation hooks of the scene, then all activation hooks, before any start.
    std::vector<Object*> fresh;
    for (size_t i = firstNew; i < objects_.size(); ++i) fresh.push_back(objects_[i].get());
    std::vector<Component*> awoken;
    for (auto* o : fresh) {
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        o->everActive_ = true;
        // The size is read again on each turn: a component that an Awake adds to this object gets
        // no hooks while loading_ is set, and is reached by this loop instead.
        for (size_t c = 0; c < o->components_.size(); ++c) {
            Component* comp = o->components_[c].get();
            if (comp->awoken_) continue;
            comp->awoken_ = true;
            pendingStart_.push_back(comp);
            comp->Awake();
            awoken.push_back(comp);
        }
    }
    // An Awake may have destroyed or switched off any object of the scene, so the state is checked
    // again. The pointers are still readable because nothing is freed before DestroyMarked below.
    for (auto* comp : awoken)
        if (!comp->object_->destroyed_ && comp->object_->activeInHierarchy()) comp->OnEnable();
    loading_ = false;
    DestroyMarked();
}

Object* Engine::CreateObject(const std::string& name, Object* parent) {
    objects_.push_back(std::make_unique<Object>(*this, name));
    hookListsStale_ = true;
    // The engine owns the object. This pointer survives growth of objects_, since the vector moves
    // only the unique_ptr, and it ends when the destroyed object is erased.
    Object* object = objects_.back().get();
    if (parent) object->SetParent(parent, false);
    return object;
}

Object* Engine::Instantiate(const Template& t, const Vec3& position, const Quat& rotation) {
    bool wasLoading = loading_;
    loading_ = true;  // hold the hooks until the copy is complete
    Object* copy = CreateObject(t.name);
    copy->SetPosition(position);
    copy->SetRotation(rotation);
    if (t.build) t.build(*copy);
    // Restored, not set to false: inside a scene builder or another template's build, the hooks
    // must stay held until the outer work is done.
    loading_ = wasLoading;
    if (!loading_ && copy->activeInHierarchy()) OnObjectActivated(copy);
    return copy;
}

// Queues the object for DestroyMarked; until then it goes on receiving hooks. The delay runs on
// scaled game time: a delay of 2 asked for at time 10 falls due in the first frame whose time
// reaches 12. Queuing an object twice does no harm, as DestroyNow returns at once for one already
// destroyed.
void Engine::Destroy(Object* object, double delaySeconds) {
    if (!object || object->destroyed_) return;
    if (delaySeconds <= 0)
        destroyMarked_.push_back(object);
    else
        delayedDestroys_.push_back({object, time.time + delaySeconds});
}

void Engine::DontDestroyOnLoad(Object* object) {
    while (object->parent_) object = object->parent_;  // the whole root survives
    // PerformLoad reads this flag on roots only, so setting it on a child would keep nothing.
    object->keepAcrossLoads_ = true;
}

// With duplicate names the earliest created active object wins, because objects_ keeps creation
// order.
Object* Engine::Find(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

Object* Engine::FindAny(const std::string& name) const {
    for (auto& o : objects_)
        if (!o->destroyed_ && o->name_ == name) return o.get();
    return nullptr;
}

std::vector<Object*> Engine::Objects() const {
    std::vector<Object*> live;
    live.reserve(objects_.size());
    for (auto& o : objects_)
        if (!o->destroyed_) live.push_back(o.get());
    return live;
}

void Engine::OnComponentAdded(Component* component) {
    hookListsStale_ = true;
    if (loading_ || !component->object_->activeInHierarchy()) return;
    component->object_->everActive_ = true;
    component->awoken_ = true;
    pendingStart_.push_back(component);
    component->Awake();
    // Awake may have switched the object off, in which case OnEnable waits for the next
    // activation.
    if (component->object_->activeInHierarchy()) component->OnEnable();
}

void Engine::Awaken(Object* object) {
    object->everActive_ = true;
    for (size_t c = 0; c < object->components_.size(); ++c) {
        Component* comp = object->components_[c].get();
        if (!comp->awoken_) {
            // Set before the call, so an Awake that switches its own object off and on again does
            // not run a second time.
            comp->awoken_ = true;
            pendingStart_.push_back(comp);
            comp->Awake();
        }
        if (object->activeInHierarchy()) comp->OnEnable();
    }
}

void Engine::OnObjectActivated(Object* object) {
    hookListsStale_ = true;
    physics_->MembershipChanged();
    if (loading_ || object->destroyed_ || !object->activeInHierarchy()) return;
    Awaken(object);
    // Walks a copy, since a hook may add or move children. A child switched off by itself stays
    // asleep with its whole subtree, even though its parent is now active.
    auto children = object->children_;
    for (auto* child : children)
        if (child->activeSelf_) OnObjectActivated(child);
}

void Engine::OnObjectDeactivated(Object* object) {
    hookListsStale_ = true;
    physics_->MembershipChanged();
    if (loading_ || object->destroyed_) return;
    for (auto& c : object->components_)
        if (c->awoken_) c->OnDisable();
    auto children = object->children_;
    for (auto* child : children)
        if (child->activeSelf_) OnObjectDeactivated(child);
}

void Engine::AddRoutine(Component* owner, Routine routine) {
    if (routine.Done()) return;
    StampWait(routine.State());
    routines_.push_back({owner, std::move(routine)});
}

void Engine::StopRoutines(Component* owner) {
    // Entries are cleared, not erased: this may run from inside a routine being resumed.
    for (auto& entry : routines_)
        if (entry.owner == owner) entry.owner = nullptr;
}

void Engine::Quit() {
    // The flag is set before the hooks run, so an OnApplicationQuit that calls Quit again returns
    // here.
    if (quit_) return;
    quit_ = true;
    for (auto* o : Objects())
        for (auto& c : o->components_)
            if (c->awoken_) c->OnApplicationQuit();
}

void Engine::RunPendingStarts() {
    // In creation order of the components' awakening; a Start may wake others, which
    // then start in the same pass.
    for (size_t i = 0; i < pendingStart_.size(); ++i) {
        Component* comp = pendingStart_[i];
        // A component skipped here for being disabled or inactive stays in the list, as the erase
        // below drops only null and started entries. It starts in a later frame once it is enabled
        // and active.
        if (!comp || comp->started_ || !comp->enabled || comp->object_->destroyed_ ||
            !comp->object_->activeInHierarchy())
            continue;
        comp->started_ = true;
        comp->Start();
    }
    std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void Engine::StepPhysics() {
    physicsAccumulator_ += time.deltaTime;
    // Adding 0.5 rounds to the nearest whole number: a quotient that comes out as 4.9999 gives 5
    // steps, where plain truncation would give 4.
    const int maxSteps = static_cast<int>(Time::kMaxStepsTimePerFrame / Time::kFixedStep + 0.5);
    int steps = 0;
    // The tolerance lets a step run when rounding leaves the sum a hair short. With a step of 0.02
    // s, a frame of 0.05 s runs two steps, if the cap allows, and leaves 0.01 s for the next
    // frame.
    while (physicsAccumulator_ >= Time::kFixedStep - 1e-9 && steps < maxSteps) {
        physicsAccumulator_ -= Time::kFixedStep;
        ++steps;
        const auto stepStart = std::chrono::steady_clock::now();
        // A component created by a hook has not started yet, so the list made before the
        // step holds every component that can run in it.
        RefreshHookLists();
        for (Component* comp : stepComponents_) {
            const Object* o = comp->object_;
            if (o->destroyed_ || !o->activeInHierarchy()) continue;
            if (comp->started_ && comp->enabled && !comp->noFixedUpdate_) {
                comp->FixedUpdate();
                // The base FixedUpdate sets noFixedUpdate_ on its first call, so a component
                // without its own version costs one call and is then left out when the lists are
                // rebuilt.
                hookListsStale_ |= comp->noFixedUpdate_;
            }
        }
        physics_->Step(Time::kFixedStep);
        physics_->DeliverEvents();
        stepSeconds_ +=
            std::chrono::duration<double>(std::chrono::steady_clock::now() - stepStart).count();
    }
    // A slow frame does not pile up steps for the next ones.
    if (steps == maxSteps) physicsAccumulator_ = std::min(physicsAccumulator_, Time::kFixedStep);
}

void Engine::RunUpdates(bool paused) {
    RefreshHookLists();
    for (Component* comp : updateComponents_) {
        const Object* o = comp->object_;
        if (o->destroyed_ || !o->activeInHierarchy()) continue;
        if (paused && !comp->UpdatesWhilePaused()) continue;
        if (comp->started_ && comp->enabled && !comp->noUpdate_) {
            comp->Update();
            hookListsStale_ |= comp->noUpdate_;
        }
    }
}

void Engine::RefreshHookLists() {
    if (!hookListsStale_) return;
    hookListsStale_ = false;
    // Components, not objects: the walks then touch only the components with work, in
    // the order of their objects and, on each object, of their addition. Components go
    // only with their objects, at the end of a frame, which makes the lists stale.
    stepComponents_.clear();
    updateComponents_.clear();
    for (auto& o : objects_) {
        // Activation marks the lists stale, so leaving inactive objects out is enough. The enabled
        // field is public and can change without marking anything, which is why the walks test it,
        // and not this function.
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components_) {
            if (!c->noFixedUpdate_) stepComponents_.push_back(c.get());
            if (!c->noUpdate_) updateComponents_.push_back(c.get());
        }
    }
}

void Engine::ResumeRoutines(WaitKind kind) {
    const long long frame = time.frameCount;
    for (size_t i = 0; i < routines_.size(); ++i) {
        auto& entry = routines_[i];
        if (!entry.owner || entry.routine.Done()) continue;
        auto& state = entry.routine.State();
        if (state.wait != kind) continue;
        // An end-of-frame wait may end in the frame it began in. A timed wait needs a later frame,
        // even for 0 seconds: 0.5 s begun at time 10 in frame 600 ends in the first frame from 601
        // on whose time reaches 10.5.
        bool due =
            kind == WaitKind::EndOfFrame
                ? state.waitFrame <= frame
                : state.waitFrame < frame && time.time - state.waitStart >= state.seconds - 1e-9;
        if (!due) continue;
        // Resuming may append routines and so move the vector; keep the handle local.
        Routine running = std::move(entry.routine);
        Component* owner = entry.owner;
        running.Resume();
        if (!running.Done()) StampWait(running.State());
        if (i < routines_.size()) {
            routines_[i].routine = std::move(running);
            // StopRoutines may have cleared the owner while the routine ran. Keeping it null makes
            // the erase below drop the entry instead of reviving it.
            routines_[i].owner = routines_[i].owner ? owner : nullptr;
        }
    }
    std::erase_if(routines_, [](RoutineEntry& e) { return !e.owner || e.routine.Done(); });
}

void Engine::StampWait(RoutineState& state) const {
    // A wait keeps its first stamp; stamping it again would restart its count. The values come
    // from the last unpaused frame, because Frame sets them only after its pause branch.
    if (state.waitStamped) return;
    state.waitStart = routineNow_;
    state.waitFrame = routineFrame_;
    state.waitStamped = true;
}

void Engine::DestroyNow(Object* object) {
    if (object->destroyed_) return;
    // A copy is needed because each child's DestroyNow erases that child from this object's
    // children_.
    auto children = object->children_;
    for (auto* child : children) DestroyNow(child);
    for (auto& c : object->components_) {
        std::replace(pendingStart_.begin(), pendingStart_.end(), c.get(),
                     static_cast<Component*>(nullptr));
        StopRoutines(c.get());
        c->OnDestroy();
        // Expires only after OnDestroy, so the component still counts as alive inside its own
        // hook.
        c->alive_.reset();
    }
    tweens.Forget(object);
    if (object->parent_) std::erase(object->parent_->children_, object);
    object->parent_ = nullptr;
    object->InvalidateWorldPose();
    object->children_.clear();
    // The memory stays until PerformLoad or DestroyMarked erases the object, so walks in progress
    // can still read this flag and skip it.
    object->destroyed_ = true;
    object->alive_.reset();
    object->activeInHierarchy_ = false;
    std::erase(pendingStart_, nullptr);
}

void Engine::DestroyMarked() {
    for (auto& d : delayedDestroys_)
        if (d.at <= time.time + 1e-9) destroyMarked_.push_back(d.object);
    std::erase_if(delayedDestroys_,
                  [&](const DelayedDestroy& d) { return d.at <= time.time + 1e-9; });
    if (destroyMarked_.empty()) return;
    // Taken out first, so that a Destroy called from an OnDestroy hook queues for the next call
    // instead of growing the vector being walked.
    auto marked = std::exchange(destroyMarked_, {});
    for (auto* o : marked) {
        // A delayed destroy may name an object a scene load already removed.
        bool live = std::any_of(objects_.begin(), objects_.end(),
                                [&](const std::unique_ptr<Object>& p) { return p.get() == o; });
        if (live) DestroyNow(o);
    }
    std::erase_if(routines_, [](RoutineEntry& e) { return !e.owner; });
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.object->destroyed_; });
    std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->destroyed_; });
    hookListsStale_ = true;
}

void Engine::Frame(double realDelta) {
    // Loading comes first, so the new scene's Start hooks can run in this same frame, before its
    // first Update.
    LoadPendingScene();
    time.frameCount++;
    time.unscaledDeltaTime = static_cast<float>(realDelta);
    // While paused, game time stands still: starts, physics, tweens and routines wait, and delayed
    // destroys come no nearer. Real time, the device clock, drawing and destroys already marked go
    // on.
    if (gamePaused()) {
        time.deltaTime = 0;
        time.realTime += realDelta;
        clock().Advance(realDelta);
        RunUpdates(true);
        if (onDraw) onDraw();
        DestroyMarked();
        return;
    }
    time.deltaTime = static_cast<float>(realDelta * time.timeScale);
    time.time += realDelta * time.timeScale;
    time.realTime += realDelta;
    routineNow_ = time.time;
    routineFrame_ = time.frameCount;
    clock().Advance(realDelta);

    RunPendingStarts();
    StepPhysics();
    RunUpdates(false);
    tweens.Update(time.time);
    ResumeRoutines(WaitKind::Seconds);
    if (onDraw) onDraw();
    // Runs after onDraw, so these routines resume once the frame has been drawn.
    ResumeRoutines(WaitKind::EndOfFrame);
    // Must stay last: it frees objects that the hook lists and the walks above reach through raw
    // pointers.
    DestroyMarked();
}

}  // namespace platform
