/*
 * Adds fire to an ordinary rope end: the base activation deals damage and makes the hinge first,
 * then a held robot is set burning.
 */
#include "game/controllers/end_of_special_rope_fire.h"

#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"

namespace game
{

void EndOfSpecialRopeFire::ActivateHitTarget(int damage)
{
    EndOfRopeController::ActivateHitTarget(damage);
    EnemyController* enemy = HeldEnemy();
    if (!enemy)
    {
        return;
    }
    enemy->ActivateFire();
}

void EndOfSpecialRopeFire::ShowHitVFX(engine::Vec3 position)
{
    VfxManager::HitFire(position);
}

} // namespace game
