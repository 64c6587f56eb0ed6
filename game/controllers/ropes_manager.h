#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game
{

class RopeController;

/// Keeps the complete ropes of the scene, oldest first: past MaxRopesCount the oldest is torn down.
class RopesManager : public engine::Component
{
public:
    static constexpr int MaxRopesCount = 5;

    /// Counts a rope whose two ends have hooked. Ropes destroyed meanwhile keep their place in the queue
    /// until they reach its front.
    void AddRope(RopeController* rope);

    const std::deque<engine::Ref<RopeController>>& Ropes() const { return ropes; }

private:
    std::deque<engine::Ref<RopeController>> ropes;
};

} // namespace game
