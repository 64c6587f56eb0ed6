#pragma once

#include <cstddef>
#include <string>
#include <vector>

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

/// A list whose memory is pooled: the lists of a scene built again reuse those of the one before.
template <typename T>
using PooledVector = std::vector<T, PoolAllocator<T>>;

/// Text whose memory is pooled (a label's words): a screen built again reuses the texts of the one before.
using PooledString = std::basic_string<char, std::char_traits<char>, PoolAllocator<char>>;

} // namespace engine
