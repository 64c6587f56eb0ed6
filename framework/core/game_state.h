#pragma once

#include <cstdint>

namespace vantrel
{

/// The application's single current state.
enum class GameState : std::int32_t
{
    None = 0,          ///< before any screen switcher has started
    Menu = 1,          ///< main menu shown, level not started
    PreGame = 2,       ///< defined, never entered by this game
    Game = 3,          ///< level in play
    LevelComplete = 4, ///< level won
    LevelFailed = 5,   ///< level lost
};

} // namespace vantrel
