#pragma once

#include <cstdint>

namespace engine
{

/// The clocks of the running runtime. Game time is scaled by the time scale and stops at 0;
/// real time is not scaled. Inside a fixed step, DeltaTime is the fixed step.
class Time
{
public:
    static constexpr double FixedDeltaTime = 0.02;
    /// The most game time one frame may add (before scaling).
    static constexpr double MaximumDeltaTime = 0.3333;

    /// Game seconds since the previous frame (the fixed step inside FixedUpdate and physics).
    static float DeltaTime();
    /// Real seconds since the previous frame.
    static float UnscaledDeltaTime();
    /// Game seconds since the runtime started (the fixed-step clock inside a fixed step).
    static double GameTime();
    /// Real seconds since the runtime started.
    static double RealTime();
    static float TimeScale();
    /// 0 stops game time, physics and game-time waits; real-time waits go on.
    static void SetTimeScale(float scale);
    static std::uint64_t FrameCount();
    static bool InFixedStep();
};

/// The state behind Time, owned by the runtime.
struct Clock
{
    double gameTime = 0;
    double realTime = 0;
    double fixedTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;

    /// Advances the clocks by one frame of `realDelta` seconds.
    void BeginFrame(double realDelta);
    /// Whether another fixed step fits into the game time reached; advances the fixed clock if so.
    bool NextFixedStep();
};

} // namespace engine
