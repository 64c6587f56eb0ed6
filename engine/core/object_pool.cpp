/*
 * Recycles blocks of up to 2048 bytes through one free list per size class, all under a single
 * mutex. Take pops a block or falls back to the heap; Give pushes it back, with the link stored in
 * the block itself. Give needs the size that Take was given, since that alone picks the list.
 */
#include "engine/core/object_pool.h"

#include <array>
#include <mutex>
#include <new>

namespace engine
{

namespace
{

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Pooled = false;
#else
constexpr bool Pooled = true;
#endif

constexpr std::size_t Granule = 16;
constexpr std::size_t LargestPooled = 2048;

struct FreeBlock
{
    FreeBlock* next;
};

struct Lists
{
    std::mutex mutex;
    std::array<FreeBlock*, LargestPooled / Granule + 1> heads{};
    std::size_t count = 0;
};

Lists& Pool()
{
    static Lists* lists = new Lists(); // never destroyed: objects outliving static destruction still give back
    return *lists;
}

std::size_t ClassOf(std::size_t size)
{
    // Rounds up: 16 bytes give class 1, 17 give class 2, and 2048 give 128, the last index of
    // heads.
    return (size + Granule - 1) / Granule;
}

} // namespace

void* ObjectPool::Take(std::size_t size)
{
    if (Pooled && size <= LargestPooled)
    {
        Lists& pool = Pool();
        const std::size_t sizeClass = ClassOf(size);
        {
            const std::lock_guard lock(pool.mutex);
            if (FreeBlock* block = pool.heads[sizeClass])
            {
                pool.heads[sizeClass] = block->next;
                --pool.count;
                return block;
            }
        }
        // Asks for the whole class, so a 20-byte request gets 32 bytes and its block can later
        // serve 17 to 32.
        return ::operator new(sizeClass * Granule);
    }
    return ::operator new(size);
}

void ObjectPool::Give(void* block, std::size_t size)
{
    if (!block)
    {
        return;
    }
    if (Pooled && size <= LargestPooled)
    {
        Lists& pool = Pool();
        const std::size_t sizeClass = ClassOf(size);
        const std::lock_guard lock(pool.mutex);
        pool.heads[sizeClass] = ::new (block) FreeBlock{pool.heads[sizeClass]};
        ++pool.count;
        return;
    }
    ::operator delete(block);
}

std::size_t ObjectPool::FreeBlocks()
{
    Lists& pool = Pool();
    const std::lock_guard lock(pool.mutex);
    return pool.count;
}

} // namespace engine
