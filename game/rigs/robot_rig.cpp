/*
 * Assembles a robot from two copies of one bone list and makes the drawn copy follow the animated
 * one. Build creates the animated bones, then the physics bones with their bodies, joints and
 * meshes, then the Animator. While the bodies are kinematic, CopyAnimatedToPhysics carries the
 * current pose across; SetRagdoll(true) leaves the bodies to the simulation, and
 * BlendAnimatedOverPhysics leads back to the animation from a snapshot taken with PhysicsPose. One
 * index runs through bones, bodies and renderers, while joints sit one lower because the pelvis
 * has none. The per-bone loops after the build skip null references, so a robot that has lost
 * bones still works.
 */
#include "game/rigs/robot_rig.h"

#include <algorithm>

#include "engine/animation/skeleton.h"
#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "game/controllers/tags.h"
#include "game/rigs/robot_bones.h"
#include "game/rigs/robot_clips.h"
#include "game/rigs/robot_meshes.h"

namespace game
{

namespace
{

using engine::Vec3;
using engine::Vec4;

constexpr float BossScale = 1.45f;
// A little more than a loose body's: a robot knocked down settles in a second or two instead of
// flapping its light forearms.
constexpr float RagdollLinearDamping = 0.1f;
constexpr float RagdollAngularDamping = 0.92f;
const Vec4 RobotColor(0.55f, 0.78f, 0.95f, 1.0f);
const Vec4 BossColor(0.92f, 0.42f, 0.3f, 1.0f);

// Each variant's material is made on first use and then shared by all robots of that variant, so a
// change to it would show on every one of them.
const engine::MaterialPtr& EyesMaterial(bool boss)
{
    static const engine::MaterialPtr robot = []
    {
        auto m = engine::Material::Create(Vec4(0.35f, 1.0f, 0.95f, 1.0f));
        m->SetUnlit(true);
        return m;
    }();
    static const engine::MaterialPtr bossEyes = []
    {
        auto m = engine::Material::Create(Vec4(1.0f, 0.85f, 0.2f, 1.0f));
        m->SetUnlit(true);
        return m;
    }();
    return boss ? bossEyes : robot;
}

void AddColliders(engine::Node& bone, const RobotBoneShape& shape)
{
    if (shape.isBox)
    {
        bone.AddComponent<engine::BoxCollider>(
            engine::BoxColliderSettings{.center = shape.center, .size = shape.boxSize});
        return;
    }
    bone.AddComponent<engine::CapsuleCollider>(
        engine::CapsuleColliderSettings{.center = shape.center, .radius = shape.radius, .height = shape.height});
    if (shape.contacts.size() > 2) // a lower leg: its foot
    {
        // The box spans y from -0.45 to -0.36 and z from -0.085 to 0.185, so the foot reaches
        // further in front of the shin than behind it.
        bone.AddComponent<engine::BoxCollider>(
            engine::BoxColliderSettings{.center = Vec3(0, -0.405f, 0.05f), .size = Vec3(0.15f, 0.09f, 0.27f)});
    }
}

/// Builds a skeleton of the robot's bones under `root` and keeps its bones in `into`.
engine::Skeleton BuildSkeleton(engine::Node& root, std::span<engine::Ref<engine::Node>, RobotBoneCount> into)
{
    engine::Skeleton skeleton = engine::Skeleton::Build(RobotBones::Skeleton(), &root);
    // Bounded by both counts: a slot past the skeleton's last bone keeps its null reference.
    for (std::size_t i = 0; i < RobotBoneCount && i < skeleton.BoneCount(); ++i)
    {
        into[i] = skeleton.Bone(i);
    }
    return skeleton;
}

} // namespace

RobotRig& RobotRig::Build(engine::Node& root, const RobotRigSettings& settings)
{
    auto* rig = root.AddComponent<RobotRig>();
    // Set before BuildPhysics, which reads it to choose the mesh parts and the eyes.
    rig->boss = settings.boss;
    // A scale of 0 or less falls back to the variant's own. It goes on the root, so both skeletons
    // grow alike and stay comparable bone by bone.
    const float scale = settings.scale > 0 ? settings.scale : settings.boss ? BossScale : 1.0f;
    root.SetLocalScale(Vec3(scale));
    rig->livingTexture = settings.texture ? settings.texture : RobotMeshes::LivingTexture(settings.boss);
    rig->deadTexture = settings.deadTexture ? settings.deadTexture : RobotMeshes::DeadTexture(settings.boss);
    const Vec4 color = settings.color.a > 0 ? settings.color : settings.boss ? BossColor : RobotColor;
    // Has to exist before BuildPhysics, which hands this one instance to every mesh part.
    rig->material = engine::Material::Create(color, rig->livingTexture);
    rig->material->SetName(settings.boss ? "Boss Robot" : "Robot");
    rig->BuildAnimated(root);
    // The mass is per bone, not per robot: with 11 bones a boss weighs 22 in all, a plain robot
    // 11.
    rig->BuildPhysics(root, settings.boss ? 2.0f : 1.0f);
    rig->animator = root.AddComponent<engine::Animator>(RobotClips::Controller());
    return *rig;
}

void RobotRig::BuildAnimated(engine::Node& root)
{
    // The returned skeleton is dropped; later calls reach the bones through the references stored
    // in animatedBones.
    BuildSkeleton(root, animatedBones);
}

// Works in two passes, bodies first and joints second, so that a joint can count on its parent's
// body being there.
void RobotRig::BuildPhysics(engine::Node& root, float mass)
{
    const engine::Skeleton skeleton = BuildSkeleton(root, physicsBones);
    skeleton.Root()->SetName(RobotBones::PhysicsRootName);
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        engine::Node& bone = *skeleton.Bone(i);
        const RobotBoneShape& shape = RobotBones::Shape(RobotBone(i));
        bone.SetTag(Tags::Enemy);
        AddColliders(bone, shape);
        bodies[i] = bone.AddComponent<engine::RigidBody>(
            engine::RigidBodySettings{.mass = mass,
                                      .isKinematic = true,
                                      .collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative,
                                      .linearDamping = RagdollLinearDamping,
                                      .angularDamping = RagdollAngularDamping});
        renderers[i] = bone.AddComponent<engine::MeshRenderer>(RobotMeshes::Part(RobotBone(i), boss), material);
    }
    // Starts at 1 because the pelvis has no parent to hang from; bone 1 fills joints[0] and bone
    // 10 fills joints[9].
    for (std::size_t i = 1; i < RobotBoneCount; ++i)
    {
        const RobotBoneShape& shape = RobotBones::Shape(RobotBone(i));
        engine::Node* bone = physicsBones[i].Get();
        joints[i - 1] = bone->AddComponent<engine::CharacterJoint>(
            engine::CharacterJointSettings{.connectedBody = bodies[std::size_t(RobotBones::Parent(RobotBone(i)))].Get(),
                                           .axis = Vec3(1, 0, 0),
                                           .swingAxis = Vec3(0, 1, 0),
                                           .lowTwistLimit = shape.lowTwist,
                                           .highTwistLimit = shape.highTwist,
                                           .swing1Limit = shape.swing1,
                                           .swing2Limit = shape.swing2});
    }
    // A second renderer on the head, left out of the renderers list and given its own material, so
    // recolouring or retexturing the robot leaves the eyes as they are.
    physicsBones[std::size_t(RobotBone::Head)]->AddComponent<engine::MeshRenderer>(RobotMeshes::Eyes(),
                                                                                   EyesMaterial(boss));
}

void RobotRig::CopyAnimatedToPhysics()
{
    const engine::Node* animatedRoot = animatedBones.front().Get();
    const engine::Node* physicsRoot = physicsBones.front().Get();
    // Side by side under one parent, equal local placements are equal world placements.
    const bool siblings = animatedRoot && physicsRoot && animatedRoot->Parent() == physicsRoot->Parent();
    // Hierarchy order matters: a parent is placed before its children, since moving it afterwards
    // would carry them off their spots.
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        const engine::Node* from = animatedBones[i].Get();
        engine::Node* to = physicsBones[i].Get();
        if (!from || !to)
        {
            continue;
        }
        // The local copy holds only while the bone still hangs from its original physics parent;
        // one that was moved elsewhere takes the world placement below. The pelvis is tested first
        // because it has no parent bone to look up.
        if (siblings && (i == 0 || to->Parent() == physicsBones[std::size_t(RobotBones::Parent(RobotBone(i)))].Get()))
        {
            to->SetLocalPosition(from->LocalPosition());
            to->SetLocalRotation(from->LocalRotation());
        }
        else
        {
            to->SetPositionAndRotation(from->Position(), from->Rotation());
        }
    }
}

RobotPose RobotRig::PhysicsPose() const
{
    // Value-initialised, so a destroyed bone reads as the origin with the identity rotation.
    RobotPose pose{};
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        if (const engine::Node* bone = physicsBones[i].Get())
        {
            pose[i] = {bone->Position(), bone->Rotation()};
        }
    }
    return pose;
}

void RobotRig::BlendAnimatedOverPhysics(const RobotPose& from, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    for (std::size_t i = 0; i < RobotBoneCount; ++i)
    {
        const engine::Node* target = animatedBones[i].Get();
        engine::Node* bone = physicsBones[i].Get();
        if (!target || !bone)
        {
            continue;
        }
        engine::Quat goal = target->Rotation();
        // A quaternion and its negative are the same rotation, but lerping between opposite signs
        // takes the long way round. With goal equal to minus the start, the dot is -1 and the
        // midpoint at t 0.5 would be zero, which cannot be normalised.
        if (glm::dot(goal, from[i].rotation) < 0)
        {
            goal = -goal;
        }
        // World placements, written parents first; at t 0 the bone has its snapshot pose, at t 1
        // the animated one.
        bone->SetPositionAndRotation(glm::mix(from[i].position, target->Position(), t),
                                     glm::normalize(glm::lerp(from[i].rotation, goal, t)));
    }
}

void RobotRig::SetRagdoll(bool ragdoll)
{
    // There is no early return for an unchanged state: a second call with true stops the falling
    // bodies again.
    ragdollOn = ragdoll;
    for (const engine::Ref<engine::RigidBody>& ref : bodies)
    {
        engine::RigidBody* body = ref.Get();
        if (!body)
        {
            continue;
        }
        body->SetKinematic(!ragdoll);
        body->SetDetectionMode(ragdoll ? engine::CollisionDetectionMode::ContinuousDynamic
                                       : engine::CollisionDetectionMode::ContinuousSpeculative);
        if (ragdoll)
        {
            // The fall starts from rest, without any speed the bodies picked up while following
            // the animation.
            body->SetVelocity(Vec3(0.0f));
            body->SetAngularVelocity(Vec3(0.0f));
        }
    }
}

} // namespace game
