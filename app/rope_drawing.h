#pragma once

#include "engine/core/component.h"

namespace app
{

/// Hands the rope on its node to the rope renderer on the same node, once per frame after the
/// physics has moved it.
class RopeDrawing : public engine::Component
{
public:
    void LateUpdate() override;
};

} // namespace app
