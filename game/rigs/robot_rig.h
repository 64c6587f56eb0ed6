#pragma once

#include <array>
#include <span>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/rigs/robot_bones.h"

namespace game
{

struct RobotRigSettings
{
    /// The boss: larger (1.45 times unless `scale` says otherwise), heavier bodies, horns, its own
    /// colour and textures.
    bool boss = false;
    /// Uniform scale of the robot; 0 takes the variant's own.
    float scale = 0;
    /// Base colour of the robot's material; alpha 0 takes the variant's own.
    engine::Vec4 color{0.0f};
    /// The living and dead main textures; null takes the variant's own.
    engine::TexturePtr texture{};
    engine::TexturePtr deadTexture{};
};

/// World placement of one bone.
struct RobotBonePose
{
    engine::Vec3 position{0.0f};
    engine::Quat rotation = engine::IdentityRotation;
};

/// The world placement of every bone of a robot, in hierarchy order.
using RobotPose = std::array<RobotBonePose, RobotBoneCount>;

/// A walking robot on its root node, with two skeletons of the same 11 bones in the same hierarchy
/// order (pelvis, spine, head, upper and lower arm L, upper and lower arm R, upper and lower leg L,
/// upper and lower leg R):
/// - the animated skeleton under "targetRoot", posed by the Animator on the root node and never
///   drawn;
/// - the physics skeleton under "mainRoot", the one on screen: every bone is a body node tagged
///   "Enemy" with its collider(s), a RigidBody (kinematic until SetRagdoll(true)), a
///   CharacterJoint to its parent's body (all but the pelvis) and its mesh part drawn with the
///   robot's one material instance. A rope end hooks the body node it hits. Every joint twists
///   about its bone's X axis (the robot's left-right), so a ragdoll whose joints are left only
///   their twist (both swing limits 0) still folds at the knees, hips, elbows and waist.
/// The root carries the rig's scale; clip events ("LevelFailed" at each attack's blow) go to the
/// AnimationEventReceiver components of the root node. The root's children are exactly the two
/// skeleton roots, and nothing else is created under them, so that collecting every node under
/// each root pairs the bones by index.
class RobotRig final : public engine::Component
{
public:
    /// Builds the robot on `root` (children, components, scale) and returns its rig component.
    static RobotRig& Build(engine::Node& root, const RobotRigSettings& settings = {});

    engine::Node* TargetRoot() const { return animatedBones.front().Get(); }
    engine::Node* MainRoot() const { return physicsBones.front().Get(); }
    /// Bones in hierarchy order, as the rig keeps them; a destroyed bone reads as null.
    std::span<const engine::Ref<engine::Node>, RobotBoneCount> AnimatedBones() const { return animatedBones; }
    std::span<const engine::Ref<engine::Node>, RobotBoneCount> PhysicsBones() const { return physicsBones; }
    /// The body of each physics bone, in the same order (element 0: the pelvis, the main body).
    std::span<const engine::Ref<engine::RigidBody>, RobotBoneCount> Bodies() const { return bodies; }
    /// The joints of bones 1 to 10, in hierarchy order (null once destroyed).
    std::span<const engine::Ref<engine::CharacterJoint>, RobotBoneCount - 1> Joints() const { return joints; }
    /// The renderers of the 11 mesh parts; they all draw MaterialInstance().
    std::span<const engine::Ref<engine::MeshRenderer>, RobotBoneCount> Renderers() const { return renderers; }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    bool IsBoss() const { return boss; }

    /// The robot's own material, shared by its mesh parts only: recolour or retexture it here.
    engine::Material& GetMaterial() const { return *material; }
    const engine::MaterialPtr& MaterialInstance() const { return material; }
    void SetTexture(engine::TexturePtr texture) { material->SetMainTexture(std::move(texture)); }
    /// The textures the robot was built with (for a boss, its own dead look).
    const engine::TexturePtr& LivingTexture() const { return livingTexture; }
    const engine::TexturePtr& DeadTexture() const { return deadTexture; }

    /// Puts every physics bone at the world position and rotation of its animated bone. Bodies
    /// are kinematic while upright, so they travel there in the next physics step and push what
    /// they meet. Call it after the animator has run (LateUpdate).
    void CopyAnimatedToPhysics();
    /// The world placement of every physics bone, in order (a destroyed one reads as the origin).
    RobotPose PhysicsPose() const;
    /// Puts every physics bone between its pose in `from` and its animated bone, at `t` (clamped
    /// to 0..1): positions lerped, rotations normalised-lerped. The get-up blend out of a ragdoll.
    void BlendAnimatedOverPhysics(const RobotPose& from, float t);

    /// true: every body dynamic with continuous dynamic detection and zero velocities, the joints
    /// holding the robot together: it falls as a ragdoll. false: every body kinematic with
    /// continuous speculative detection, ready to follow the animated skeleton again.
    void SetRagdoll(bool ragdoll);
    bool IsRagdoll() const { return ragdollOn; }

private:
    void BuildAnimated(engine::Node& root);
    void BuildPhysics(engine::Node& root, float mass);

    // The rig's counts are fixed: its lists live in the component itself.
    std::array<engine::Ref<engine::Node>, RobotBoneCount> animatedBones{};
    std::array<engine::Ref<engine::Node>, RobotBoneCount> physicsBones{};
    std::array<engine::Ref<engine::RigidBody>, RobotBoneCount> bodies{};
    std::array<engine::Ref<engine::CharacterJoint>, RobotBoneCount - 1> joints{};
    std::array<engine::Ref<engine::MeshRenderer>, RobotBoneCount> renderers{};
    engine::Ref<engine::Animator> animator;
    engine::MaterialPtr material;
    engine::TexturePtr livingTexture;
    engine::TexturePtr deadTexture{};
    bool boss = false;
    bool ragdollOn = false;
};

} // namespace game
