#pragma once

#include <cstdint>

namespace game
{

/// How the player reaches a stop: walk to it, jump to it, or walk to it and face the platform's dangers.
enum class PathPointType : std::int32_t
{
    Move = 0,
    Jump = 1,
    Enemies = 2,
};

} // namespace game
