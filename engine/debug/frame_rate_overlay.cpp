/*
 * Counts frames on each Update and publishes their average rate whenever enough unscaled time has
 * built up.
 */
#include "engine/debug/frame_rate_overlay.h"

#include "engine/time/time.h"

namespace engine
{

void FrameRateOverlay::Awake()
{
    current = this;
}

void FrameRateOverlay::OnDestroy()
{
    if (current.Get() == this)
    {
        current.Reset();
    }
}

void FrameRateOverlay::Update()
{
    windowTime += Time::UnscaledDeltaTime();
    ++windowFrames;
    if (windowTime >= Window)
    {
        // For example, 30 frames that add up to 0.5 s give 60.
        framesPerSecond = float(windowFrames / windowTime);
        windowTime = 0;
        windowFrames = 0;
    }
}

} // namespace engine
