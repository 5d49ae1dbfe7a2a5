// A bare Bullet world with the machine's bodies (a drum of 1,024 triangles, the balls of a
// mode) and the air stream's lift, for benchmarks that set the game beside Bullet alone.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace bench {

// The drum as a triangle mesh, balls dropped in a grid inside it, stepped like the game.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    btTriangleMesh mesh;
    std::unique_ptr<btBvhTriangleMeshShape> drumShape;
    btSphereShape ballShape{0.35f};
    std::unique_ptr<btCollisionObject> drum;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::vector<std::unique_ptr<btRigidBody>> parkedBalls;

    btBoxShape floorShape{btVector3(3, 0.2f, 3)};
    std::unique_ptr<btCollisionObject> floor;

    // `parked` more balls lie asleep on a floor away from the drum, packed side by side as
    // the game's pool holds the balls a mode does not use.
    explicit BareWorld(int count, int parked = 0) {
        const float pi = std::numbers::pi_v<float>, r = 4;
        auto p = [&](int ring, int seg) {
            float t = pi * ring / 16, f = 2 * pi * seg / 32;
            return btVector3(r * std::sin(t) * std::cos(f), r * std::cos(t) + 5,
                             r * std::sin(t) * std::sin(f));
        };
        for (int i = 0; i < 16; ++i)
            for (int s = 0; s < 32; ++s) {
                mesh.addTriangle(p(i, s), p(i + 1, s), p(i + 1, s + 1));
                mesh.addTriangle(p(i, s), p(i + 1, s + 1), p(i, s + 1));
            }
        drumShape = std::make_unique<btBvhTriangleMeshShape>(&mesh, true);
        drum = std::make_unique<btCollisionObject>();
        drum->setCollisionShape(drumShape.get());
        world.addCollisionObject(drum.get());
        btVector3 inertia;
        ballShape.calculateLocalInertia(0.05f, inertia);
        for (int n = 0; n < count; ++n) {
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(-1.8f + 0.75f * (n % 6), 2.0f + 0.75f * (n / 36),
                                    -1.8f + 0.75f * ((n / 6) % 6)));
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &ballShape, inertia);
            info.m_startWorldTransform = t;
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get());
            balls.push_back(std::move(body));
        }
        if (parked > 0) {
            floor = std::make_unique<btCollisionObject>();
            floor->setCollisionShape(&floorShape);
            floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(20, 0, 0)));
            world.addCollisionObject(floor.get());
        }
        for (int n = 0; n < parked; ++n) {
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(17.5f + 0.7f * (n % 7), 0.55f + 0.7f * (n / 49),
                                    -2.1f + 0.7f * ((n / 7) % 7)));
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &ballShape, inertia);
            info.m_startWorldTransform = t;
            auto body = std::make_unique<btRigidBody>(info);
            body->setSleepingThresholds(0.2f, 1.0f);
            world.addRigidBody(body.get());
            parkedBalls.push_back(std::move(body));
        }
    }
    ~BareWorld() {
        for (auto& b : balls) world.removeRigidBody(b.get());
        for (auto& b : parkedBalls) world.removeRigidBody(b.get());
        if (floor) world.removeCollisionObject(floor.get());
        world.removeCollisionObject(drum.get());
    }
    // The stream's lift, as the game's air stream writes it, so the balls churn alike.
    void Step() {
        for (auto& b : balls) {  // the parked balls are out of the stream
            btTransform t = b->getWorldTransform();
            if (t.getOrigin().y() < 5) t.getOrigin() += btVector3(0, 0.2f, 0);
            b->setWorldTransform(t);
        }
        world.stepSimulation(0.02f, 0);
    }
};

}  // namespace bench
