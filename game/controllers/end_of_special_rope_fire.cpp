#include "game/controllers/end_of_special_rope_fire.h"

#include "game/controllers/active_object.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"

namespace game
{

void EndOfSpecialRopeFire::ActivateHitTarget(int damage)
{
    EndOfRopeController::ActivateHitTarget(damage);
    game::ActiveObject* held = activeObject.Get();
    const BodyController* body = held ? held->GetComponent<BodyController>() : nullptr;
    EnemyController* enemy = body ? body->GetEnemyController() : nullptr;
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
