// A bare Bullet world with the machine's bodies (the drum's wall of 16 x 32 faces, the
// balls of a mode) and the air stream's lift, for benchmarks that set the game beside
// Bullet alone. It steps as the engine's world does (the same contacts, solver passes and
// sleep) with the game's physics (its materials, the angular drag, the kick two balls get
// when they begin to touch), without any of the game.
#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "platform/physics/LeanWorld.h"
#include "platform/physics/SphereContacts.h"

namespace bench {

// A solid box of the game's machine outside the drum (the housing, the shelf, the track,
// the pool's floor), as the game's world holds it.
struct StaticBox {
    btVector3 center, halfExtents;
    btQuaternion rotation;
};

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
    std::vector<std::unique_ptr<btBoxShape>> boxShapes;
    std::vector<std::unique_ptr<btCollisionObject>> boxes;
    // The touching pairs of balls of the last step, for the kicks of new touches.
    std::vector<uint64_t> touching, touchingBefore;
    std::mt19937 random{7};

    static inline const float kBallBounce = std::sqrt(0.7f), kBallFriction = std::sqrt(0.3f);

    // `parked` more balls lie asleep on a floor away from the drum, packed side by side as
    // the game's pool holds the balls a mode does not use. `solids` are the machine's boxes,
    // the pool's floor among them; without them the floor alone is laid for parked balls.
    explicit BareWorld(int count, int parked = 0, const std::vector<StaticBox>& solids = {}) {
        contacts.RegisterWith(dispatcher);
        platform::ApplyEngineSettings(world);
        // The engine's gravity, not Bullet's default of 10; bodies added later take it.
        world.setGravity(btVector3(0, -9.81f, 0));
        // As in the engine's world: a static body's bounds are not refreshed every step.
        world.setForceUpdateAllAabbs(false);
        broadphase.m_deferedcollide = true;
        for (const StaticBox& box : solids) {
            boxShapes.push_back(std::make_unique<btBoxShape>(box.halfExtents));
            auto o = std::make_unique<btCollisionObject>();
            o->setCollisionShape(boxShapes.back().get());
            o->setWorldTransform(btTransform(box.rotation, box.center));
            o->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(
                o.get(), btBroadphaseProxy::StaticFilter,
                btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
            boxes.push_back(std::move(o));
        }
        drum = std::make_unique<btCollisionObject>();
        drum->setCollisionShape(&drumShape);
        drum->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, 5, 0)));
        // Bullet multiplies the two bodies' values where the engine averages materials:
        // these products are the game's bounce (0.7 ball on ball, 0.675 on the wall, the
        // mean of its 0.7 and the drum's 0.65) and friction (0.3).
        drum->setRestitution(0.675f / kBallBounce);
        drum->setFriction(0.3f / kBallFriction);
        // As every static collider of the engine: asleep, meeting only awake bodies.
        drum->setActivationState(ISLAND_SLEEPING);
        world.addCollisionObject(drum.get());
        btVector3 inertia;
        ballShape.calculateLocalInertia(0.05f, inertia);
        for (int n = 0; n < count; ++n) {
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(-1.8f + 0.75f * (n % 6), 2.0f + 0.75f * (n / 36),
                                    -1.8f + 0.75f * ((n / 6) % 6)));
            btRigidBody::btRigidBodyConstructionInfo info(0.05f, nullptr, &ballShape, inertia);
            info.m_startWorldTransform = t;
            info.m_restitution = kBallBounce;
            info.m_friction = kBallFriction;
            auto body = std::make_unique<btRigidBody>(info);
            body->setActivationState(DISABLE_DEACTIVATION);
            body->setUserIndex(n + 1);  // from 1: the balls of the drum
            // As the engine builds its balls: spheres gain nothing from the gyroscopic term.
            body->setFlags(body->getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
            world.addRigidBody(body.get());
            balls.push_back(std::move(body));
        }
        if (parked > 0 && solids.empty()) {
            floor = std::make_unique<btCollisionObject>();
            floor->setCollisionShape(&floorShape);
            floor->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(20, 0, 0)));
            floor->setActivationState(ISLAND_SLEEPING);
            world.addCollisionObject(floor.get());
        }
        // Where the game's pool lays its balls out: rows of 9 by 5, 0.72 apart (a ball is
        // 0.70 wide, so neighbours do not touch), layer on layer of 45, on the floor.
        for (int n = 0; n < parked; ++n) {
            btTransform t(btQuaternion::getIdentity(),
                          btVector3(17.1f + 0.72f * static_cast<float>(n % 9),
                                    0.55f + 0.72f * static_cast<float>(n / 45),
                                    -1.45f + 0.72f * static_cast<float>((n / 9) % 5)));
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
        for (auto& o : boxes) world.removeCollisionObject(o.get());
        world.removeCollisionObject(drum.get());
    }
    // The stream's lift, as the game's air stream writes it, so the balls churn alike: the
    // stream holds a ball whose sphere meets its box (the top at y 5), so up to a centre a
    // radius above the top. The engine's angular drag (0.05) and the balls' kicks follow.
    void Step() {
        for (auto& b : balls) {  // the parked balls are out of the stream
            btTransform t = b->getWorldTransform();
            if (t.getOrigin().y() < 5.35f) t.getOrigin() += btVector3(0, 0.2f, 0);
            b->setWorldTransform(t);
            b->setAngularVelocity(b->getAngularVelocity() * (1.0f / (1.0f + 0.05f * 0.02f)));
        }
        world.stepSimulation(0.02f, 0);
        Kick();
    }
    // Two balls that begin to touch each get a random push over the next step, as the
    // game's balls do (forces of 0.1 to 1 upward and either way across).
    void Kick() {
        std::swap(touching, touchingBefore);
        touching.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            btPersistentManifold* m = dispatcher.getManifoldByIndexInternal(i);
            const int a = m->getBody0()->getUserIndex(), b = m->getBody1()->getUserIndex();
            if (a <= 0 || b <= 0) continue;  // Bullet's default index is -1
            for (int p = 0; p < m->getNumContacts(); ++p)
                if (m->getContactPoint(p).getDistance() <= 0) {
                    touching.push_back(static_cast<uint64_t>(std::min(a, b)) << 32 |
                                       static_cast<uint64_t>(std::max(a, b)));
                    break;
                }
        }
        std::sort(touching.begin(), touching.end());
        std::uniform_real_distribution<float> size(0.1f, 1.0f);
        std::bernoulli_distribution flip;
        for (uint64_t pair : touching) {
            if (std::binary_search(touchingBefore.begin(), touchingBefore.end(), pair)) continue;
            for (uint64_t ball : {pair >> 32, pair & 0xffffffffu}) {
                const float y = size(random), x = size(random), z = size(random);
                balls[ball - 1]->applyCentralForce(
                    btVector3(flip(random) ? x : -x, y, flip(random) ? z : -z));
            }
        }
    }
};

}  // namespace bench
