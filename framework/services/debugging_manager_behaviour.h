#pragma once

#include <limits>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace vantrel
{

/// The developer tools' corner gestures. Two pointer releases at most 400 ms apart (real time)
/// make a double tap; the second one's place picks the tool: top left toggles the frame-rate
/// overlay, top right shows the debug console, bottom left hides or shows the game interface. The
/// corner zones are squares of 7% of the screen width. A third quick tap counts against the second.
class DebuggingManagerBehaviour : public engine::Component
{
public:
    static constexpr double MaxIntervalBetweenTaps = 400; // milliseconds
    static constexpr float Offset = 0.07f;                // fraction of the screen width

    void Awake() override;
    void Update() override;

    /// One pointer release at a screen point (pixels, origin bottom left) at a time in milliseconds.
    void HandleRelease(engine::Vec2 point, double timeMilliseconds);

    /// Normal and off swap; background only stays.
    static void ToggleFpsCounter();
    static void EnableConsole();

    engine::Vec2 DynamicOffset() const { return dynamicOffset; }

private:
    /// No tap yet: the first release is never the second of a double tap.
    double lastTapTime = std::numeric_limits<double>::lowest();
    engine::Vec2 dynamicOffset{Offset};
};

} // namespace vantrel
