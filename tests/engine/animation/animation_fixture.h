#pragma once

#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/time/runtime.h"
#include "engine/time/time.h"

namespace animationtest
{

/// A rotation of `degrees` about the Z axis: the one axis these tests turn bones about.
inline engine::Quat Turn(float degrees)
{
    return glm::angleAxis(glm::radians(degrees), engine::Vec3(0, 0, 1));
}

/// The angle about Z of a rotation made of Z turns, in (-180, 180].
inline float AngleOf(engine::Quat rotation)
{
    float degrees = glm::degrees(2.0f * std::atan2(rotation.z, rotation.w));
    while (degrees > 180.0f)
    {
        degrees -= 360.0f;
    }
    while (degrees <= -180.0f)
    {
        degrees += 360.0f;
    }
    return degrees;
}

/// A clip that holds one bone at one angle.
inline std::shared_ptr<engine::AnimationClip> Hold(std::string name, std::string_view path, float degrees,
                                                   bool looping = true)
{
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), looping);
    clip->AddRotationKey(path, 0, Turn(degrees)).SetLength(1);
    return clip;
}

/// A clip that turns one bone from 0 to `degrees` at an even rate over `length` seconds.
inline std::shared_ptr<engine::AnimationClip> Ramp(std::string name, std::string_view path, float degrees,
                                                   float length = 1, bool looping = true)
{
    auto clip = std::make_shared<engine::AnimationClip>(std::move(name), looping);
    clip->AddRotationKey(path, 0, Turn(0)).AddRotationKey(path, length, Turn(degrees));
    return clip;
}

/// Records the clip events it receives, with the game time of each; takes only the names it is given.
class EventRecorder : public engine::Component, public engine::AnimationEventReceiver
{
public:
    explicit EventRecorder(std::vector<std::string> accepted) : accepted(std::move(accepted)) {}

    bool OnAnimationEvent(std::string_view name) override
    {
        for (const std::string& known : accepted)
        {
            if (known == name)
            {
                names.emplace_back(name);
                times.push_back(engine::Time::GameTime());
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> accepted;
    std::vector<std::string> names;
    std::vector<double> times;
};

/// A fresh runtime and a rig: node "Rig" with an Animator, bone "Rig/Arm" and its child "Rig/Arm/Hand",
/// stepped in frames of a binary fraction of a second so that frame times add up exactly.
class AnimatorTest : public ::testing::Test
{
protected:
    static constexpr double Step = 1.0 / 64.0;

    /// Adds the animator with the controller; the first frame starts it.
    engine::Animator& Play(std::shared_ptr<const engine::AnimatorController> controller)
    {
        animator = rig->AddComponent<engine::Animator>(std::move(controller));
        return *animator;
    }

    /// Runs frames of `step` seconds until `seconds` have passed.
    void Run(double seconds, double step = Step)
    {
        const long frames = std::lround(seconds / step);
        for (long i = 0; i < frames; ++i)
        {
            runtime.Frame(step);
        }
    }

    float ArmAngle() const { return AngleOf(arm->LocalRotation()); }
    float HandAngle() const { return AngleOf(hand->LocalRotation()); }

    engine::Runtime runtime;
    engine::Node* rig = engine::Node::Create("Rig");
    engine::Node* arm = engine::Node::Create("Arm", rig);
    engine::Node* hand = engine::Node::Create("Hand", arm);
    engine::Animator* animator = nullptr;
};

} // namespace animationtest
