/*
 * Moves a wheel about in timed hops and turns it into a loose body when it is activated with a
 * damage value. While hopping is on, a routine waits, looks for ground by ray casts and starts a
 * set of tweens that carry the node there. The two Activate overloads do different jobs: the bool
 * one switches the routine, the int one ends hopping for good. Both rely on isActive, which once
 * set makes either of them return at once.
 */
#include "game/obstacles/wheel_controller.h"

#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/gather.h"
#include "game/obstacles/loose_body.h"

namespace game
{

namespace
{
constexpr const char* JumpName = "Jump";
const engine::Vec3 WorldUp(0.0f, 1.0f, 0.0f);
} // namespace

void WheelController::Awake()
{
    ForEachInChildren<engine::Collider>(*GetNode(),
                                        [this](engine::Collider& collider)
                                        {
                                            collider.SetTrigger(true);
                                            // Kept so that the int overload of Activate can hand
                                            // the same colliders to ReleaseAsSolidBody later.
                                            colliders.emplace_back(&collider);
                                        });
}

void WheelController::Activate(bool on)
{
    if (isActive)
    {
        return; // roped: it hops no more
    }
    // Stopped first even when switching on, so that two calls with true leave one routine, not
    // two. A hop already under way still finishes, since its tweens are not touched here.
    StopRoutine(JumpName);
    if (on && GetNode()->ActiveInHierarchy())
    {
        StartRoutine(Jump(), JumpName);
    }
}

engine::Routine WheelController::Jump()
{
    for (;;)
    {
        // The wait comes first, so the first hop starts 1.5 s after switching on.
        co_await engine::Wait(HopInterval);
        Hop(FindPosition());
    }
}

bool WheelController::FindOnSide(engine::Vec3& landing) const
{
    engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
    if (!world)
    {
        return false;
    }
    const engine::Node* node = GetNode();
    for (int i = 1; i <= 3; ++i)
    {
        // Tries 2, 1 and then about 0.67 units ahead and takes the first hit, so the longest
        // possible hop wins. Each ray starts 5 above the node and is 10 long, so it finds ground
        // down to 5 below it.
        const engine::Vec3 origin =
            node->Position() + node->Forward() * direction * ReachAhead / float(i) + WorldUp * RayHeight;
        if (auto hit = world->RayCast(origin, -WorldUp, RayLength, settings.layer))
        {
            landing = hit->point;
            return true;
        }
    }
    return false;
}

engine::Vec3 WheelController::FindPosition()
{
    engine::Vec3 landing(0.0f);
    if (FindOnSide(landing))
    {
        return landing;
    }
    // The reversal is kept only if there is ground on the other side. With none on either side the
    // old direction is restored and the wheel hops on the spot.
    direction = -direction;
    if (FindOnSide(landing))
    {
        return landing;
    }
    direction = -direction;
    return GetNode()->Position();
}

void WheelController::Hop(engine::Vec3 landing)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    engine::Node* node = GetNode();
    using engine::Ease;
    using engine::Vec3;
    // The delays form one timeline: squash until 0.1 s, stretch until 0.2, ease back until 0.6,
    // squash until 0.7 and recover by 0.9. The jump runs from 0.1 to 0.6, so the second squash
    // meets the landing. Changing HopTime means shifting the last two delays, and the whole must
    // stay below HopInterval or hops would overlap.
    tweens.Scale(node, Vec3(1.2f, 0.8f, 1.2f), 0.1f, {.ease = Ease::InOutSine});
    tweens.Scale(node, Vec3(0.8f, 1.2f, 0.8f), 0.1f, {.delay = 0.1f, .ease = Ease::OutSine});
    tweens.Scale(node, Vec3(1.1f, 0.9f, 1.1f), 0.2f, {.delay = 0.2f, .ease = Ease::InOutSine});
    tweens.Scale(node, Vec3(1.0f), 0.2f, {.delay = 0.4f, .ease = Ease::InOutSine});
    tweens.Jump(node, landing, HopHeight, 1, HopTime, {.delay = 0.1f, .onComplete = [this] { Land(); }});
    tweens.Scale(node, Vec3(1.2f, 0.7f, 1.2f), 0.1f, {.delay = 0.6f, .ease = Ease::OutSine});
    tweens.Scale(node, Vec3(1.0f), 0.2f, {.delay = 0.7f, .ease = Ease::InOutSine});
    ++hops;
}

void WheelController::Land()
{
    if (engine::ParticleEffect* dust = settings.landingVfx.Get())
    {
        dust->Stop(true);
        dust->Play();
    }
}

void WheelController::Activate(int /*damage*/)
{
    if (isActive)
    {
        return;
    }
    StopRoutine(JumpName);
    engine::Node* node = GetNode();
    // A hop may be in mid-air: its tweens must end before the scale is reset and the body
    // released, or they would go on writing scale and position against the physics.
    engine::TweenManager::Current().KillTweensOf(node);
    node->SetLocalScale(engine::Vec3(1.0f));
    isActive = true;
    ReleaseAsSolidBody(settings.rigidBody.Get(), colliders);
}

void WheelController::OnDisable()
{
    if (engine::RigidBody* body = settings.rigidBody.Get())
    {
        body->SetKinematic(true);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
    }
}

} // namespace game
