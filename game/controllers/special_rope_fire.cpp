/*
 * Handles a fire rope's hits. The first sets off a gas bottle or ignites a robot; a later one
 * activates the ends and, if either holds a living robot, starts a routine that waits for the ends
 * to meet before exploding.
 */
#include "game/controllers/special_rope_fire.h"

#include "engine/core/node.h"
#include "game/controllers/active_object.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"
#include "game/obstacles/gas_bottle_controller.h"

namespace game
{

void SpecialRopeFire::CheckIfCanActivateEndsOfRope(ActiveObject* activeObject)
{
    if (hitCount++ >= 1)
    {
        ActivateEnds();
        const EnemyController* first = HeldEnemy(FirstEnd());
        const EnemyController* second = HeldEnemy(SecondEnd());
        // Checked after ActivateEnds, which may have destroyed the rope or killed the held robots.
        if (!IsDestroyed() && ((first && !first->IsDead()) || (second && !second->IsDead())))
        {
            StartRoutine(BigExplosion(), "BigExplosion");
        }
        return;
    }
    if (!activeObject)
    {
        return;
    }
    // A bottle ends the handling here, so no robot is looked for or remembered.
    if (activeObject->GetComponent<GasBottleController>())
    {
        if (EndOfRopeController* first = FirstEnd())
        {
            first->ActivateHitTarget(links.damage);
        }
        return;
    }
    const BodyController* body = activeObject->GetComponent<BodyController>();
    if (EnemyController* enemy = body ? body->GetEnemyController() : nullptr)
    {
        enemy->ActivateFire();
        Remember(enemy);
    }
}

// Polls once a frame, fetching both ends afresh because either may vanish between frames; that
// ends the wait without a blast.
engine::Routine SpecialRopeFire::BigExplosion()
{
    for (;;)
    {
        const EndOfRopeController* first = FirstEnd();
        const EndOfRopeController* second = SecondEnd();
        if (!first || !second)
        {
            co_return;
        }
        const engine::Vec3 a = first->GetNode()->Position();
        const engine::Vec3 b = second->GetNode()->Position();
        if (glm::distance(a, b) < ExplosionDistance)
        {
            // The blast sits midway: ends at x = 1.0 and 1.6 are 0.6 apart, under 0.7, so it lands
            // at 1.3.
            StartRoutine(Explode((a + b) * 0.5f, &VfxManager::ExplosionFire), "Explode");
            co_return;
        }
        co_await engine::NextFrame();
    }
}

} // namespace game
