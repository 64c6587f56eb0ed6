/*
 * Keeps one process-wide list of closures behind a mutex. Posting appends to it, while Drain and
 * Discard take the whole list at once; Discard is also registered as a reset hook during static
 * initialization.
 */
#include "engine/time/main_thread_queue.h"

#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/reset_registry.h"

namespace engine
{

namespace
{

struct Queue
{
    std::mutex mutex;
    std::vector<std::function<void()>> items;
};

Queue& TheQueue()
{
    // Built on first use, so a post made during another file's static initialization finds it
    // ready.
    static Queue queue;
    return queue;
}

} // namespace

void MainThreadQueue::Post(std::function<void()> work)
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    queue.items.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain()
{
    Queue& queue = TheQueue();
    std::vector<std::function<void()>> batch;
    {
        const std::lock_guard lock(queue.mutex);
        // Taking the batch and releasing the lock before running it lets work call Post without
        // deadlock; what it posts lands in the emptied list.
        batch.swap(queue.items);
    }
    for (auto& work : batch)
    {
        work();
    }
    return batch.size();
}

void MainThreadQueue::Discard()
{
    Queue& queue = TheQueue();
    std::vector<std::function<void()>> dropped;
    {
        const std::lock_guard lock(queue.mutex);
        dropped.swap(queue.items);
    }
    // Destroyed outside the lock: a dropped closure may own something whose destructor posts.
}

namespace
{
[[maybe_unused]] const bool resetRegistered = ResetRegistry::Add("engine::MainThreadQueue", &MainThreadQueue::Discard);
} // namespace

} // namespace engine
