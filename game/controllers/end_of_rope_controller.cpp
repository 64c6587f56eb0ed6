/*
 * Flies a rope end from launch to hook, then turns it into a body hinged to what it caught. Shoot
 * starts the Move routine, which looks ahead through CheckTrigger on each physics step; a hit goes
 * to Hook, which ties the end to the node it met and tells the rope. ActivateHitTarget works on
 * the object Hook recorded, so it has no effect before a hook or on scenery. The canTriggered flag
 * is what separates a flying end from one that has hooked or run out of time.
 */
#include "game/controllers/end_of_rope_controller.h"

#include "engine/core/node.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/rope/rope_body_proxy.h"
#include "engine/time/time.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/active_object.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/hook_query.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/controllers/tags.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{

/// The flight timer counts twice the game time flown: it reaches this after half a second.
constexpr double FlightTimerEnd = 1.0;

} // namespace

void EndOfRopeController::Shoot(engine::Vec3 direction)
{
    // A second shot replaces the flight under way, so two Move routines never push the same body.
    StopRoutine(moveRoutine);
    moveRoutine = StartRoutine(Move(direction), "Move");
    GetNode()->LookAt(GetNode()->Position() + direction);
}

engine::Routine EndOfRopeController::Move(engine::Vec3 direction)
{
    canTriggered = true;
    double timer = 0.0;
    co_await engine::NextPhysicsStep();
    for (;;)
    {
        const float dt = float(engine::Time::FixedDeltaTime);
        // With a physics step of 1/60 s, each pass adds 1/30 to the timer and moves the end 0.5
        // units, so the flight ends after 30 passes, about 15 units out.
        timer += 2.0 * dt;
        const float step = dt * Force;
        // Once hooked the end stays at the point it hooked (it rides along with what it holds).
        if (!CheckTrigger(step, direction))
        {
            if (engine::RigidBody* body = Body())
            {
                body->MovePosition(body->Position() + direction * step);
            }
        }
        if (timer >= FlightTimerEnd - 1e-9)
        {
            // The timeout comes after the look-ahead: a hook made in the last pass has already
            // cleared canTriggered, and the rope survives.
            if (RopeController* rope = ropeController.Get(); rope && canTriggered)
            {
                canTriggered = false;
                // Fetched before DestroyRope so that nothing after that call has to read a member
                // of this end.
                PlayerShootController* shooter = playerShootController.Get();
                rope->DestroyRope();
                if (GameDataManager::IsTutorialLevel() && shooter)
                {
                    shooter->Hit("");
                }
            }
            co_return;
        }
        co_await engine::NextPhysicsStep();
    }
}

// The ray covers twice the coming move: for a step of 0.5 units it looks 1 unit ahead, so a
// surface is met before the body can pass it.
bool EndOfRopeController::CheckTrigger(float step, engine::Vec3 direction)
{
    engine::RigidBody* body = Body();
    if (!body || !canTriggered)
    {
        return false;
    }
    // Ends never hook into ends: the look-ahead passes through them to what lies behind.
    const PlayerShootController* shooter = playerShootController.Get();
    const HookQuery query(shooter ? shooter->CurrentPlatform() : nullptr, true);
    if (const std::optional<engine::RayHit> hit = query.Cast(body->Position(), direction, 2.0f * step))
    {
        Hook(*hit->node, hit->point);
        return true;
    }
    return false;
}

void EndOfRopeController::Hook(engine::Node& hit, engine::Vec3 point)
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::RopeConnectAudio, 1.0f);
    ShowHitVFX(point);

    // The flight is stopped and the end closed to further hits before the rope hears of the hook,
    // so neither the timeout nor another look-ahead can act on it.
    StopRoutine(moveRoutine);
    canTriggered = false;
    if (engine::RigidBody* body = Body())
    {
        body->SetVelocity(body->Velocity() * 0.5f);
    }
    GetNode()->SetPosition(point);
    GetNode()->SetParent(&hit, true);

    // Copied now because the tutorial report runs a frame later, when the hit node may be gone.
    const std::string tag = hit.Tag();
    activeObject = hit.GetComponentInParent<game::ActiveObject>();
    if (game::ActiveObject* held = activeObject.Get())
    {
        const EnemyController* enemy = held->GetNode()->GetComponentInParent<EnemyController>();
        // The collision sound is for living robots only: the held node must carry the enemy tag
        // itself and have a controller on it or above it that is not dead.
        if (held->GetNode()->CompareTag(Tags::Enemy) && enemy && !enemy->IsDead())
        {
            vantrel::AudioManager::PlaySfx(GameDataManager::RobotCollision, 1.0f);
        }
        held->AddEndOfRopeController(this);
    }
    else
    {
        // With no ActiveObject on the hit node or above it, the node itself is kept as scenery and
        // activeObject stays null.
        staticObjectTransform = &hit;
    }
    if (RopeController* rope = ropeController.Get())
    {
        // Called once the hook is fully recorded; the rope receives null when this end caught
        // scenery.
        rope->CheckIfCanActivateEndsOfRope(activeObject.Get());
    }
    // The rope's reaction may have destroyed or switched off this end, so both are checked before
    // a routine is started on it.
    if (GameDataManager::IsTutorialLevel() && !IsDestroyed() && GetNode()->ActiveInHierarchy())
    {
        StartRoutine(ReportHit(tag), "ReportHit");
    }
}

engine::Routine EndOfRopeController::ReportHit(std::string tag)
{
    co_await engine::NextFrame();
    if (PlayerShootController* shooter = playerShootController.Get())
    {
        shooter->Hit(tag);
    }
}

void EndOfRopeController::ShowHitVFX(engine::Vec3 position)
{
    VfxManager::Hit(position);
}

void EndOfRopeController::ActivateHitTarget(int damage)
{
    game::ActiveObject* held = activeObject.Get();
    if (!held)
    {
        return; // scenery: the end stays a fixed point on it
    }
    // The damage lands while the end is still parented to the held node; only then is the end
    // detached and hinged.
    held->Activate(damage);
    isActivated = true;
    GetNode()->SetParent(nullptr, true);
    engine::RigidBody* target = held->GetNode()->GetComponentInParent<engine::RigidBody>();
    // An existing hinge is pointed at the new body, so a repeated call does not add a second
    // joint.
    if (engine::HingeJoint* hinge = GetComponent<engine::HingeJoint>())
    {
        hinge->SetConnectedBody(target);
    }
    else
    {
        GetNode()->AddComponent<engine::HingeJoint>(engine::HingeJointSettings{.connectedBody = target});
    }
    // The end turns physical last, when the hinge already has its body to hang from.
    ActivatePhysic(false);
}

void EndOfRopeController::ActivatePhysic(bool isInActive)
{
    if (engine::SphereCollider* collider = links.sphereCollider.Get())
    {
        collider->SetTrigger(isInActive);
    }
    if (engine::RigidBody* body = Body())
    {
        body->SetKinematic(isInActive);
    }
    if (engine::RopeBodyProxy* proxy = links.ropeBodyProxy.Get())
    {
        proxy->SetKinematicForParticles(isInActive);
    }
}

void EndOfRopeController::DestroyTarget()
{
    if (RopeController* rope = ropeController.Get())
    {
        rope->DestroyRope();
    }
}

void EndOfRopeController::Initialize(PlayerShootController* value)
{
    playerShootController = value;
}

void EndOfRopeController::OnDisable()
{
    NotifyRelease();
}

void EndOfRopeController::OnDestroy()
{
    NotifyRelease();
}

void EndOfRopeController::NotifyRelease()
{
    // An end that hooked but was never activated has nothing to take back, so the held object
    // hears nothing from it.
    if (game::ActiveObject* held = activeObject.Get(); held && isActivated)
    {
        held->Deactivate();
    }
}

game::ActiveObject* EndOfRopeController::ActiveObject() const
{
    return activeObject.Get();
}

void EndOfRopeController::SetActiveObject(game::ActiveObject* value)
{
    activeObject = value;
}

engine::Node* EndOfRopeController::StaticObjectTransform() const
{
    return staticObjectTransform.Get();
}

void EndOfRopeController::SetStaticObjectTransform(engine::Node* value)
{
    staticObjectTransform = value;
}

engine::RigidBody* EndOfRopeController::Body() const
{
    return links.rigidBody.Get();
}

RopeController* EndOfRopeController::Rope() const
{
    return ropeController.Get();
}

void EndOfRopeController::SetRope(RopeController* value)
{
    ropeController = value;
}

EnemyController* EndOfRopeController::HeldEnemy() const
{
    const game::ActiveObject* held = activeObject.Get();
    // The body controller is looked for on the held object's own node, not above it; any missing
    // link in the chain gives null.
    const BodyController* body = held ? held->GetComponent<BodyController>() : nullptr;
    return body ? body->GetEnemyController() : nullptr;
}

} // namespace game
