#pragma once

#include <deque>

#include "engine/core/component.h"
#include "engine/core/pool_allocator.h"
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

    /// In pooled memory: the manager of a scene built again reuses the queue of the one before.
    using RopeQueue = std::deque<engine::Ref<RopeController>, engine::PoolAllocator<engine::Ref<RopeController>>>;

    const RopeQueue& Ropes() const { return ropes; }

private:
    RopeQueue ropes;
};

} // namespace game
