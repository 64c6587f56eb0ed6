#include <cstring>

#include <gtest/gtest.h>

#include "engine/core/object_pool.h"

namespace
{

// A block given back is what the next ask of that size class gets (a sanitized build gives every block its own
// heap life instead); an ask of another class, or one too large to pool, gets a block of its own.
TEST(ObjectPool, ReusesBlocksWithinASizeClassAndNeverAcrossClasses)
{
    void* block = engine::ObjectPool::Take(100);
    std::memset(block, 0x5a, 100);
    engine::ObjectPool::Give(block, 100);
    const std::size_t free = engine::ObjectPool::FreeBlocks();
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_GE(free, 1u);
    void* again = engine::ObjectPool::Take(97); // the same 16-byte class as 100
    EXPECT_EQ(again, block);
    EXPECT_EQ(engine::ObjectPool::FreeBlocks(), free - 1);
    engine::ObjectPool::Give(again, 97);
#endif
    void* other = engine::ObjectPool::Take(200);
    EXPECT_NE(other, block);
    std::memset(other, 0, 200);
    void* large = engine::ObjectPool::Take(1 << 16);
    std::memset(large, 0, 1 << 16);
    engine::ObjectPool::Give(large, 1 << 16);
    engine::ObjectPool::Give(other, 200);
    engine::ObjectPool::Give(nullptr, 8);
}

} // namespace
