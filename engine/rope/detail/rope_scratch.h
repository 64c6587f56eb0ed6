#pragma once

// The memory a rope steps in, handed on from the ropes of one scene to those of the next. For engine/rope sources
// only.

#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/rope/detail/rope_solver.h"

namespace engine
{
class Collider;
}

namespace engine::detail
{

/// A rope's solver and lists, which grow to their size in the rope's first steps. A destroyed rope gives them back
/// and the next rope made takes them, emptied, with their room: a scene reloaded with its ropes steps them without
/// asking the heap again. What is kept holds nothing of the rope it came from: the solver starts afresh.
class RopeScratch
{
public:
    /// The scratch given back last, or a new one.
    static std::unique_ptr<RopeScratch> Take();
    /// Keeps `scratch` for the next rope (up to a few; the rest is freed).
    static void Give(std::unique_ptr<RopeScratch> scratch);

    RopeSolver solver;
    std::vector<Vec3> positions;
    std::vector<Vec3> velocities;
    std::vector<RopeBody> bodies;
    std::vector<ParticleObstacle> obstacles;
    std::vector<Collider*> colliders;
};

} // namespace engine::detail
