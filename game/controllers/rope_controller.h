#pragma once

#include "engine/core/component.h"

namespace game
{

/// One rope between two ends, under the shoot controller's rope root.
class RopeController : public engine::Component
{
public:
    /// Lets go of whatever the rope holds and switches it off (the player left its platform).
    virtual void Deactivate();
    /// Removes the rope and both its ends.
    void DestroyRope();
};

} // namespace game
