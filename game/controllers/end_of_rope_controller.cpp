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

game::ActiveObject* EndOfRopeController::ActiveObject() const
{
    return activeObject.Get();
}

void EndOfRopeController::SetActiveObject(game::ActiveObject* value)
{
    activeObject = value;
}

RopeController* EndOfRopeController::Rope() const
{
    return ropeController.Get();
}

void EndOfRopeController::SetRope(RopeController* value)
{
    ropeController = value;
}

} // namespace game
