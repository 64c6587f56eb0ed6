#pragma once

#include <cstdint>
#include <string_view>

namespace engine
{

/// The easing curves of tweens. Every curve runs from 0 at the start to 1 at the end; Back and
/// Elastic overshoot in between (below 0 or above 1).
enum class Ease : std::uint8_t
{
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

/// The eased value of progress t: exactly 0 for t <= 0 and exactly 1 for t >= 1.
float EaseValue(Ease ease, float t);

/// The curve's name as written here ("OutQuad"), for logs and test output.
std::string_view EaseName(Ease ease);

} // namespace engine
