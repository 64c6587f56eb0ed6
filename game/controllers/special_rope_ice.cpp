/*
 * On an ice rope's first hit, freezes the struck robot and ties the first end's hinge to its main
 * body; later hits only activate the ends.
 */
#include "game/controllers/special_rope_ice.h"

#include "engine/core/node.h"
#include "engine/physics/hinge_joint.h"
#include "game/controllers/active_object.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/enemy_controller.h"

namespace game
{

void SpecialRopeIce::CheckIfCanActivateEndsOfRope(ActiveObject* activeObject)
{
    if (hitCount++ >= 1)
    {
        ActivateEnds();
        return;
    }
    const BodyController* body = activeObject ? activeObject->GetComponent<BodyController>() : nullptr;
    EnemyController* enemy = body ? body->GetEnemyController() : nullptr;
    // Scenery and objects without a robot still used up the first hit, as the count has already
    // risen.
    if (!enemy)
    {
        return;
    }
    enemy->ActivateIce();
    EndOfRopeController* first = FirstEnd();
    // The end may have no hinge, and then the robot is just frozen.
    if (engine::HingeJoint* hinge = first ? first->GetComponent<engine::HingeJoint>() : nullptr)
    {
        hinge->SetConnectedBody(enemy->MainRigidBody());
    }
}

} // namespace game
