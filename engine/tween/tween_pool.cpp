/*
 * Hands out tween records from chunks of 1024 and recycles their slots. A slot passes from
 * Allocate to Release to Flush, and only Flush puts it back on the free list, so a record whose
 * callback is still running cannot be reused under it.
 */
#include "engine/tween/tween_pool.h"

namespace engine::detail
{

std::uint32_t TweenPool::Allocate()
{
    std::uint32_t slot;
    if (!freeSlots.empty())
    {
        slot = freeSlots.back();
        freeSlots.pop_back();
    }
    else
    {
        // Slot 1024 is the first of the second chunk; earlier chunks stay where they are.
        if (slotCount % ChunkSize == 0)
        {
            chunks.push_back(std::make_unique<TweenRecord[]>(ChunkSize));
            extraChunks.push_back(std::make_unique<TweenExtras[]>(ChunkSize));
            for (std::uint32_t i = 0; i < ChunkSize; ++i)
            {
                chunks.back()[i].extras = &extraChunks.back()[i];
            }
        }
        slot = slotCount++;
    }
    TweenRecord& record = (*this)[slot];
    record.Reset();
    record.slot = slot;
    record.live = true;
    return slot;
}

TweenRecord* TweenPool::Find(std::uint32_t slot, std::uint32_t generation) const
{
    if (generation == 0 || slot >= slotCount)
    {
        return nullptr;
    }
    TweenRecord& record = (*this)[slot];
    return record.Matches(generation) ? &record : nullptr;
}

void TweenPool::Release(std::uint32_t slot)
{
    TweenRecord& record = (*this)[slot];
    record.live = false;
    // Find treats generation 0 as no record, so a counter that wraps round skips to 1.
    if (++record.generation == 0)
    {
        record.generation = 1;
    }
    releasedSlots.push_back(slot);
}

void TweenPool::Flush()
{
    // Clearing may run destructors of captured state, which may release more: one at a time.
    while (!releasedSlots.empty())
    {
        const std::uint32_t slot = releasedSlots.back();
        // Taken off before Clear, so a release made by a destructor can push its own slot without
        // disturbing this one.
        releasedSlots.pop_back();
        (*this)[slot].Clear();
        freeSlots.push_back(slot);
    }
}

} // namespace engine::detail
