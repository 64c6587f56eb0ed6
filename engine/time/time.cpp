/*
 * Keeps game, real and fixed-step time and answers from the current runtime's clock. BeginFrame
 * moves game and real time on once a frame; NextFixedStep is then called until it returns false,
 * so that fixed time catches up with game time.
 */
#include "engine/time/time.h"

#include <algorithm>

#include "engine/time/runtime.h"

namespace engine
{

namespace
{

Clock& CurrentClock()
{
    return Runtime::Current().GetClock();
}

} // namespace

float Time::DeltaTime()
{
    const Clock& clock = CurrentClock();
    return clock.inFixedStep ? float(FixedDeltaTime) : clock.deltaTime;
}

float Time::UnscaledDeltaTime()
{
    return CurrentClock().unscaledDeltaTime;
}

double Time::GameTime()
{
    const Clock& clock = CurrentClock();
    return clock.inFixedStep ? clock.fixedTime : clock.gameTime;
}

double Time::RealTime()
{
    return CurrentClock().realTime;
}

float Time::TimeScale()
{
    return CurrentClock().timeScale;
}

void Time::SetTimeScale(float scale)
{
    CurrentClock().timeScale = std::max(0.0f, scale);
}

std::uint64_t Time::FrameCount()
{
    return CurrentClock().frameCount;
}

bool Time::InFixedStep()
{
    return CurrentClock().inFixedStep;
}

void Clock::BeginFrame(double realDelta)
{
    realDelta = std::max(0.0, realDelta);
    unscaledDeltaTime = float(realDelta);
    realTime += realDelta;
    // The cap comes before the scale: a 0.5 s frame at scale 2 adds 0.6666 s of game time, while
    // real time gets the full 0.5 s.
    const double gameDelta = std::min(realDelta, Time::MaximumDeltaTime) * timeScale;
    deltaTime = float(gameDelta);
    gameTime += gameDelta;
}

bool Clock::NextFixedStep()
{
    // A small tolerance keeps 0.02-s steps from slipping a frame to rounding.
    if (fixedTime + Time::FixedDeltaTime > gameTime + 1e-9)
    {
        return false;
    }
    fixedTime += Time::FixedDeltaTime;
    return true;
}

} // namespace engine
