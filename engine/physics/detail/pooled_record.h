#pragma once

#include <cstddef>
#include <new>
#include <vector>

#include "engine/core/object_pool.h"
#include "engine/core/pool_allocator.h"

namespace engine::detail
{

/// A list a record keeps (its chain of nodes, a body's colliders and joints): its memory comes from the object
/// pool, so the records of a scene built again reuse the lists of the one before.
template <typename T>
using PooledList = PooledVector<T>;

/// Base of the world's records: they live in the object pool, as nodes and components do, so that a scene built
/// again reuses the records of the one destroyed before it instead of asking the heap for each. A record is
/// never reused in place: it is destroyed and its block given back, and the next record taking the block is
/// built from scratch (a sanitized build, where the pool hands every block to the heap, still sees each
/// record's own life). A record holds its Bullet objects inline (see InlineObject) and stays within the pool's
/// largest block (2 KiB; a body's record is about 1.2 KiB): a larger one would go to the heap on every load.
template <typename Record>
struct PooledRecord
{
    static void* operator new(std::size_t size)
    {
        static_assert(alignof(Record) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "pool blocks are only so aligned");
        return ObjectPool::Take(size);
    }
    static void operator delete(void* block, std::size_t size) { ObjectPool::Give(block, size); }
};

} // namespace engine::detail
