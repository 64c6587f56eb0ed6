/*
 * Ties a rope to the enemy it burns or electrocutes and removes the rope once that enemy dies.
 * Remember subscribes to the death, and EnemyDie destroys the rope. If the rope goes first,
 * OnDestroy unsubscribes and stops the enemy's timer.
 */
#include "game/controllers/elemental_special_rope.h"

#include "engine/core/node.h"
#include "game/controllers/active_object.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/enemy_controller.h"

namespace game
{

void ElementalSpecialRope::SetExplosion(engine::Node* value)
{
    explosion = value;
}

engine::Node* ElementalSpecialRope::Explosion() const
{
    return explosion.Get();
}

EnemyController* ElementalSpecialRope::BurningEnemy() const
{
    return enemyController.Get();
}

void ElementalSpecialRope::Remember(EnemyController* enemy)
{
    enemyController = enemy;
    enemy->EnemyDieAction.Add<&ElementalSpecialRope::EnemyDie>(this);
    // The timer is not started here; the flag only tells OnDestroy that there is one to stop.
    timerActivated = true;
}

void ElementalSpecialRope::EnemyDie(EnemyController* enemy)
{
    if (enemy)
    {
        enemy->EnemyDieAction.Remove<&ElementalSpecialRope::EnemyDie>(this);
    }
    if (!GetNode()->ActiveInHierarchy())
    {
        // Hidden with the platform it was shot on: no routine runs on it, and nothing of it is drawn to wait for.
        DestroyRope();
        return;
    }
    // Waiting a frame keeps the rope from being destroyed in the middle of the enemy's death
    // event.
    StartRoutine(DestroyNextFrame(), "DestroyNextFrame");
}

engine::Routine ElementalSpecialRope::DestroyNextFrame()
{
    co_await engine::NextFrame();
    DestroyRope();
}

EnemyController* ElementalSpecialRope::HeldEnemy(const EndOfRopeController* end)
{
    const ActiveObject* held = end ? end->ActiveObject() : nullptr;
    const BodyController* body = held ? held->GetComponent<BodyController>() : nullptr;
    // Null when the end is null, holds nothing, or holds an object without a BodyController.
    return body ? body->GetEnemyController() : nullptr;
}

engine::Routine ElementalSpecialRope::Explode(engine::Vec3 position, void (*vfx)(engine::Vec3))
{
    engine::Node* blast = explosion.Get();
    if (!blast)
    {
        co_return;
    }
    // Moved before it is switched on, so that it does not appear at its old place first.
    blast->SetPosition(position);
    blast->SetActive(true);
    vfx(position);
    co_await engine::NextPhysicsStep();
    co_await engine::NextPhysicsStep();
    // The node may have been destroyed during the wait, so it is fetched again instead of using
    // blast.
    if (engine::Node* still = explosion.Get())
    {
        still->SetActive(false);
    }
}

void ElementalSpecialRope::OnDestroy()
{
    if (EnemyController* enemy = enemyController.Get())
    {
        enemy->EnemyDieAction.Remove<&ElementalSpecialRope::EnemyDie>(this);
        if (timerActivated)
        {
            // The robot no longer dies from this rope's fire or current.
            enemy->DeactivateTimerForDieFromFireOrElectric();
        }
    }
    RopeController::OnDestroy();
}

} // namespace game
