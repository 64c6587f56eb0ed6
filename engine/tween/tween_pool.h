#pragma once

// The storage of tween records. Private to the tween library: only its sources include this.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/tween/tween_record.h"

namespace engine::detail
{

/// Tween records in fixed chunks, so that a record never moves (a callback may be running inside
/// one while others are made), reused slot by slot. Each slot has a generation: ending a record
/// moves it on, so handles to the record go stale at once.
class TweenPool
{
public:
    TweenPool() = default;
    TweenPool(const TweenPool&) = delete;
    TweenPool& operator=(const TweenPool&) = delete;

    /// A live record with every setting at its default.
    std::uint32_t Allocate();
    TweenRecord& operator[](std::uint32_t slot) const { return chunks[slot >> ChunkBits][slot & (ChunkSize - 1)]; }
    /// The live record of that slot and generation, or null.
    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation) const;
    /// Ends the record. Its callbacks stay until Flush: one of them may be running.
    void Release(std::uint32_t slot);
    /// Lets go of the callbacks of released records and makes their slots reusable.
    void Flush();

private:
    static constexpr std::uint32_t ChunkBits = 10;
    static constexpr std::uint32_t ChunkSize = 1u << ChunkBits;

    std::vector<std::unique_ptr<TweenRecord[]>> chunks;
    std::vector<std::unique_ptr<TweenExtras[]>> extraChunks;
    std::uint32_t slotCount = 0;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> releasedSlots;
};

} // namespace engine::detail
