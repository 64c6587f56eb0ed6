#pragma once

#include <cstddef>

#include "engine/core/object_pool.h"

namespace engine
{

/// A standard allocator over the object pool, for the small lists every node keeps (its components, its children):
/// a scene built again reuses the lists of the one before.
template <typename T>
class PoolAllocator
{
public:
    using value_type = T;

    PoolAllocator() = default;
    template <typename U>
    PoolAllocator(const PoolAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count) { return static_cast<T*>(ObjectPool::Take(count * sizeof(T))); }
    void deallocate(T* block, std::size_t count) noexcept { ObjectPool::Give(block, count * sizeof(T)); }

    template <typename U>
    bool operator==(const PoolAllocator<U>&) const noexcept
    {
        return true;
    }
};

} // namespace engine
