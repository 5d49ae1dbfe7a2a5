// The drawing machine as scene data: the drum and its entry gate, the air stream, the
// catch zone, the turning part in its housing, the final check, the rest track where
// registered balls line up in order of arrival, and the ball pool. Every figure comes
// from assets/scene/machine.cfg (docs/machine.md explains the design).
#include <cctype>
#include <cmath>
#include <numbers>

#include "game/data/GameModes.h"
#include "game/draw/BallManager.h"
#include "game/draw/Catch.h"
#include "game/draw/CatchController.h"
#include "game/draw/ChurnWait.h"
#include "game/draw/FinalCheck.h"
#include "game/draw/FinalCheckNumberControl.h"
#include "game/draw/GateToSphere.h"
#include "game/draw/JamGuard.h"
#include "game/draw/RotateControl.h"
#include "game/draw/SpawnScatter.h"
#include "game/draw/Spring.h"
#include "game/draw/WhiteHole.h"
#include "game/draw/WindForce.h"
#include "game/scene/MainScene.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace game {

using platform::Object;
using platform::Vec3;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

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

Object* Point(platform::Engine& engine, const std::string& name, Object* parent, Vec3 at) {
    Object* o = engine.CreateObject(name, parent);
    o->SetPosition(at);
    return o;
}

// A solid wall: a static box turned `degreesZ` about z, drawn as a box.
Object* Wall(platform::Engine& engine, const std::string& name, Object* parent, Vec3 center,
             Vec3 half, float degreesZ = 0) {
    Object* o = Point(engine, name, parent, center);
    o->SetEulerAngles({0, 0, degreesZ});
    platform::Collider::AddBox(*o, half);
    auto* look = o->AddComponent<platform::MeshRenderer>();
    look->size = half * 2.0f;
    look->color = {0.7f, 0.75f, 0.8f, 0.6f};
    return o;
}

Object* TriggerBox(platform::Engine& engine, const std::string& name, Object* parent, Vec3 center,
                   Vec3 half) {
    Object* o = Point(engine, name, parent, center);
    platform::Collider::AddBox(*o, half)->isTrigger = true;
    return o;
}

Object* BuildDrum(platform::Engine& engine, Object* machine, const platform::Config& c) {
    Object* sphere = Point(engine, "Sphere", machine, c.Vector("Drum.center", {0, 5, 0}));
    float radius = c.Float("Drum.radius", 4);
    auto* wall = platform::Collider::AddHollowSphere(*sphere, radius, c.Int("Drum.rings", 16),
                                                     c.Int("Drum.segments", 32));
    wall->SetMaterial(
        platform::PhysicsMaterial{c.Float("Drum.bounce", 0.5f), c.Float("Drum.friction", 0.3f)});
    auto* shell = sphere->AddComponent<platform::MeshRenderer>();
    shell->shape = platform::MeshShape::Shell;
    shell->size = {radius, radius, radius};
    shell->color = {0.8f, 0.9f, 1.0f, 0.25f};
    return sphere;
}

// Returns the gate's wait for churning, for the catch zone it keeps shut.
ChurnWait* BuildGate(platform::Engine& engine, Object* machine, Object* sphere,
                     const platform::Config& c) {
    Object* gate = TriggerBox(engine, "Gate", machine, c.Vector("Gate.center", {0, 10.2f, 0}),
                              c.Vector("Gate.halfExtents", {1.6f, 0.4f, 1.6f}));
    auto* entry = gate->AddComponent<GateToSphere>();
    entry->gateSpawn = Point(engine, "GateSpawn", machine, c.Vector("Gate.spawn", {0, 7.8f, 0}));
    auto* scatter = gate->AddComponent<SpawnScatter>();  // after the gate's own component
    scatter->spawn = entry->gateSpawn;
    scatter->center = entry->gateSpawn->localPosition();
    scatter->innerRadius = c.Float("Gate.spawnInnerRadius", scatter->innerRadius);
    scatter->outerRadius = c.Float("Gate.spawnOuterRadius", scatter->outerRadius);
    scatter->clearance = c.Float("Gate.spawnClearance", scatter->clearance);
    entry->sphere = sphere;
    entry->pMaterial = {c.Float("Ball.bounce", 0.7f), c.Float("Ball.friction", 0.3f)};
    auto* wait = gate->AddComponent<ChurnWait>();
    wait->churnSeconds = c.Float("Catch.churnSeconds", wait->churnSeconds);
    return wait;
}

// The stream's volume is the lower part of the drum, where the balls lie; it lifts them
// toward blackHole, straight above its own position.
void BuildStream(platform::Engine& engine, Object* machine, const platform::Config& c) {
    Object* stream =
        TriggerBox(engine, "AirStream", machine, c.Vector("Stream.center", {0, 2.75f, 0}),
                   c.Vector("Stream.halfExtents", {4, 1.75f, 4}));
    auto* wind = stream->AddComponent<WindForce>();
    wind->moveSpeed = c.Int("Stream.moveSpeed", 10);
    wind->blackHole =
        Point(engine, "blackHole", machine, c.Vector("Stream.blackHole", {0, 9.0f, 0}));
}

void BuildCatchZone(platform::Engine& engine, MainSceneRefs& refs, const platform::Config& c) {
    refs.catchZone = Point(engine, "CatchZone", refs.machine, c.Vector("Catch.center", {0, 6, 0}));
    platform::Collider::AddSphere(*refs.catchZone, c.Float("Catch.radius", 0.6f))->isTrigger = true;
    refs.catcher = refs.catchZone->AddComponent<Catch>();
    // A marker the play camera shows over the zone once a draw has run.
    Object* guide = Point(engine, "CatchGuide", refs.machine, refs.catchZone->position());
    auto* ring = guide->AddComponent<platform::MeshRenderer>();
    ring->shape = platform::MeshShape::Sphere;
    ring->size = Vec3{1, 1, 1} * c.Float("Catch.radius", 0.6f);
    ring->color = {1.0f, 0.9f, 0.3f, 0.2f};
    auto* guideSwitch = refs.cameraPlay->AddComponent<CatchController>();
    guideSwitch->catchObject = guide;
    guideSwitch->OnOff = true;
}

// A ring of wall segments around the pivot, open at the bottom. A quarter turn about the
// pivot keeps a ball's distance from it and its depth, so no turn can push a ball into
// the housing: whatever the part's angle, a ball inside stays inside until it drops out
// at the bottom.
void BuildHousing(platform::Engine& engine, Object* parent, Vec3 pivot, const platform::Config& c) {
    float inner = c.Float("Housing.innerRadius", 1.8f);
    float thick = c.Float("Housing.thickness", 0.3f);
    float depth = c.Float("Housing.halfDepth", 0.55f);
    int segments = c.Int("Housing.segments", 24);
    float outletDegrees = c.Float("Housing.outletDegrees", 30);
    float arc = 360.0f / static_cast<float>(segments);
    float r = inner + thick * 0.5f;
    float halfLength = (inner + thick) * std::tan(arc * kPi / 360.0f) + 0.02f;
    for (int s = 0; s < segments; ++s) {
        float degrees = (static_cast<float>(s) + 0.5f) * arc;
        if (std::fabs(degrees - 270.0f) < outletDegrees * 0.5f) continue;
        float rad = degrees * kPi / 180.0f;
        Wall(engine, "HousingWall" + std::to_string(s), parent,
             pivot + Vec3{r * std::cos(rad), r * std::sin(rad), 0},
             {thick * 0.5f, halfLength, depth}, degrees);
    }
    float side = inner + thick;
    for (float z : {-1.0f, 1.0f})
        Wall(engine, z < 0 ? "HousingBack" : "HousingFront", parent,
             pivot + Vec3{0, 0, z * (depth + 0.05f)}, {side, side, 0.05f});
}

// The turning part: a hub at the pivot with one shelf; the catch puts a ball on the
// shelf (toGo), the turn trigger around toGo turns the part, and the ball, carried a
// quarter turn down, drops to the outlet.
void BuildTurningPart(platform::Engine& engine, MainSceneRefs& refs, const platform::Config& c) {
    Vec3 pivot = c.Vector("Turn.pivot", {6.5f, 6.0f, 0});
    Object* part = Point(engine, "partToRotate", refs.machine, pivot);
    auto* turn = part->AddComponent<RotateControl>();
    Object* shelf = engine.CreateObject("Shelf", part);
    shelf->SetLocalPosition(c.Vector("Turn.shelfCenter", {0.45f, -0.05f, 0}));
    Vec3 shelfHalf = c.Vector("Turn.shelfHalfExtents", {0.45f, 0.05f, 0.45f});
    platform::Collider::AddBox(*shelf, shelfHalf);
    shelf->AddComponent<platform::MeshRenderer>()->size = shelfHalf * 2.0f;
    BuildHousing(engine, refs.machine, pivot, c);

    Vec3 toGo = pivot + c.Vector("Turn.toGo", {0.5f, 0.55f, 0});
    Catch* zone = refs.catcher;
    zone->toGo = Point(engine, "toGo", refs.machine, toGo);
    zone->partToRotate = part;
    Object* trigger = TriggerBox(engine, "TurnTrigger", refs.machine, toGo,
                                 c.Vector("Turn.triggerHalfExtents", {0.4f, 0.4f, 0.45f}));
    auto* hole = trigger->AddComponent<WhiteHole>();
    hole->rotateControl = turn;
    hole->catchInfo = engine.FindAny("CatchInfo");
    hole->ingUI = refs.ingUI;
    hole->waitTime = c.Float("Turn.waitTime", 0.5f);
    hole->blackHoleWaitTime = c.Float("Turn.blackHoleWaitTime", 5.0f);
    refs.ballManager->RC = turn;
}

// The final check lies just below the housing's outlet, out of reach of a ball still
// inside, so each ball passes through it once on its way down to the rest track.
void BuildFinalCheck(platform::Engine& engine, MainSceneRefs& refs, const platform::Config& c) {
    Vec3 pivot = c.Vector("Turn.pivot", {6.5f, 6.0f, 0});
    Object* check = TriggerBox(engine, "FinalCheck", refs.machine,
                               pivot + c.Vector("FinalCheck.offset", {0, -2.25f, 0}),
                               c.Vector("FinalCheck.halfExtents", {0.5f, 0.35f, 0.5f}));
    refs.finalCheck = check->AddComponent<FinalCheck>();
    auto* guard = check->AddComponent<JamGuard>();
    guard->finalCheck = refs.finalCheck;
    guard->ingUI = refs.ingUI;
    guard->jamSeconds = c.Float("FinalCheck.jamSeconds", guard->jamSeconds);
    Object* label = Point(engine, "FinalCheckNumberText", refs.machine,
                          pivot + c.Vector("FinalCheck.labelOffset", {0, 2.6f, 0}));
    auto* number = label->AddComponent<platform::TextMesh3D>();
    number->text.assign(1, ' ');  // not = " ": GCC 12 at -O3 warns (-Wrestrict) falsely
    // Above the machine's sign, in the board's gold, large enough to read at a glance.
    number->color = {1.0f, 0.84f, 0.3f, 1};
    number->size = c.Float("FinalCheck.labelSize", 2.0f);
    label->AddComponent<platform::Animation>();
    label->AddComponent<FinalCheckNumberControl>()->FinalCheckNumberText = label;
    refs.finalCheck->FinalCheckNumberText = label;
    label->SetActive(false);
}

// A gently sloping channel that ends at a stop: registered balls roll to it and line up
// in order of arrival.
void BuildRestTrack(platform::Engine& engine, Object* machine, const platform::Config& c) {
    Vec3 from = c.Vector("Track.from", {5.8f, 2.9f, 0});
    Vec3 to = c.Vector("Track.to", {14.0f, 2.3f, 0});
    Vec3 along = to - from;
    float length = along.Length();
    float slope = std::atan2(along.y, along.x) * 180.0f / kPi;
    Vec3 middle = from + along * 0.5f;
    float halfDepth = c.Float("Track.halfDepth", 0.5f);
    Object* track = engine.CreateObject("RestTrack", machine);
    Wall(engine, "TrackFloor", track, middle, {length * 0.5f, 0.1f, halfDepth + 0.1f}, slope);
    // Walls and stops reach from under the floor to `wallHeight` above the track's line.
    const float height = c.Float("Track.wallHeight", 1.0f);
    const float up = (height - 0.1f) * 0.5f, half = (height + 0.1f) * 0.5f;
    for (float z : {-1.0f, 1.0f})
        Wall(engine, z < 0 ? "TrackBack" : "TrackFront", track,
             middle + Vec3{0, up, z * (halfDepth + 0.05f)}, {length * 0.5f, half, 0.05f}, slope);
    Wall(engine, "TrackStop", track, to + Vec3{0.1f, up, 0}, {0.1f, half, halfDepth});
    Wall(engine, "TrackEnd", track, from + Vec3{-0.1f, up, 0}, {0.1f, half, halfDepth});
}

void BuildPool(platform::Engine& engine, MainSceneRefs& refs, const platform::Config& c) {
    Object* poolParent = engine.CreateObject("BallPool", refs.world);
    Object* floor = Point(engine, "PoolFloor", poolParent, c.Vector("Pool.floor", {20, 0, 0}));
    platform::Collider::AddBox(*floor, c.Vector("Pool.floorHalfExtents", {3, 0.2f, 3}));
    BallManager* balls = refs.ballManager;
    balls->poolParent = poolParent;
    balls->poolSpawnPoint = c.Vector("Pool.position", {20, 1, 0});
    for (const auto& text : c.List("Drop.points")) {
        auto p = platform::Config::Parse("p = " + text, "scene/machine.cfg").Vector("p", {});
        balls->spawnPoint.push_back(p);
    }
    if (balls->spawnPoint.empty()) balls->spawnPoint.push_back({0, 11.2f, 0});
    balls->catCH = refs.catcher;
    balls->finalCheck = refs.finalCheck;
}

}  // namespace

namespace {

// Each drawn part wears the material its name's entry under [Look] gives (the name without
// its trailing digits: every HousingWall segment alike). The look only: no collider changes.
void DressMachine(Object& part, const platform::Config& c) {
    if (auto* mesh = part.GetComponent<platform::MeshRenderer>()) {
        std::string name = part.name();
        while (!name.empty() && std::isdigit(static_cast<unsigned char>(name.back())))
            name.pop_back();
        mesh->color = c.Colour("Look." + name, mesh->color);
    }
    for (Object* child : part.children()) DressMachine(*child, c);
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
    refs.sphere = BuildDrum(engine, refs.machine, c);
    ChurnWait* wait = BuildGate(engine, refs.machine, refs.sphere, c);
    BuildStream(engine, refs.machine, c);
    BuildCatchZone(engine, refs, c);
    wait->catchZone = refs.catchZone->GetComponent<platform::Collider>();
    BuildTurningPart(engine, refs, c);
    BuildFinalCheck(engine, refs, c);
    BuildRestTrack(engine, refs.machine, c);
    BuildPool(engine, refs, c);
    DressMachine(*refs.machine, c);
}

void BuildBalls(platform::Engine& engine, MainSceneRefs& refs) {
    auto c = platform::Config::Load("scene/machine.cfg");
    BallManager* manager = refs.ballManager;
    float radius = c.Float("Ball.radius", 0.35f);
    const int balls = GameModes::Shipped().HighestBall();
    for (int n = 1; n <= balls; ++n) {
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
        BallManager::Park(*ball);
        manager->BallPref.push_back(spring);
        refs.balls.push_back(spring);
    }
}

}  // namespace game
