#pragma once

#include <string_view>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/component.h"

namespace game
{

/// On the node of an enemy's animator: the attack clips call LevelFailed when the blow lands.
class Attack final : public engine::Component, public engine::AnimationEventReceiver
{
public:
    /// Loses the level, unless it is lost already.
    void LevelFailed();

    bool OnAnimationEvent(std::string_view name) override;
};

} // namespace game
