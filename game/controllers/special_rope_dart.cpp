/*
 * On a dart rope's first hit, damages a struck gas bottle through the first end; later hits go to
 * ActivateEnds.
 */
#include "game/controllers/special_rope_dart.h"

#include "engine/core/node.h"
#include "game/controllers/active_object.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/obstacles/gas_bottle_controller.h"

namespace game
{

void SpecialRopeDart::CheckIfCanActivateEndsOfRope(ActiveObject* activeObject)
{
    // The count before this hit is tested: 0 falls through, 1 activates.
    if (hitCount++ >= 1)
    {
        ActivateEnds();
        return;
    }
    EndOfRopeController* first = FirstEnd();
    if (activeObject && first && activeObject->GetComponent<GasBottleController>())
    {
        first->ActivateHitTarget(links.damage);
    }
}

} // namespace game
