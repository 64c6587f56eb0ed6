#include "app/human_finger.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/render/screen.h"

namespace app
{

engine::Vec2 HumanFinger::Land(engine::Vec2 aim, double now)
{
    // Uniform over the disc of the error's radius: the square root spreads the distance evenly by area.
    const float distance = MaxError * std::sqrt(engine::Random::Value());
    const float angle = 2.0f * std::numbers::pi_v<float> * engine::Random::Value();
    const engine::Vec2 landing = aim + distance * engine::Vec2(std::cos(angle), std::sin(angle));
    lastTap = now;
    ++taps;
    return engine::Vec2(std::clamp(landing.x, 0.0f, float(engine::Screen::Width() - 1)),
                        std::clamp(landing.y, 0.0f, float(engine::Screen::Height() - 1)));
}

} // namespace app
