#pragma once

#include "engine/core/component.h"

namespace game
{

/// Marks a tesla coil: an electric rope whose end holds scenery carrying this marker sets off an electric
/// explosion. It has no data and no behaviour.
class Tesla final : public engine::Component
{
};

} // namespace game
