/*
 * Paces a loop against a moving deadline and measures the real time between calls.
 */
#include "app/frame_limiter.h"

#include <thread>

#include "engine/render/screen.h"

namespace app
{

FrameLimiter::FrameLimiter() : previous(Clock::now()), deadline(previous)
{
}

double FrameLimiter::Wait()
{
    const int fps = engine::Screen::TargetFrameRate();
    if (fps > 0)
    {
        const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
        // Counted from the last deadline, not from now, so lateness does not add up: at 50 fps,
        // waking 3 ms late leaves 17 ms.
        deadline += period;
        const Clock::time_point now = Clock::now();
        if (deadline < now)
        {
            deadline = now; // overran: no catching up
        }
        else
        {
            std::this_thread::sleep_until(deadline);
        }
    }
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - previous).count();
    previous = now;
    return elapsed;
}

} // namespace app
