// The engine stand-in: owns the scene's objects, runs the lifecycle and the frame in
// the engine's order, and holds the services (time, random, physics, store, clock,
// audio, input, tweens). Backends (headless, desktop) plug their services in.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Input.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Stage.h"
#include "platform/core/Template.h"
#include "platform/core/Time.h"
#include "platform/device/DeviceClock.h"
#include "platform/store/SettingsStore.h"
#include "platform/tween/Tweens.h"

namespace platform {

class PhysicsWorld;

struct EngineServices {
    std::unique_ptr<SettingsStore> store;
    std::unique_ptr<DeviceClock> clock;
    std::unique_ptr<AudioBackend> audio;
    std::string language = "English";  // the device's system language
    uint32_t seed = 1;
};

class Engine {
  public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // Scenes, registered by build index and name.
    void RegisterScene(int index, const std::string& name, SceneBuilder builder);
    void LoadScene(int index);                // happens between frames, before the next one
    void LoadScene(const std::string& name);  // unknown names are logged and ignored
    void LoadPendingScene();                  // the driver uses it to load at once
    const std::string& sceneName() const { return sceneName_; }
    int sceneIndex() const { return sceneIndex_; }
    bool HasScene(const std::string& name) const;
    bool HasScene(int index) const;
    // How many scene loads this engine has made: the SceneRefs taken before the last one
    // refuse to be read.
    const SceneGeneration& sceneGeneration() const { return sceneGeneration_; }

    // Objects.
    Object* CreateObject(const std::string& name, Object* parent = nullptr);
    Object* Instantiate(const Template& t, const Vec3& position, const Quat& rotation);
    void Destroy(Object* object, double delaySeconds = 0);
    void DontDestroyOnLoad(Object* object);
    Object* Find(const std::string& name) const;     // active in the hierarchy only
    Object* FindAny(const std::string& name) const;  // active or not
    std::vector<Object*> Objects() const;            // in creation order, live ones
    // Wall time spent in physics steps so far (the fixed-step hooks, the step, its
    // events), beside the physics world's time inside Bullet's own step.
    double stepSeconds() const { return stepSeconds_; }
    template <class T>
    std::vector<T*> FindComponents() const {
        std::vector<T*> found;
        for (auto* o : Objects())
            for (auto& c : o->components())
                if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
        return found;
    }

    // One frame of `realDelta` seconds of real time.
    void Frame(double realDelta);
    // While this says so (a full-screen ad is up, as a phone's ad screen pauses the game),
    // a frame moves only real time and the clock: game time, starts, physics, the game's
    // updates, tweens and routines wait and go on where they were. The frame is still drawn.
    std::function<bool()> pauseGame;
    bool gamePaused() const { return pauseGame && pauseGame(); }
    // Called by the desktop backend between physics and the end of the frame.
    std::function<void()> onDraw;
    // Whether anything may ever draw this engine's frames: a host that only plays the
    // game through (the draw command's sessions) says no, and what only changes the
    // picture (labels turned to face the viewpoint) is then left undone.
    bool framesDrawn = true;
    void Quit();  // runs the quit hooks once; the host loop then ends
    bool quitRequested() const { return quit_; }
    // How the platform opens a URL: true when the system opened it, or will at once (the
    // page opens its tab when the touch that asked ends). A platform that later finds it could
    // not calls urlNotOpened, which the caller sets before it asks.
    std::function<bool(const std::string&)> openUrl;
    std::function<void(const std::string&)> urlNotOpened;

    // Services.
    Time time;
    Random random;
    Input input;
    Tweens tweens;
    PhysicsWorld& physics() { return *physics_; }
    SettingsStore& store() { return *services_.store; }
    DeviceClock& clock() { return *services_.clock; }
    AudioBackend& audio() { return *services_.audio; }
    struct ScreenSettings {
        bool neverSleep = false;
        int width = 720, height = 1280;
        bool fullScreen = false;
        bool runInBackground = false;
    } screen;  // what the game asked of the display; the desktop backend honours it
    // The screen's shape as the layout sees it: the design itself unless a window says
    // otherwise, each frame.
    Stage stage;
    // What the game keeps for as long as the engine runs, across scene loads (the player's
    // saved state): one of each type, made from the engine when first asked for.
    template <class T>
    T& Kept() {
        auto& slot = kept_[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<T>(*this);
        return *static_cast<T*>(slot.get());
    }
    bool developerKeys = false;  // the keyboard shortcuts that add points or wipe the store
    const std::string& systemLanguage() const { return services_.language; }
    void SetSystemLanguage(const std::string& name) { services_.language = name; }

    // Lifecycle plumbing used by Object and Component.
    void OnObjectActivated(Object* object);
    void OnObjectDeactivated(Object* object);
    void OnComponentAdded(Component* component);
    void AddRoutine(Component* owner, Routine routine);
    void StopRoutines(Component* owner);

  private:
    struct RoutineEntry {
        Component* owner;
        Routine routine;
    };
    void RunPendingStarts();
    void StepPhysics();
    void RunUpdates(bool paused);
    void ResumeRoutines(WaitKind kind);
    void StampWait(RoutineState& state) const;  // a fresh wait begins now, on this clock
    void DestroyMarked();
    void DestroyNow(Object* object);
    void PerformLoad(int index);
    void Awaken(Object* object);

    EngineServices services_;
    std::map<std::type_index, std::shared_ptr<void>> kept_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::vector<std::unique_ptr<Object>> objects_;
    // The components of shown objects that may still want FixedUpdate or Update, in the
    // objects' creation order; rebuilt when objects or components come or go, or are
    // shown or hidden.
    std::vector<Component*> stepComponents_, updateComponents_;
    bool hookListsStale_ = true;
    void RefreshHookLists();
    std::vector<RoutineEntry> routines_;
    // The game time and frame the routines' waits are measured from: the last frame that
    // moved game time (a paused frame leaves them).
    double routineNow_ = 0;
    long long routineFrame_ = 0;
    struct DelayedDestroy {
        Object* object;
        double at;
    };
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Object*> destroyMarked_;
    struct SceneEntry {
        int index;
        std::string name;
        SceneBuilder builder;
    };
    std::vector<SceneEntry> scenes_;
    std::optional<int> pendingScene_;
    std::string sceneName_;
    int sceneIndex_ = -1;
    SceneGeneration sceneGeneration_ = 0;
    bool loading_ = false;
    bool quit_ = false;
    double physicsAccumulator_ = 0;
    std::vector<Component*> pendingStart_;  // awoken, not yet started
    double stepSeconds_ = 0;
};

}  // namespace platform
