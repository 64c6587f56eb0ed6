/*
 * Tracks the rope ends that hold an object and destroys their ropes when there are too many, on
 * request or when the object goes. Activate and Deactivate are empty here and left to subclasses.
 */
#include "game/controllers/active_object.h"

#include <algorithm>

#include "game/controllers/end_of_rope_controller.h"

namespace game
{

void ActiveObject::Activate(int /*damage*/) {}

void ActiveObject::Deactivate() {}

void ActiveObject::AddEndOfRopeController(EndOfRopeController* endOfRopeController)
{
    // Ends that are gone must not count: with four entries, one of them dead, a new end makes four
    // again and no rope is released.
    std::erase_if(endOfRopeControllers, [](const engine::Ref<EndOfRopeController>& end) { return !end; });
    endOfRopeControllers.emplace_back(endOfRopeController);
    if (int(endOfRopeControllers.size()) > MaxEndsOfRope)
    {
        const engine::Ref<EndOfRopeController> oldest = endOfRopeControllers.front();
        // Taken off the list before DestroyTarget, which may reach back into this object.
        endOfRopeControllers.erase(endOfRopeControllers.begin());
        if (EndOfRopeController* end = oldest.Get())
        {
            end->DestroyTarget();
        }
    }
}

void ActiveObject::DeactivateRopes()
{
    if (endOfRopeControllers.empty())
    {
        return;
    }
    // Destroying a rope may reach back here (its ends let go): work on a copy.
    const std::vector<engine::Ref<EndOfRopeController>> holding = std::move(endOfRopeControllers);
    endOfRopeControllers.clear();
    for (const engine::Ref<EndOfRopeController>& ref : holding)
    {
        if (EndOfRopeController* end = ref.Get())
        {
            end->DestroyTarget();
        }
    }
}

void ActiveObject::OnDestroy()
{
    DeactivateRopes();
}

} // namespace game
