#pragma once

#include <cstddef>

namespace engine
{

/// The memory of nodes and components: blocks by size class (16 bytes apart) that a destroyed object gives back
/// and the next object of a like size takes, so that a scene built again (a reload, a template instantiated once
/// more) reuses what the last one let go of instead of asking the heap for each object. Blocks are kept for the
/// life of the process. Larger objects, and every object in a sanitized build (which must see each block's own
/// life), go to the heap.
class ObjectPool
{
public:
    static void* Take(std::size_t size);
    static void Give(void* block, std::size_t size);
    /// Blocks given back and not taken again (for tests).
    static std::size_t FreeBlocks();
};

} // namespace engine
