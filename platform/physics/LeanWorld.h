// Bullet's dynamics world as the engine runs it, shared with the benchmarks' bare worlds so
// that both step the same way.
#pragma once

#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <btBulletDynamicsCommon.h>

namespace platform {

// Without two passes this engine never needs: Bullet's own damping (drag is the engine's
// rule, so every body's damping is 0) with motion prediction for sleeping bodies (they
// have no velocity), and the swept contacts of continuous collision (no body uses it).
class LeanWorld : public btDiscreteDynamicsWorld {
  public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

  protected:
    void predictUnconstraintMotion(btScalar step) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isActive() && !body->isStaticOrKinematicObject())
                body->predictIntegratedTransform(step, body->getInterpolationWorldTransform());
        }
    }
    void createPredictiveContacts(btScalar) override { releasePredictiveContacts(); }
};

// A body below these speeds for this long falls asleep.
constexpr float kSleepLinearSpeed = 0.2f;   // m/s
constexpr float kSleepAngularSpeed = 1.0f;  // rad/s
constexpr float kSleepAfterSeconds = 0.4f;

inline void ApplyEngineSettings(btDiscreteDynamicsWorld& world) {
    // The solver visits contacts in a shuffled order each step (its own generator, seeded
    // with the world): in a fixed order the bodies made first would always be resolved
    // first, which favours some balls over others in a pile that is stirred for minutes.
    world.getSolverInfo().m_solverMode |= SOLVER_RANDMIZE_ORDER;
    // Six passes instead of Bullet's ten: balls bounce off one another and the walls and
    // never stand in tall stacks, and 300 draws per setting took the same time (median and
    // 99th percentile within a second) with 10, 6 and 4 passes.
    world.getSolverInfo().m_numIterations = 6;
    // With Bullet's 2 s the balls parked in the pool, which land on one another at the
    // parking point, stayed awake shoving one another apart for some 9 s after the scene
    // started, into the first catches of a draw. The setting is Bullet's own, one for the
    // process.
    gDeactivationTime = kSleepAfterSeconds;
    // One island for the whole world: Bullet then hands every manifold to the solver at
    // once instead of sorting them by island first, a sort that took most of the time the
    // game's step spends beyond a bare world's. The balls waiting in the pool are out of
    // Bullet's world, so no sleeping pile is solved for nothing.
    world.getSimulationIslandManager()->setSplitIslands(false);
}

}  // namespace platform
