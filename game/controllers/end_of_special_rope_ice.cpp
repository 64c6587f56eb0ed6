/*
 * Adds freezing to an ordinary rope end, applied after the base activation has dealt its damage
 * and made the hinge.
 */
#include "game/controllers/end_of_special_rope_ice.h"

#include "engine/physics/hinge_joint.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/vfx_manager.h"

namespace game
{

void EndOfSpecialRopeIce::ActivateHitTarget(int damage)
{
    EndOfRopeController::ActivateHitTarget(damage);
    EnemyController* enemy = HeldEnemy();
    if (!enemy)
    {
        return;
    }
    enemy->ActivateIce();
    // The base call hinged the end to the struck part's body, so the joint is moved over after the
    // freeze.
    if (engine::HingeJoint* hinge = GetComponent<engine::HingeJoint>())
    {
        hinge->SetConnectedBody(enemy->MainRigidBody());
    }
}

void EndOfSpecialRopeIce::ShowHitVFX(engine::Vec3 position)
{
    VfxManager::HitIce(position);
}

} // namespace game
