#include "game/controllers/end_of_rope_controller.h"

#include "game/controllers/active_object.h"
#include "game/controllers/rope_controller.h"

namespace game
{

void EndOfRopeController::DestroyTarget()
{
    if (RopeController* rope = ropeController.Get())
    {
        rope->DestroyRope();
    }
}

} // namespace game
