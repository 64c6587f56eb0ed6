#pragma once

// The process's global operator new and delete, replaced by ones that count heap allocations while counting is
// on. Include this header in exactly one source file of a program (a test or benchmark binary of its own): the
// replacements are the program's, not the game's.

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace testsupport
{

/// Heap allocations made through operator new since counting began, on every thread.
class CountingAllocator
{
public:
    static void Start()
    {
        count = 0;
        counting = true;
    }
    static std::uint64_t Stop()
    {
        counting = false;
        return count;
    }
    static std::uint64_t Count() { return count; }
    static void Note()
    {
        if (counting.load(std::memory_order_relaxed))
        {
            Counted();
        }
    }
    /// Where a debugger breaks to see who allocates: `break testsupport::CountingAllocator::Counted`.
    [[gnu::noinline]] static void Counted() { count.fetch_add(1, std::memory_order_relaxed); }

private:
    static inline std::atomic<bool> counting{false};
    static inline std::atomic<std::uint64_t> count{0};
};

inline void* Allocate(std::size_t size)
{
    CountingAllocator::Note();
    if (void* p = std::malloc(size == 0 ? 1 : size))
    {
        return p;
    }
    throw std::bad_alloc();
}

inline void* AllocateAligned(std::size_t size, std::align_val_t alignment)
{
    CountingAllocator::Note();
    const std::size_t align = std::max(std::size_t(alignment), sizeof(void*));
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* p = std::aligned_alloc(align, rounded == 0 ? align : rounded))
    {
        return p;
    }
    throw std::bad_alloc();
}

} // namespace testsupport

void* operator new(std::size_t size)
{
    return testsupport::Allocate(size);
}
void* operator new[](std::size_t size)
{
    return testsupport::Allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    testsupport::CountingAllocator::Note();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    testsupport::CountingAllocator::Note();
    return std::malloc(size == 0 ? 1 : size);
}
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return testsupport::AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return testsupport::AllocateAligned(size, alignment);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    std::free(p);
}
