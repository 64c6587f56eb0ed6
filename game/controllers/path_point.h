#pragma once

#include "engine/core/component.h"
#include "game/controllers/path_point_type.h"

namespace game
{

/// One stop of the player on a platform: its node's position and orientation are where the player
/// goes and which way it then faces.
class PathPoint : public engine::Component
{
public:
    explicit PathPoint(game::PathPointType type = game::PathPointType::Move) : pathPointType(type) {}

    game::PathPointType PathPointType() const { return pathPointType; }

private:
    game::PathPointType pathPointType;
};

} // namespace game
