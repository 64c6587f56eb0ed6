#pragma once

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/time/runtime.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"

namespace tweentest
{

/// A fresh runtime and tween manager per test, stepped in frames of a binary fraction of a second
/// so that frame times add up exactly.
class TweenTest : public ::testing::Test
{
protected:
    static constexpr double Step = 1.0 / 64.0;

    /// Runs frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = Step)
    {
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i)
        {
            runtime.Frame(step);
        }
    }

    /// A float tweened through a getter and setter, not bound to any object.
    engine::TweenProperty<float> Property(float& value)
    {
        return {nullptr, [&value] { return value; }, [&value](float v) { value = v; }};
    }

    engine::Runtime runtime;
    engine::TweenManager tweens{runtime};
};

/// A component with a float property, to bind tweens to something that can be destroyed.
class Gauge : public engine::Component
{
public:
    float Value() const { return value; }
    void SetValue(float v)
    {
        value = v;
        ++writes;
    }

    float value = 0.0f;
    int writes = 0;
};

inline testing::AssertionResult Near(engine::Vec3 actual, engine::Vec3 expected, float tolerance = 1e-4f)
{
    if (glm::length(actual - expected) <= tolerance)
    {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not ("
                                       << expected.x << ", " << expected.y << ", " << expected.z << ")";
}

} // namespace tweentest
