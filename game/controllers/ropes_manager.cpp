/*
 * Queues ropes and, when a sixth is added, drops the front one.
 */
#include "game/controllers/ropes_manager.h"

#include "game/controllers/rope_controller.h"

namespace game
{

void RopesManager::AddRope(RopeController* rope)
{
    ropes.emplace_back(rope);
    if (int(ropes.size()) > MaxRopesCount)
    {
        const engine::Ref<RopeController> oldest = ropes.front();
        ropes.pop_front();
        // An entry whose rope is already gone is popped without further eviction.
        if (RopeController* evicted = oldest.Get())
        {
            evicted->DestroyRope();
        }
    }
}

} // namespace game
