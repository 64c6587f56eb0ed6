#pragma once

#include "game/controllers/active_object.h"

namespace game
{

/// The ball hanging from a pendulum's suspension: a rope end can hook into it. No data, no behaviour.
class PendulumBall final : public ActiveObject
{
};

} // namespace game
