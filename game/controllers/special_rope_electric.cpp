/*
 * Handles an electric rope's hits in two stages. The first electrifies and remembers a struck
 * robot; the next activates the ends, and Complete then picks a result from what each end holds.
 */
#include "game/controllers/special_rope_electric.h"

#include "engine/core/node.h"
#include "game/controllers/active_object.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"
#include "game/obstacles/tesla.h"

namespace game
{

namespace
{

/// The tesla coil an end holds as scenery, if it holds one.
const Tesla* HeldTesla(const EndOfRopeController* end)
{
    // An end holding an active object is ruled out first, so only static scenery is searched for a
    // coil.
    if (!end || end->ActiveObject())
    {
        return nullptr;
    }
    const engine::Node* scenery = end->StaticObjectTransform();
    return scenery ? scenery->GetComponent<Tesla>() : nullptr;
}

bool Alive(const EnemyController* enemy)
{
    return enemy && !enemy->IsDead();
}

} // namespace

void SpecialRopeElectric::CheckIfCanActivateEndsOfRope(ActiveObject* activeObject)
{
    if (hitCount++ >= 1)
    {
        ActivateEnds();
        // ActivateEnds can leave the rope destroyed, in which case no explosion or wiring may
        // start.
        if (!IsDestroyed())
        {
            Complete();
        }
        return;
    }
    const BodyController* body = activeObject ? activeObject->GetComponent<BodyController>() : nullptr;
    if (EnemyController* enemy = body ? body->GetEnemyController() : nullptr)
    {
        enemy->ActivateElectric();
        Remember(enemy);
    }
}

// The coil cases come first and need a living robot at the opposite end. Wiring needs two
// different robots, so a rope with both ends on one robot does nothing here.
void SpecialRopeElectric::Complete()
{
    EndOfRopeController* firstEnd = FirstEnd();
    EndOfRopeController* secondEnd = SecondEnd();
    EnemyController* first = HeldEnemy(firstEnd);
    EnemyController* second = HeldEnemy(secondEnd);
    if (Alive(first) && HeldTesla(secondEnd))
    {
        // HeldTesla found a coil, so this end is not null.
        StartRoutine(Explode(secondEnd->GetNode()->Position(), &VfxManager::ExplosionElectric), "Explode");
    }
    else if (Alive(second) && HeldTesla(firstEnd))
    {
        StartRoutine(Explode(firstEnd->GetNode()->Position(), &VfxManager::ExplosionElectric), "Explode");
    }
    else if (first && second && first != second)
    {
        first->ConnectWithElectricity();
        second->ConnectWithElectricity();
    }
}

} // namespace game
