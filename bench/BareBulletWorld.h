// A bare Bullet world with the machine's bodies (the drum's wall of 16 x 32 faces, the
// balls of a mode) and the air stream's lift, for benchmarks that set the game beside
// Bullet alone. It steps as the engine's world does (the same contacts, solver passes and
// sleep), without any of the game.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics/LeanWorld.h"
#include "platform/physics/SphereContacts.h"

namespace bench {

// The drum, balls dropped in a grid inside it, stepped like the game.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    platform::SphereContacts contacts;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    platform::LeanWorld world{&dispatcher, &broadphase, &solver, &config};
    platform::HollowSphereShape drumShape{4, 16, 32};
    btSphereShape ballShape{0.35f};
    std::unique_ptr<btCollisionObject> drum;
    std::vector<std::unique_ptr<btRigidBody>> balls;
    std::vector<std::unique_ptr<btRigidBody>> parkedBalls;

    btBoxShape floorShape{btVector3(3, 0.2f, 3)};
    std::unique_ptr<btCollisionObject> floor;

    // `parked` more balls lie asleep on a floor away from the drum, packed side by side as
    // the game's pool holds the balls a mode does not use.
    explicit BareWorld(int count, int parked = 0) {
        contacts.RegisterWith(dispatcher);
        platform::ApplyEngineSettings(world);
        broadphase.m_deferedcollide = true;
        drum = std::make_unique<btCollisionObject>();
        drum->setCollisionShape(&drumShape);
        drum->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
        // Bullet multiplies the two bodies' values where the engine averages materials:
        // these products come close to the game's bounce (0.7 ball on ball, 0.675 on the
        // wall) and friction (0.3).
        drum->setRestitution(0.8f);
        drum->setFriction(0.55f);
        world.addCollisionObject(drum.get());
        btVector3 inertia;
        ballShape.calculateLocalInertia(0.05f, inertia);
        for (int n = 0; n < count; ++n) {
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(-1.8f + 0.75f * (n % 6), 2.0f + 0.75f * (n / 36),
                                    -1.8f + 0.75f * ((n / 6) % 6)));
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &ballShape, inertia);
            info.m_startWorldTransform = t;
            info.m_restitution = 0.84f;
            info.m_friction = 0.55f;
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            // As the engine builds its balls: spheres gain nothing from the gyroscopic term.
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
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
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            body->setSleepingThresholds(platform::kSleepLinearSpeed, platform::kSleepAngularSpeed);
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
    // The stream's lift, as the game's air stream writes it, so the balls churn alike: the
    // stream holds a ball whose sphere meets its box (the top at y 5), so up to a centre a
    // radius above the top.
    void Step() {
        for (auto& b : balls) {  // the parked balls are out of the stream
            btTransform t = b->getWorldTransform();
            if (t.getOrigin().y() < 5.35f) t.getOrigin() += btVector3(0, 0.2f, 0);
            b->setWorldTransform(t);
        }
        world.stepSimulation(0.02f, 0);
    }
};

}  // namespace bench
