/*
 * Watches a knocked-down robot at fixed intervals and, once a death condition holds, carries out
 * its death in one pass. The check routine hands a boss that has stopped moving to the ragdoll's
 * get-up and leaves the other conditions to MustDie. Timers in the effects part also lead to Die,
 * so isDead guards it against a second run. Inside Die the order matters: pending routines stop,
 * the explosion plays, the flag is set, and then the remains are released and their removal is
 * scheduled.
 */
#include "game/controllers/enemy_death.h"

#include <glm/geometric.hpp>

#include "engine/animation/animator.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{

using engine::Vec3;

constexpr const char* DeathCheckName = "CheckPossibilityForDie";
constexpr float CheckInterval = 0.5f;
constexpr float LyingSpeed = 0.3f;
constexpr float GroundRayLength = 2.0f;
constexpr float ShardMass = 5.0f;
constexpr Vec3 WorldUp(0.0f, 1.0f, 0.0f);

} // namespace

// ---- The death check ----

void EnemyDeath::StartCheck()
{
    checkPossibilityForDieRoutine = enemy.StartRoutine(CheckPossibilityForDie(), DeathCheckName);
}

void EnemyDeath::StopCheck()
{
    enemy.StopRecorded(checkPossibilityForDieRoutine);
}

engine::Routine EnemyDeath::CheckPossibilityForDie()
{
    const Vec3 startPosition = enemy.GetNode()->Position();
    float timer = 0.0f;
    float lyingTime = 0.0f;
    // The first pass runs without a wait, so a robot already beyond a limit is caught at once. The
    // timer reads 0 on that pass, then 0.5, 1.0 and so on.
    for (bool first = true;; first = false)
    {
        if (!first)
        {
            co_await engine::Wait(CheckInterval);
            timer += CheckInterval;
        }
        // Fetched again after each wait, since the body may have been destroyed meanwhile; without
        // one the check ends.
        engine::RigidBody* main = enemy.MainRigidBody();
        if (isDead || !main)
        {
            co_return;
        }
        const Vec3 position = main->Position();
        // Only consecutive slow samples add up; one fast sample resets the sum. The first pass
        // counts too, so a boss that is still from the start has 0.5 at timer 0, 1.0 at timer 0.5
        // and 1.5 at timer 1.0, the first value above the limit of 1.0.
        lyingTime = glm::length(main->Velocity()) < LyingSpeed ? lyingTime + CheckInterval : 0.0f;
        if (enemy.isBoss && lyingTime > 1.0f && !GetUpOrDie(position))
        {
            co_return;
        }
        if (MustDie(position, startPosition, timer))
        {
            Die();
            // Die does nothing outside the Game state, so the loop ends only if the death took
            // place and otherwise tries again at the next interval.
            if (isDead)
            {
                co_return;
            }
        }
    }
}

bool EnemyDeath::GetUpOrDie(Vec3 position)
{
    const std::optional<engine::RayHit> ground = GroundBelow(position);
    if (!ground)
    {
        Die();
        return false;
    }
    enemy.ragdoll.StartGetUp(*ground);
    return true;
}

std::optional<engine::RayHit> EnemyDeath::GroundBelow(Vec3 position) const
{
    engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
    if (!world)
    {
        return std::nullopt;
    }
    // The ray starts at the robot's own main body, so hits on its own nodes are passed over and
    // the first foreign one is taken.
    for (const engine::RayHit& hit :
         world->RayCastAll(position, -WorldUp, GroundRayLength, enemy.settings.groundLayerMask))
    {
        if (!enemy.Owns(hit.node))
        {
            return hit;
        }
    }
    return std::nullopt;
}

bool EnemyDeath::MustDie(Vec3 position, Vec3 startPosition, float timer) const
{
    const engine::Node* parent = enemy.GetNode()->Parent();
    // The parent's present height is used, so a moving platform is followed; without a parent the
    // height recorded by the ragdoll's Build serves.
    const float floor = parent ? parent->Position().y : enemy.ragdoll.GroundPositionY();
    bool outOfView = false;
    if (const engine::Camera* camera = engine::Camera::Main())
    {
        // In view means x and y strictly between 0 and 1 and z above 0. The z test matters because
        // a point behind the camera can still project into the x and y range. With no main camera
        // this condition is left out.
        const Vec3 viewport = camera->WorldToViewportPoint(position);
        outOfView =
            !(viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f && viewport.z > 0.0f);
    }
    // With a floor at 2.0 the robot dies below 1.9. On a tutorial level the timer grows in steps
    // of 0.5 and reaches 3.0 on the seventh pass.
    return glm::distance(position, startPosition) > EnemyController::MaxDistance || position.y < floor - 0.1f ||
           outOfView || (GameDataManager::IsTutorialLevel() && timer >= 3.0f);
}

// ---- Death ----

void EnemyDeath::Die()
{
    if (enemy.isBoss)
    {
        GameManager::UpdateHpPanelAction.Raise(0.0f);
    }
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::Game || isDead)
    {
        return;
    }
    // Both routines could call Die again later, so they are dropped before anything else happens.
    StopCheck();
    enemy.effects.StopReleaseAndDie();
    Explode();
    // Set before the listeners run and before LeaveRemains, so that a nested call to Die returns
    // early and the ragdoll's KnockDown does not start another check for a dead robot.
    isDead = true;
    enemy.EnemyDieAction.Raise(&enemy);
    LeaveRemains();
}

void EnemyDeath::Explode()
{
    GameManager::EnemyDieAction.Raise(enemy.isBoss);
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::RobotExplosionAudio, 1.0f);
    if (const engine::RigidBody* main = enemy.MainRigidBody())
    {
        VfxManager::Explosion(main->Position());
    }
    // Running colour tweens must end before white is set, or they would go on overwriting it.
    enemy.effects.StopParticles();
    enemy.skin.KillColourTween();
    enemy.skin.SetMaterialColour(EnemySkin::White);
    engine::TweenManager::Current().KillTweensOf(enemy.GetNode());
}

void EnemyDeath::LeaveRemains()
{
    if (engine::Animator* a = enemy.animator.Get())
    {
        a->SetEnabled(false);
    }
    enemy.ActivatePhysic();
    enemy.ragdoll.DestroyJoints();
    // Shattering puts the pieces back into the ragdoll's body list, so it has to come before the
    // ice loop below and before DestroyEnemy, which both walk that list.
    if (enemy.ragdoll.Shatter(ShardMass))
    {
        enemy.StartRoutine(enemy.RemoveRopes(), "RemoveRopes");
    }

    enemy.skin.SetMaterialColour(EnemySkin::White);
    enemy.skin.ShowTexture(enemy.skin.DeadTexture());
    if (enemy.IsIceActivated())
    {
        for (const engine::Ref<engine::RigidBody>& ref : enemy.RigidBodies())
        {
            if (const engine::RigidBody* body = ref.Get())
            {
                VfxManager::BodyIce(body->Position());
            }
        }
    }
    // The lambda captures a part that lives inside the enemy, so the enemy is named as the target
    // of the delayed call.
    engine::TweenManager::Current().Call(engine::Random::Range(2.0f, 5.0f), [this] { DestroyEnemy(); },
                                         {.target = engine::Ref<engine::Object>(&enemy)});
}

void EnemyDeath::DestroyEnemy()
{
    // The bodies' nodes are destroyed, while the enemy's own node is only switched off.
    enemy.ragdoll.DestroyBodies();
    enemy.GetNode()->SetActive(false);
}

} // namespace game
