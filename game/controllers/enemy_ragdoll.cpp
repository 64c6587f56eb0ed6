/*
 * Owns the physics skeleton of a robot and moves it between following the animation, lying
 * released, being held, and being merged into a statue. Two flags carry the state: physicIsActive
 * tells whether the bodies are released, and isUp whether the animated pose may drive them.
 * KnockDown sets the first and clears the second; a boss's GetUp holds the bodies, blends the pose
 * back and only then sets isUp. Freeze shortens the body list to its first entry and remembers the
 * other nodes, from which Shatter rebuilds the bodies at death.
 */
#include "game/controllers/enemy_ragdoll.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope_body_proxy.h"
#include "engine/time/time.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/rigs/robot_rig.h"

namespace game
{

namespace
{

using engine::Vec3;

constexpr engine::AnimatorKey GetUpFrontKey{"Get Up Front"};
constexpr engine::AnimatorKey GetUpBackKey{"Get Up Back"};
constexpr Vec3 WorldUp(0.0f, 1.0f, 0.0f);

float AngleBetween(Vec3 a, Vec3 b)
{
    const float la = glm::length(a);
    const float lb = glm::length(b);
    // A near-zero vector has no direction, so the angle counts as 0 instead of dividing by zero.
    // The clamp below keeps rounding, such as a cosine of 1.0000001, from making acos return NaN.
    if (la < 1e-6f || lb < 1e-6f)
    {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

} // namespace

// ---- The bodies ----

void EnemyRagdoll::Build(RobotRig& robot, float mass)
{
    // Meant to run once per robot: it appends to the lists and adds a component to every body. The
    // rig's bodies and joints must all be live, as they are used without a test.
    const engine::Node* root = enemy.GetNode();
    groundPositionY = root->Parent() ? root->Parent()->Position().y : root->Position().y;
    // The rig's counts are known: each list takes its memory once.
    const auto bodies = robot.Bodies();
    const auto joints = robot.Joints();
    rigidBodies.reserve(rigidBodies.size() + bodies.size());
    ropeBodyProxies.reserve(ropeBodyProxies.size() + bodies.size());
    characterJoints.reserve(characterJoints.size() + joints.size());
    for (const engine::Ref<engine::RigidBody>& body : bodies)
    {
        rigidBodies.push_back(body);
        // A proxy already on the node is reused. Proxies are appended in step with the bodies, so
        // the same index means the same bone in both lists, which Freeze relies on.
        engine::RopeBodyProxy* proxy = body->GetNode()->GetComponent<engine::RopeBodyProxy>();
        ropeBodyProxies.emplace_back(proxy ? proxy : body->GetNode()->AddComponent<engine::RopeBodyProxy>());
    }
    characterJoints.insert(characterJoints.end(), joints.begin(), joints.end());
    for (std::size_t i = 0; i < rigidBodies.size(); ++i)
    {
        engine::RigidBody* body = rigidBodies[i].Get();
        body->SetMass(mass);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetKinematic(true);
        body->GetNode()->AddComponent<BodyController>(&enemy);
        ropeBodyProxies[i]->SetKinematicForParticles(true);
    }
    for (const engine::Ref<engine::CharacterJoint>& joint : characterJoints)
    {
        joint->SetSwingLimits(0.0f, 0.0f);
    }
}

engine::RigidBody* EnemyRagdoll::MainRigidBody() const
{
    // The first body in the list is the main one; Freeze keeps exactly this entry, so the answer
    // stays the same for a statue.
    return rigidBodies.empty() ? nullptr : rigidBodies.front().Get();
}

void EnemyRagdoll::SetBodiesKinematic()
{
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetKinematic(true);
            body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        }
    }
}

void EnemyRagdoll::Hold()
{
    SetBodiesKinematic();
    physicIsActive = false;
}

void EnemyRagdoll::FollowAnimation()
{
    // Both flags are needed. A robot held after a knock-down, or one getting up, is not released
    // but not up either, and copying the animation then would overwrite the held pose or the
    // blend.
    if (!physicIsActive && isUp)
    {
        if (RobotRig* robot = enemy.rig.Get())
        {
            robot->CopyAnimatedToPhysics();
        }
    }
}

// ---- Knock-down ----

void EnemyRagdoll::KnockDown()
{
    // A get-up under way would go on moving the bodies, so it stops first. The check restarts even
    // if the robot is already down, which sets its clock and start position anew.
    StopGetUp();
    enemy.death.StopCheck();
    if (!enemy.IsDead())
    {
        enemy.death.StartCheck();
    }
    // A second knock-down leaves the bodies alone, so they keep the speed they have.
    if (physicIsActive)
    {
        return;
    }
    enemy.DeactivateTarget();
    physicIsActive = true;
    enemy.isMove = false;
    isUp = false;
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            // The bodies start from rest, so a push such as a trampoline's has to be applied after
            // this call.
            body->SetKinematic(false);
            body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
            body->SetVelocity(Vec3(0.0f));
            body->SetAngularVelocity(Vec3(0.0f));
        }
    }
}

// ---- The get-up of a boss ----

void EnemyRagdoll::StartGetUp(engine::RayHit hit)
{
    // The death check keeps running during the random delay in GetUp and may ask again, so a
    // get-up in progress is not started twice.
    if (!getUpRoutine.IsRunning())
    {
        getUpRoutine = enemy.StartRoutine(GetUp(hit), "GetUp");
    }
}

void EnemyRagdoll::StopGetUp()
{
    enemy.StopRecorded(getUpRoutine);
}

engine::Routine EnemyRagdoll::GetUp(engine::RayHit hit)
{
    if (enemy.IsDead())
    {
        co_return;
    }
    co_await engine::Wait(engine::Random::Range(0.0f, 0.5f));
    // The delay leaves time for the robot to die or lose its parts, so everything is tested again
    // before use.
    RobotRig* robot = enemy.rig.Get();
    engine::RigidBody* main = MainRigidBody();
    if (enemy.IsDead() || !robot || !main)
    {
        co_return;
    }
    enemy.DeactivateElectricity();
    // Resting more than 0.1 above the height recorded at creation counts as another level: with
    // 0.0 recorded, a hit at 0.05 changes nothing and one at 0.5 sets the flag.
    if (hit.point.y > groundPositionY + 0.1f)
    {
        enemy.isStaticEnemy = true;
    }
    // The check has to end here, or it could still kill the boss or count it as lying while it
    // rises.
    enemy.death.StopCheck();
    enemy.RemoveRopesAction.Raise();
    Hold();

    engine::Node* root = enemy.GetNode();
    engine::Node* mainNode = main->GetNode();
    // The root moves to the ground point and the main body gets the same shift back, so the
    // visible body stays put. With the root at (0, 0, 0) and the hit at (2, 0, 1) the offset is
    // (-2, 0, -1): subtracting it puts the root at (2, 0, 1), and adding it to the main node
    // undoes that move.
    const Vec3 offset = root->Position() - hit.point;
    root->SetPosition(root->Position() - offset);
    mainNode->SetPosition(mainNode->Position() + offset);
    TurnToGetUp();

    // The lying pose is saved after the root has moved and turned, so that the blend starts from
    // where the body now is.
    const RobotPose lying = robot->PhysicsPose();
    float time = 0.0f;
    while (time < 1.0f)
    {
        // Time is added before blending, so the last pass reaches at least 1.0 and the animated
        // pose has taken over before isUp lets FollowAnimation continue.
        time += float(engine::Time::DeltaTime());
        robot->BlendAnimatedOverPhysics(lying, time);
        co_await engine::NextFrame();
    }
    isUp = true;
    enemy.ActivateTarget();
}

void EnemyRagdoll::TurnToGetUp()
{
    engine::Node* root = enemy.GetNode();
    engine::Node* mainNode = MainRigidBody()->GetNode();
    Vec3 direction = mainNode->Up();
    direction.y = 0.0f;
    // A body standing exactly upright has no horizontal part in its up vector, so the root's own
    // forward is used and no division by zero occurs.
    direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : root->Forward();
    engine::Animator* a = enemy.animator.Get();
    // An angle above 90 degrees means the body's forward points downwards, so it lies on its
    // front. Lying on its back, it needs the heading reversed as well as the other animation.
    if (AngleBetween(mainNode->Forward(), WorldUp) > 90.0f)
    {
        if (a)
        {
            a->SetTrigger(GetUpFrontKey);
        }
    }
    else
    {
        if (a)
        {
            a->SetTrigger(GetUpBackKey);
        }
        direction = -direction;
    }
    // The angles have no sign, so the side is found by comparing left with right. At 30 degrees
    // from forward, a left angle of 120 and a right one of 60 give a yaw of 30; swapped, they give
    // -30.
    const float left = AngleBetween(direction, -root->Right());
    const float right = AngleBetween(direction, root->Right());
    const float forward = AngleBetween(direction, root->Forward());
    const float yaw = left < right ? -forward : forward;
    root->SetRotation(glm::angleAxis(glm::radians(yaw), WorldUp) * root->Rotation());
    // The opposite turn cancels the root's yaw, so the lying body keeps its orientation.
    mainNode->SetPositionAndRotation(mainNode->Position(),
                                     glm::angleAxis(glm::radians(-yaw), WorldUp) * mainNode->Rotation());
}

// ---- Freezing and shattering ----

void EnemyRagdoll::DestroyJoints()
{
    engine::Scene& scene = enemy.GetNode()->GetScene();
    for (const engine::Ref<engine::CharacterJoint>& joint : characterJoints)
    {
        if (engine::CharacterJoint* j = joint.Get())
        {
            scene.Destroy(j);
        }
    }
    // Cleared so that the call at death finds nothing more to destroy after a freeze.
    characterJoints.clear();
}

void EnemyRagdoll::Freeze(float mass)
{
    DestroyJoints();
    engine::Scene& scene = enemy.GetNode()->GetScene();
    bonesFromRigidBody.reserve(rigidBodies.size());
    // Starts at 1 to spare the main body. On a robot already frozen the list has one entry, so the
    // loop does nothing and the remembered bones are kept.
    for (std::size_t i = 1; i < rigidBodies.size(); ++i)
    {
        if (engine::RigidBody* body = rigidBodies[i].Get())
        {
            // The node is remembered before its body is destroyed, since Shatter can reach the
            // bone only through it.
            bonesFromRigidBody.emplace_back(body->GetNode());
        }
        if (engine::RopeBodyProxy* proxy = i < ropeBodyProxies.size() ? ropeBodyProxies[i].Get() : nullptr)
        {
            scene.Destroy(proxy);
        }
        if (engine::RigidBody* body = rigidBodies[i].Get())
        {
            scene.Destroy(body);
        }
    }
    // The minimum keeps an empty list empty, where a plain resize to 1 would add a null entry.
    rigidBodies.resize(std::min<std::size_t>(rigidBodies.size(), 1));
    ropeBodyProxies.resize(std::min<std::size_t>(ropeBodyProxies.size(), 1));
    if (engine::RigidBody* main = MainRigidBody())
    {
        main->SetMass(mass);
    }
}

bool EnemyRagdoll::Shatter(float mass)
{
    if (bonesFromRigidBody.empty())
    {
        return false;
    }
    engine::RigidBody* statue = MainRigidBody();
    engine::Node* pieces = enemy.rig ? enemy.rig->GetNode() : enemy.GetNode();
    rigidBodies.reserve(rigidBodies.size() + bonesFromRigidBody.size());
    ropeBodyProxies.reserve(ropeBodyProxies.size() + bonesFromRigidBody.size());
    for (const engine::Ref<engine::Node>& ref : bonesFromRigidBody)
    {
        engine::Node* bone = ref.Get();
        if (!bone)
        {
            continue;
        }
        // The statue's motion at the bone includes its spin: at 2 radians per second, a bone 0.5
        // from the axis gets a speed of 1 on top of the statue's own. Without a statue the piece
        // starts at rest.
        const Vec3 velocity = statue ? statue->PointVelocity(bone->Position()) : Vec3(0.0f);
        // Bones that hung from one another become siblings, so that no piece is dragged along by
        // its former parent.
        bone->SetParent(pieces, true);
        auto* body = bone->AddComponent<engine::RigidBody>(engine::RigidBodySettings{
            .mass = mass, .collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic});
        body->SetVelocity(velocity);
        rigidBodies.emplace_back(body);
        ropeBodyProxies.emplace_back(
            bone->AddComponent<engine::RopeBodyProxy>(engine::RopeBodyProxySettings{.kinematicForParticles = true}));
    }
    return true;
}

void EnemyRagdoll::DestroyBodies()
{
    engine::Scene& scene = enemy.GetNode()->GetScene();
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        // Destroying one node may take others beneath it along, so each reference is tested before
        // use.
        if (engine::RigidBody* body = ref.Get())
        {
            scene.Destroy(body->GetNode());
        }
    }
}

} // namespace game
