#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/pool_allocator.h"

namespace engine
{

/// A copy of a node's components or children (a list of owning pointers) to walk while hooks change the
/// originals: in place for the usual few, on the heap only for more, so that activating, deactivating and
/// destroying nodes allocates nothing (a longer list spills into the object pool).
template <typename T>
class PointerSnapshot
{
public:
    template <typename Owned, typename Allocator>
    explicit PointerSnapshot(const std::vector<Owned, Allocator>& from) : count(from.size())
    {
        if (count > InPlace)
        {
            spilled.reserve(count);
        }
        for (std::size_t i = 0; i < count; ++i)
        {
            if (count > InPlace)
            {
                spilled.push_back(from[i].get());
            }
            else
            {
                inPlace[i] = from[i].get();
            }
        }
    }

    T* const* begin() const { return count > InPlace ? spilled.data() : inPlace; }
    T* const* end() const { return begin() + count; }

private:
    static constexpr std::size_t InPlace = 16;
    T* inPlace[InPlace];
    PooledVector<T*> spilled;
    std::size_t count;
};

} // namespace engine
