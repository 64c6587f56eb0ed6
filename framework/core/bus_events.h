#pragma once

#include <cstdint>

namespace vantrel
{

// The records the event bus carries in this game. Listeners match the exact type.

/// Shows or hides the whole game interface (debug gesture and console).
struct ActivateDeactivateUIEvent
{
};

/// Unlocks every skin (debug console).
struct UnlockAllSkinsEvent
{
};

/// Jumps to a level (debug console variable "Level").
struct LevelSetEvent
{
    std::int32_t Level = 0;
};

/// Switches the player's rope to a special rope kind (debug console variable "SpecialRope").
struct SpecialRopeSetEvent
{
    std::int32_t Rope = 0;
};

} // namespace vantrel
