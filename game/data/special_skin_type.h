#pragma once

namespace game
{

/// The kind of special skin the reward panel hands out: a texture set for every robot, or a rope to shoot.
enum class SpecialSkinType
{
    EnemySkin = 0,
    RopeSkin = 1,
};

} // namespace game
