#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/math.h"

namespace app
{

/// What a player can tap on, as the autoplayer sees it on screen.
enum class SeenKind
{
    /// A walking or lying robot (its main body).
    Robot,
    /// Something that kills or throws a robot it touches: a saw, spikes, fire, a live fence, a shock field, a
    /// trampoline.
    Deadly,
    /// A danger rolling at the player.
    Rolling,
    /// Fixed scenery off the deck the player stands on: a robot dragged to it goes over the edge.
    Anchor,
    /// A point on the deck's own rim, the nearest to a robot (or to a loose thing).
    Rim,
    /// Something loose on the deck that no longer harms: a rolling danger a rope has stopped. It may hide the
    /// robots behind it, and dragged over the edge it is out of the way.
    Loose,
};

struct SeenThing
{
    SeenKind kind = SeenKind::Robot;
    /// Tells one thing from another from one look to the next (the same robot keeps its id while it lives).
    std::uintptr_t id = 0;
    /// Where a tap should go: in the world, and on screen (pixels from the bottom left).
    engine::Vec3 world{0.0f};
    engine::Vec2 screen{0.0f};
    /// A robot knocked down (lying, not walking).
    bool lying = false;
    bool boss = false;
    /// For a rim point: the robot (or loose thing) it lies nearest to.
    std::uintptr_t owner = 0;
};

/// The deck under the player: its top face, for telling what is on it from what lies beyond its edge.
struct SeenDeck
{
    engine::Vec3 min{0.0f};
    engine::Vec3 max{0.0f};
    float top = 0.0f;

    bool Holds(engine::Vec3 point, float margin) const
    {
        return point.x >= min.x - margin && point.x <= max.x + margin && point.z >= min.z - margin &&
               point.z <= max.z + margin;
    }
};

/// One look at the screen: every tappable thing in view (each one's aim at least a finger's error inside the
/// screen's edges and not under a button), the player's place and the deck under it.
struct Sight
{
    std::vector<SeenThing> things;
    engine::Vec3 player{0.0f};
    std::optional<SeenDeck> deck;

    std::vector<const SeenThing*> Of(SeenKind kind) const
    {
        std::vector<const SeenThing*> found;
        for (const SeenThing& thing : things)
        {
            if (thing.kind == kind)
            {
                found.push_back(&thing);
            }
        }
        return found;
    }
    const SeenThing* Find(std::uintptr_t id) const
    {
        for (const SeenThing& thing : things)
        {
            if (thing.id == id)
            {
                return &thing;
            }
        }
        return nullptr;
    }
};

} // namespace app
