#pragma once

#include <functional>

namespace engine
{

/// Work posted from any thread that runs on the main thread at the start of the next frame,
/// in the order it was posted.
class MainThreadQueue
{
public:
    /// Thread-safe.
    static void Post(std::function<void()> work);
    /// Runs everything posted so far (main thread; called by the runtime). Work posted while
    /// draining waits for the next drain. Returns how many ran.
    static std::size_t Drain();
    /// Drops what was posted and has not run (registered with ResetRegistry: the work of a closed run does not
    /// reach the next one).
    static void Discard();
};

} // namespace engine
