#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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

/// The state's name as scripts and dumps write it ("LevelComplete"); "Unknown" for a value off the list.
std::string_view ToString(GameState state);
/// The state of that name; none for a name off the list.
std::optional<GameState> ParseGameState(std::string_view name);

} // namespace vantrel
