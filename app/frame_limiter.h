#pragma once

#include <chrono>

namespace app
{

/// Paces the window's main loop to the Screen's target frame rate (vsync is off): Wait sleeps out
/// what is left of the current frame's share of time and returns the real seconds since the previous
/// frame. Frames that overrun start the next one at once; a long stall does not cause a burst of
/// catch-up frames.
class FrameLimiter
{
public:
    FrameLimiter();
    double Wait();

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point previous;
    Clock::time_point deadline;
};

} // namespace app
