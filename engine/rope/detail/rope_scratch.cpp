/*
 * Pools used scratches last in, first out: Give empties and stores one, Take hands out the newest
 * or makes one when none is kept.
 */
#include "engine/rope/detail/rope_scratch.h"

namespace engine::detail
{

namespace
{

/// Enough for every rope of a busy scene.
constexpr std::size_t MostKept = 16;

std::vector<std::unique_ptr<RopeScratch>>& Kept()
{
    // Never destroyed: a rope outliving static destruction still gives back.
    static auto* kept = []
    {
        auto* list = new std::vector<std::unique_ptr<RopeScratch>>();
        list->reserve(MostKept);
        return list;
    }();
    return *kept;
}

} // namespace

std::unique_ptr<RopeScratch> RopeScratch::Take()
{
    std::vector<std::unique_ptr<RopeScratch>>& kept = Kept();
    if (kept.empty())
    {
        return std::make_unique<RopeScratch>();
    }
    std::unique_ptr<RopeScratch> scratch = std::move(kept.back());
    // The move left a null pointer at the back, which a later Take would otherwise return.
    kept.pop_back();
    return scratch;
}

void RopeScratch::Give(std::unique_ptr<RopeScratch> scratch)
{
    std::vector<std::unique_ptr<RopeScratch>>& kept = Kept();
    if (!scratch || kept.size() >= MostKept)
    {
        // With 16 already kept, the parameter still owns the scratch and frees it on return.
        return;
    }
    scratch->solver.Reset();
    // Clearing keeps each vector's capacity, the room the next rope reuses.
    scratch->positions.clear();
    scratch->velocities.clear();
    scratch->bodies.clear();
    scratch->obstacles.clear();
    scratch->colliders.clear();
    kept.push_back(std::move(scratch));
}

} // namespace engine::detail
