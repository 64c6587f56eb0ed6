#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game
{

/// Turns its node about one of its own axes at a steady rate, in game time (a saw blade, a fan).
class Spinner final : public engine::Component
{
public:
    Spinner(engine::Vec3 axis, float degreesPerSecond) : axis(axis), degreesPerSecond(degreesPerSecond) {}

    void Update() override;

private:
    engine::Vec3 axis;
    float degreesPerSecond;
};

} // namespace game
