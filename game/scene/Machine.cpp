#include <cmath>
#include <numbers>

#include "game/draw/BallManager.h"
#include "game/draw/Catch.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/GateToSphere.h"
#include "game/draw/Spring.h"
#include "game/scene/MainScene.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace game {

using platform::Object;
using platform::Vec3;

namespace {

// A closed sphere of triangles, in the drum's local frame.
std::vector<Vec3> SphereTriangles(float radius, int rings, int segments) {
    auto point = [&](int ring, int seg) {
        float theta = std::numbers::pi_v<float> * static_cast<float>(ring) / rings;
        float phi = 2 * std::numbers::pi_v<float> * static_cast<float>(seg) / segments;
        return Vec3{radius * std::sin(theta) * std::cos(phi), radius * std::cos(theta),
                    radius * std::sin(theta) * std::sin(phi)};
    };
    std::vector<Vec3> tris;
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 a = point(r, s), b = point(r + 1, s), c = point(r + 1, s + 1), d = point(r, s + 1);
            tris.insert(tris.end(), {a, b, c, a, c, d});
        }
    return tris;
}

Object* Camera(platform::Engine& engine, const std::string& name, Object* parent,
               const platform::Config& c, bool main) {
    Object* o = engine.CreateObject(name, parent);
    o->SetPosition(c.Vector(name + ".position", {0, 5, 14}));
    auto* camera = o->AddComponent<platform::Camera>();
    camera->lookAt = c.Vector(name + ".lookAt", {0, 5, 0});
    camera->fieldOfView = c.Float(name + ".fieldOfView", 60);
    if (main) o->SetTag("MainCamera");
    return o;
}

}  // namespace

void BuildMachine(platform::Engine& engine, MainSceneRefs& refs) {
    auto c = platform::Config::Load("scene/machine.cfg");
    refs.world = engine.CreateObject("World");
    refs.cameraIntro = Camera(engine, "CameraIntro", refs.world, c, false);
    refs.cameraMain = Camera(engine, "CameraMain", refs.world, c, true);
    refs.cameraPlay = Camera(engine, "CameraPlay", refs.world, c, true);
    refs.cameraMain->SetActive(false);
    refs.cameraPlay->SetActive(false);

    refs.machine = engine.CreateObject("Machine", refs.world);
    Object* sphere = engine.CreateObject("Sphere", refs.machine);
    refs.sphere = sphere;
    float radius = c.Float("Drum.radius", 4);
    sphere->SetPosition(c.Vector("Drum.center", {0, 5, 0}));
    auto* wall = platform::Collider::AddMesh(
        *sphere, SphereTriangles(radius, c.Int("Drum.rings", 16), c.Int("Drum.segments", 32)));
    wall->SetMaterial(
        platform::PhysicsMaterial{c.Float("Drum.bounce", 0.5f), c.Float("Drum.friction", 0.3f)});
    auto* shell = sphere->AddComponent<platform::MeshRenderer>();
    shell->shape = platform::MeshShape::Shell;
    shell->size = {radius, radius, radius};
    shell->color = {0.8f, 0.9f, 1.0f, 0.25f};

    Object* gate = engine.CreateObject("Gate", refs.machine);
    gate->SetPosition(c.Vector("Gate.center", {0, 10.2f, 0}));
    platform::Collider::AddBox(*gate, c.Vector("Gate.halfExtents", {1.6f, 0.4f, 1.6f}))->isTrigger =
        true;
    auto* entry = gate->AddComponent<GateToSphere>();
    entry->gateSpawn = engine.CreateObject("GateSpawn", refs.machine);
    entry->gateSpawn->SetPosition(c.Vector("Gate.spawn", {0, 7.8f, 0}));
    entry->sphere = sphere;
    entry->pMaterial = {c.Float("Ball.bounce", 0.7f), c.Float("Ball.friction", 0.3f)};

    // The catch zone and the final check; both wait hidden or idle until a draw runs.
    refs.catchZone = engine.CreateObject("CatchZone", refs.machine);
    refs.catchZone->SetPosition(c.Vector("Catch.center", {0, 5.8f, 0}));
    platform::Collider::AddSphere(*refs.catchZone, c.Float("Catch.radius", 0.6f))->isTrigger = true;
    refs.catcher = refs.catchZone->AddComponent<Catch>();
    Object* checkObject = engine.CreateObject("FinalCheck", refs.machine);
    checkObject->SetPosition(c.Vector("FinalCheck.center", {6, 0.5f, 0}));
    platform::Collider::AddBox(*checkObject, {0.5f, 0.5f, 0.5f})->isTrigger = true;
    refs.finalCheck = checkObject->AddComponent<FinalCheck>();

    Object* poolParent = engine.CreateObject("BallPool", refs.world);
    Object* floor = engine.CreateObject("PoolFloor", poolParent);
    floor->SetPosition(c.Vector("Pool.floor", {20, 0, 0}));
    platform::Collider::AddBox(*floor, c.Vector("Pool.floorHalfExtents", {3, 0.2f, 3}));
    BallManager* balls = refs.ballManager;
    balls->poolParent = poolParent;
    balls->poolSpawnPoint = c.Vector("Pool.position", {20, 1, 0});
    for (const auto& text : c.List("Drop.points")) {
        auto p = platform::Config::Parse("p = " + text, "scene/machine.cfg").Vector("p", {});
        balls->spawnPoint.push_back(p);
    }
    balls->catCH = refs.catcher;
    balls->finalCheck = refs.finalCheck;
}

void BuildBalls(platform::Engine& engine, MainSceneRefs& refs) {
    auto c = platform::Config::Load("scene/machine.cfg");
    BallManager* manager = refs.ballManager;
    float radius = c.Float("Ball.radius", 0.35f);
    for (int n = 1; n <= 90; ++n) {
        Object* ball = engine.CreateObject("Ball" + std::to_string(n), manager->poolParent);
        ball->SetTag("Ball");
        // Parked apart on the pool floor so the pile starts at rest.
        Vec3 parked =
            manager->poolSpawnPoint + Vec3{static_cast<float>((n - 1) % 9) * 0.72f - 2.9f,
                                           static_cast<float>((n - 1) / 45) * 0.72f,
                                           static_cast<float>(((n - 1) / 9) % 5) * 0.72f - 1.45f};
        ball->SetPosition(parked);
        auto* body = ball->AddComponent<platform::Rigidbody>();
        body->mass = c.Float("Ball.mass", 0.05f);
        body->drag = 999;
        platform::Collider::AddSphere(*ball, radius);
        auto* look = ball->AddComponent<platform::MeshRenderer>();
        look->shape = platform::MeshShape::Sphere;
        look->size = {radius, radius, radius};
        Object* label = engine.CreateObject("Label", ball);
        label->AddComponent<platform::TextMesh3D>()->text = std::to_string(n);
        auto* spring = ball->AddComponent<Spring>();
        spring->BallNumber = n;
        spring->numberTextTmp = label;
        manager->BallPref.push_back(spring);
        refs.balls.push_back(spring);
    }
}

}  // namespace game
