/*
 * Adds electricity to an ordinary rope end: once the base activation has dealt its damage and made
 * the hinge, a held robot is electrified.
 */
#include "game/controllers/end_of_special_rope_electric.h"

#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"

namespace game
{

void EndOfSpecialRopeElectric::ActivateHitTarget(int damage)
{
    EndOfRopeController::ActivateHitTarget(damage);
    EnemyController* enemy = HeldEnemy();
    if (!enemy)
    {
        return;
    }
    enemy->ActivateElectric();
}

void EndOfSpecialRopeElectric::ShowHitVFX(engine::Vec3 position)
{
    VfxManager::HitElectric(position);
}

} // namespace game
