#pragma once

#include "engine/core/component.h"

namespace game
{

/// One rope between two ends, under the shoot controller's rope root.
class RopeController : public engine::Component
{
public:
    /// Lets go of whatever the rope holds and removes it.
    virtual void Deactivate();
};

} // namespace game
