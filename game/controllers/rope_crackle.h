#pragma once

#include <optional>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class RopeRenderer;
}

namespace game
{

/// Arcs of current crackling along a drawn rope: each arc runs from end to end of the rope through every few of its
/// points, each thrown off to the side, and every few frames it jumps to a new zigzag or blinks out for a moment.
/// Offsets come from a generator of its own, never the game's.
class RopeCrackle : public engine::Component
{
public:
    struct Settings
    {
        /// How far an arc's corner strays from the rope, units.
        float reach = 0.12f;
        /// The rope's points between two corners of an arc.
        int stride = 3;
        /// Frames an arc keeps its zigzag.
        int framesPerJump = 3;
        /// Chance that an arc is dark until its next jump.
        float blink = 0.2f;
    };

    RopeCrackle(engine::Ref<engine::RopeRenderer> rope, std::vector<engine::Ref<engine::RopeRenderer>> arcs,
                Settings settings);

    void LateUpdate() override;

private:
    struct Arc
    {
        engine::Ref<engine::RopeRenderer> drawing;
        std::vector<engine::Vec3> offsets;
        bool dark = false;
        std::vector<engine::Vec3> points;
    };

    void Jump(Arc& arc, std::size_t corners);
    /// Puts the arc's corners on the rope as it lies now; `eye` is where the main camera looks from.
    void Follow(Arc& arc, const std::vector<engine::Vec3>& rope, std::optional<engine::Vec3> eye) const;

    engine::Ref<engine::RopeRenderer> rope;
    std::vector<Arc> arcs;
    Settings settings;
    int frame = 0;
    std::minstd_rand random{11u};
};

} // namespace game
