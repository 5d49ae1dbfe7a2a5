// One frame of the main scene with 90 balls in the drum at the draw's time scale of 3,
// beside the same bodies stepped in a bare Bullet world, and their ratio.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <numbers>
#include <vector>

#include "app/GameHost.h"
#include "game/draw/BallManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Widgets.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
double gSceneFrame = 0, gBareFrame = 0;

std::unique_ptr<platform::Engine> FilledScene() {
    platform::Log::SetEcho(false);
    platform::HostOptions options;
    options.clock = platform::DeviceMoment{};
    auto engine = app::MakeHeadlessEngine(options, platform::MakeMemoryStore());
    engine->LoadScene(0);
    engine->LoadPendingScene();
    engine->Frame(kFrame);
    for (auto* c : engine->FindComponents<platform::Button>())
        if (c->gameObject().name() == "IntroStartButton") c->Click();
    for (auto* c : engine->FindComponents<platform::Button>())
        if (c->gameObject().name() == "Mode590Button") c->Click();
    for (int i = 0; i < 200; ++i) engine->Frame(kFrame);
    for (auto* c : engine->FindComponents<platform::Button>())
        if (c->gameObject().name() == "StartButton") c->Click();
    for (int i = 0; i < 120; ++i) engine->Frame(kFrame);  // running at time scale 3
    return engine;
}

void BM_MainSceneFrame(benchmark::State& state) {
    auto engine = FilledScene();
    for (auto _ : state) engine->Frame(kFrame);
    state.counters["balls"] = 90;
    state.counters["steps_per_frame"] = 2.5;
}

// The same 90 balls in a bare Bullet world: a static drum mesh of the same size and
// triangles, 2.5 steps of 0.02 s per frame on average, as at time scale 3.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> drumShape;
    btCollisionObject drum;
    btSphereShape ball{0.35f};
    std::vector<std::unique_ptr<btRigidBody>> balls;

    BareWorld() {
        const int rings = 16, segments = 32;
        const float r = 4;
        auto point = [&](int i, int j) {
            float t = std::numbers::pi_v<float> * static_cast<float>(i) / rings;
            float p = 2 * std::numbers::pi_v<float> * static_cast<float>(j) / segments;
            return btVector3(r * std::sin(t) * std::cos(p), r * std::cos(t), r * std::sin(t) * std::sin(p));
        };
        for (int i = 0; i < rings; ++i)
            for (int j = 0; j < segments; ++j) {
                mesh.addTriangle(point(i, j), point(i + 1, j), point(i + 1, j + 1));
                mesh.addTriangle(point(i, j), point(i + 1, j + 1), point(i, j + 1));
            }
        drumShape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
        drum.setCollisionShape(drumShape.get());
        drum.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
        world.addCollisionObject(&drum);
        btVector3 inertia;
        ball.calculateLocalInertia(0.05f, inertia);
        for (int n = 0; n < 90; ++n) {
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &ball, inertia);
            auto body = std::make_unique<btRigidBody>(info);
            body->setWorldTransform(btTransform(btQuaternion::getIdentity(),
                                                btVector3(static_cast<float>(n % 6) * 0.75f - 1.9f,
                                                          2 + static_cast<float>(n / 36) * 0.75f,
                                                          static_cast<float>((n / 6) % 6) * 0.75f - 1.9f)));
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setRestitution(0.7f);
            body->setFriction(0.3f);
            world.addRigidBody(body.get());
            balls.push_back(std::move(body));
        }
        for (int i = 0; i < 200; ++i) world.stepSimulation(0.02f, 0);
    }
    ~BareWorld() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        world.removeCollisionObject(&drum);
    }
};

void BM_BareBulletFrame(benchmark::State& state) {
    BareWorld bare;
    int frame = 0;
    for (auto _ : state) {
        int steps = (frame++ % 2 == 0) ? 2 : 3;  // 2.5 steps a frame on average
        for (int s = 0; s < steps; ++s) bare.world.stepSimulation(0.02f, 0);
    }
    state.counters["balls"] = 90;
    state.counters["steps_per_frame"] = 2.5;
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs) {
            double perIteration = run.GetAdjustedRealTime();
            if (run.benchmark_name().find("MainScene") != std::string::npos) gSceneFrame = perIteration;
            if (run.benchmark_name().find("BareBullet") != std::string::npos) gBareFrame = perIteration;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

BENCHMARK(BM_MainSceneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBulletFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (gSceneFrame > 0 && gBareFrame > 0)
        std::cout << "ratio scene frame / bare Bullet frame = " << gSceneFrame / gBareFrame << "\n";
    benchmark::Shutdown();
}
