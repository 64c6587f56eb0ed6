#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{

/// The frame-rate counter. It measures frames per second over half-second windows of real time;
/// the debug overlay layer draws it in its mode: not at all, as a faint background figure, or as a
/// normal panel. At most one is current: the one made last and still alive.
class FrameRateOverlay : public Component
{
public:
    enum class Mode
    {
        Off,
        BackgroundOnly,
        Normal,
    };

    static FrameRateOverlay* Current() { return current.Get(); }

    Mode GetMode() const { return mode; }
    void SetMode(Mode value) { mode = value; }
    /// The last measured rate (0 until the first window has passed).
    float FramesPerSecond() const { return framesPerSecond; }

    static constexpr double Window = 0.5;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline Ref<FrameRateOverlay> current;
    Mode mode = Mode::Normal;
    float framesPerSecond = 0;
    double windowTime = 0;
    int windowFrames = 0;
};

} // namespace engine
