#pragma once

#include <optional>

#include "engine/core/math.h"

namespace app
{

/// A person's finger on the screen: taps no faster than one every `MinInterval` seconds and lands each up to
/// `MaxError` pixels from where it aims, in any direction, the error drawn from the run's random generator
/// (so a run replays from its seed). Landings are kept on the screen.
class HumanFinger
{
public:
    static constexpr double MinInterval = 0.35;
    static constexpr float MaxError = 12.0f;

    /// Whether a tap may come at `now` (seconds of the input's clock).
    bool Ready(double now) const { return !lastTap || now - *lastTap >= MinInterval - 1e-9; }
    /// Where a tap aimed at `aim` lands, and its time noted; call only when Ready.
    engine::Vec2 Land(engine::Vec2 aim, double now);

    int Taps() const { return taps; }
    std::optional<double> LastTap() const { return lastTap; }

private:
    std::optional<double> lastTap;
    int taps = 0;
};

} // namespace app
