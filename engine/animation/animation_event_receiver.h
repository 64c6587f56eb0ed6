#pragma once

#include <string_view>

namespace engine
{

/// Implemented by a component that runs clip events. When playback passes an event of a clip, the
/// Animator calls OnAnimationEvent on every enabled component of its own node that implements this,
/// in component order, after it has posed the bones for the frame:
///
///     class Attack final : public engine::Component, public engine::AnimationEventReceiver
///     {
///     public:
///         void LevelFailed();
///         bool OnAnimationEvent(std::string_view name) override
///         {
///             return name == "LevelFailed" ? (LevelFailed(), true) : false;
///         }
///     };
///
/// An event that no receiver takes is logged as a warning.
class AnimationEventReceiver
{
public:
    virtual ~AnimationEventReceiver() = default;

    /// Runs the operation called `name`; returns whether this receiver has one by that name.
    virtual bool OnAnimationEvent(std::string_view name) = 0;
};

} // namespace engine
