#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/physics/ray_hit.h"

namespace engine
{
class Node;
}

namespace game
{

/// What a tap's ray and a flying rope end can take hold of. Solid colliders, and the colliders of rolling
/// dangers and hopping wheels, which are triggers while they move (other bodies pass through them, a rope does
/// not); other trigger volumes (flames, shock fields) are passed through. Things that stand on a platform other
/// than the player's are passed through too: a tap hooks what is on the platform the player is on and the scenery
/// around it, never the deck ahead that the player has not reached.
class HookQuery
{
public:
    /// `currentPlatform`: the node of the platform the player stands on; null hooks things on any platform.
    /// `skipRopeEnds`: pass through rope ends (a flying end never hooks another end).
    HookQuery(const engine::Node* currentPlatform, bool skipRopeEnds)
        : currentPlatform(currentPlatform), skipRopeEnds(skipRopeEnds)
    {
    }

    /// The first hookable thing along the ray within `distance`, in the current physics world.
    std::optional<engine::RayHit> Cast(engine::Vec3 origin, engine::Vec3 direction, float distance) const;
    bool Hookable(const engine::RayHit& hit) const;

private:
    /// Whether a trigger collider on this node belongs to something a rope still hooks (see above).
    static bool HookableTrigger(const engine::Node& node);

    const engine::Node* currentPlatform;
    bool skipRopeEnds;
};

} // namespace game
