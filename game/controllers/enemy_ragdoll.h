#pragma once

#include <span>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/ray_hit.h"
#include "engine/time/routine.h"
#include "game/controllers/gather.h"

namespace engine
{
class CharacterJoint;
class Node;
class RigidBody;
class RopeBodyProxy;
} // namespace engine

namespace game
{

class EnemyController;
class RobotRig;

/// The physics skeleton of one robot and its knock-down: the rigid bodies, their rope proxies and joints, the
/// release to physics, the hold of an electrocution, the freeze into one statue and its shattering on death,
/// and a boss's get-up back onto the animated pose. Part of its EnemyController, which it lives in.
class EnemyRagdoll
{
public:
    explicit EnemyRagdoll(EnemyController& enemy) : enemy(enemy) {}

    /// At creation: collects the rig's bodies, proxies and joints, and makes every body a kinematic relay of
    /// `mass` that copies the animated pose.
    void Build(RobotRig& robot, float mass);

    /// Knock-down: stops the get-up, restarts the death check (alive only) and releases the bodies to physics.
    void KnockDown();
    /// Every body kinematic with continuous-speculative detection (the ragdoll is no longer released).
    void Hold();
    /// Every body kinematic with continuous-speculative detection.
    void SetBodiesKinematic();
    /// While the robot stands, its physics skeleton takes the animated pose (after the animator's update).
    void FollowAnimation();

    /// A boss lying still on `hit` (the ground below its main body) gets up.
    void StartGetUp(engine::RayHit hit);
    void StopGetUp();
    bool IsGettingUp() const { return getUpRoutine.IsRunning(); }

    /// Frozen: the joints go and every body after the first merges into it, a statue of `mass`.
    void Freeze(float mass);
    /// The joints go (death).
    void DestroyJoints();
    /// A frozen statue breaks into its pieces of `mass`, each flying on with the statue's motion where it was.
    /// False when the robot was not frozen.
    bool Shatter(float mass);
    /// Removes every body's node (the remains).
    void DestroyBodies();

    bool PhysicIsActive() const { return physicIsActive; }
    bool IsUp() const { return isUp; }
    /// Height of the enemy's parent at creation.
    float GroundPositionY() const { return groundPositionY; }
    engine::RigidBody* MainRigidBody() const;
    std::span<const engine::Ref<engine::RigidBody>> RigidBodies() const { return rigidBodies; }
    std::span<const engine::Ref<engine::RopeBodyProxy>> RopeBodyProxies() const { return ropeBodyProxies; }
    std::span<const engine::Ref<engine::CharacterJoint>> CharacterJoints() const { return characterJoints; }

private:
    engine::Routine GetUp(engine::RayHit hit);
    /// Turns the root onto the lying body's head direction and triggers the matching get-up.
    void TurnToGetUp();

    EnemyController& enemy;
    // The lists live in the object pool: the robots of a scene built again take those of the scene before.
    RefList<engine::RigidBody> rigidBodies;
    RefList<engine::RopeBodyProxy> ropeBodyProxies;
    RefList<engine::CharacterJoint> characterJoints;
    RefList<engine::Node> bonesFromRigidBody;
    engine::RoutineHandle getUpRoutine;
    float groundPositionY = 0.0f;
    bool physicIsActive = false;
    bool isUp = true;
};

} // namespace game
