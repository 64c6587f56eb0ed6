/*
 * Plays a robot through an endless round of walking, turning, attacking, falling and standing up,
 * or holds it in one animator state when that is named. Perform awaits each routine to its end
 * before starting the next, and round picks the clips and the direction of the fall. The upright
 * flag settles who poses the physics bones: while it is set, LateUpdate copies the animation onto
 * them; KnockOver clears it, and GetUp sets it again when its blend is over.
 */
#include "app/robot_showcase.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/time/time.h"
#include "game/rigs/robot_bones.h"
#include "game/rigs/robot_clips.h"
#include "game/rigs/robot_rig.h"

namespace app
{

namespace
{

using engine::Vec3;

Vec3 Flat(Vec3 v)
{
    return Vec3(v.x, 0.0f, v.z);
}

/// Signed angle in degrees from a to b about world up (both horizontal).
float YawBetween(Vec3 a, Vec3 b)
{
    // The first argument is the y part of a cross b, so lengths cancel and the sign stays: from +Z
    // to +X is atan2(1, 0), 90 degrees.
    return glm::degrees(std::atan2(a.z * b.x - a.x * b.z, glm::dot(a, b)));
}

} // namespace

void RobotShowcase::Start()
{
    rig = GetComponent<game::RobotRig>();
    // Reads the first character, so the pointer must not be null.
    if (*standingState)
    {
        rig->GetAnimator()->SetFloat("Attack Offset", standingOffset);
        rig->GetAnimator()->SetFloat("Idle And Walk Offset", standingOffset);
        rig->GetAnimator()->SetTrigger(standingState);
        return;
    }
    StartRoutine(Perform(), "Perform");
}

void RobotShowcase::LateUpdate()
{
    if (rig && upright)
    {
        rig->CopyAnimatedToPhysics();
    }
}

bool RobotShowcase::OnAnimationEvent(std::string_view name)
{
    if (name != game::RobotClips::BlowEvent)
    {
        return false;
    }
    engine::ParticleEffect* effect = sparks.Get();
    engine::Node* fist = rig ? rig->PhysicsBones()[std::size_t(game::RobotBone::LowerArmR)].Get() : nullptr;
    if (effect && fist)
    {
        // The point is in the bone's own space, so it follows the arm's turn.
        effect->GetNode()->SetPosition(fist->TransformPoint(Vec3(0, -0.34f, 0)));
        effect->Stop();
        effect->Play();
    }
    return true;
}

void RobotShowcase::TurnTowards(Vec3 point, float degreesPerSecond)
{
    engine::Node* root = GetNode();
    const Vec3 to = Flat(point - root->Position());
    // Normalizing a vector this short would give no usable direction.
    if (glm::length(to) < 1e-3f)
    {
        return;
    }
    const float yaw = YawBetween(Flat(root->Forward()), glm::normalize(to));
    // At 120 degrees a second and 1/60 s, a step is at most 2 degrees; a smaller yaw is taken
    // whole, so the turn never overshoots.
    const float step =
        std::clamp(yaw, -degreesPerSecond * engine::Time::DeltaTime(), degreesPerSecond * engine::Time::DeltaTime());
    root->SetRotation(engine::EulerDegrees(0, step, 0) * root->Rotation());
}

engine::Routine RobotShowcase::WalkToSpot()
{
    engine::Node* root = GetNode();
    if (glm::length(Flat(spot - root->Position())) < 0.3f)
    {
        co_return;
    }
    const char* const walks[] = {"Walk 1", "Walk 2", "Walk 3"};
    rig->GetAnimator()->SetTrigger(walks[round % 3]);
    // Stops much closer than the 0.3 that starts a walk, so a small drift afterwards sets off no
    // new one.
    while (glm::length(Flat(spot - root->Position())) > 0.05f)
    {
        TurnTowards(spot, 120.0f);
        const Vec3 to = Flat(spot - root->Position());
        // Capped at the distance left, so the robot lands on the spot instead of stepping past it.
        const float step = std::min(game::RobotClips::WalkSpeed * engine::Time::DeltaTime(), glm::length(to));
        root->SetPosition(root->Position() + glm::normalize(to) * step);
        co_await engine::NextFrame();
    }
}

void RobotShowcase::KnockOver(bool forward)
{
    // Cleared first, or LateUpdate would write the animated pose over the falling ragdoll.
    upright = false;
    rig->SetRagdoll(true);
    const Vec3 along = GetNode()->Forward() * (forward ? 1.0f : -1.0f);
    const auto bodies = rig->Bodies();
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        // The chest and arms thrown, the feet swept the other way.
        const bool upper = i >= std::size_t(game::RobotBone::Spine) && i <= std::size_t(game::RobotBone::LowerArmR);
        bodies[i]->SetVelocity(along * (upper ? 4.0f : -1.5f) + Vec3(0, upper ? 1.5f : 0.0f, 0));
    }
}

engine::Routine RobotShowcase::GetUp()
{
    engine::Node* root = GetNode();
    engine::Node* mainBody = rig->MainRoot();
    rig->SetRagdoll(false);
    // The root under the lying pelvis, the ragdoll left where it lies.
    const Vec3 ground(mainBody->Position().x, root->Position().y, mainBody->Position().z);
    const Vec3 offset = root->Position() - ground;
    const Vec3 pelvis = mainBody->Position();
    root->SetPosition(root->Position() - offset);
    // Moving the root can carry the pelvis along, so its saved world position is put back.
    mainBody->SetPosition(pelvis);
    // Face down the robot gets up along its head, face up along its feet.
    const bool faceDown = glm::dot(mainBody->Forward(), Vec3(0, 1, 0)) < 0;
    // The tiny x keeps the normalization valid when the body's up axis is vertical.
    Vec3 direction = glm::normalize(Flat(mainBody->Up()) + Vec3(1e-6f, 0, 0));
    if (!faceDown)
    {
        direction = -direction;
    }
    const engine::Quat turn = engine::EulerDegrees(0, YawBetween(Flat(root->Forward()), direction), 0);
    const engine::Quat bodyRotation = mainBody->Rotation();
    root->SetRotation(turn * root->Rotation());
    mainBody->SetPositionAndRotation(pelvis, bodyRotation);
    rig->GetAnimator()->SetTrigger(faceDown ? "Get Up Front" : "Get Up Back");
    // Taken once root and pelvis are settled; each blend below starts from this fixed pose.
    const game::RobotPose lying = rig->PhysicsPose();
    for (float time = 0; time < 1.0f;)
    {
        co_await engine::NextFrame();
        time += engine::Time::DeltaTime();
        rig->BlendAnimatedOverPhysics(lying, time);
    }
    upright = true;
}

engine::Routine RobotShowcase::Perform()
{
    for (;; ++round)
    {
        co_await StartRoutine(WalkToSpot());
        // Counts frames, not seconds: at 60 a second this allows up to 90 degrees.
        for (int turn = 0; turn < 30; ++turn)
        {
            TurnTowards(facing, 180.0f);
            co_await engine::NextFrame();
        }
        const char* attack = round % 2 == 0 ? "Attack 1" : "Attack 2";
        rig->GetAnimator()->SetTrigger(attack);
        // Two clip lengths less a tenth: a 1 s clip waits 1.9 s.
        co_await engine::Wait(2.0 * game::RobotClips::Clip(attack)->Length() - 0.1);
        KnockOver(round % 2 == 1);
        co_await engine::Wait(2.6);
        co_await StartRoutine(GetUp());
        co_await engine::Wait(0.4);
    }
}

} // namespace app
