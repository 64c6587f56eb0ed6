/*
 * Converts between GameState values and their names through one table, so both directions agree
 * and a new state needs a single entry.
 */
#include "framework/core/game_state.h"

#include <array>
#include <utility>

namespace vantrel
{

namespace
{

constexpr std::array<std::pair<GameState, std::string_view>, 6> Names{{
    {GameState::None, "None"},
    {GameState::Menu, "Menu"},
    {GameState::PreGame, "PreGame"},
    {GameState::Game, "Game"},
    {GameState::LevelComplete, "LevelComplete"},
    {GameState::LevelFailed, "LevelFailed"},
}};

} // namespace

std::string_view ToString(GameState state)
{
    for (const auto& [value, name] : Names)
    {
        if (value == state)
        {
            return name;
        }
    }
    return "Unknown";
}

std::optional<GameState> ParseGameState(std::string_view name)
{
    for (const auto& [value, text] : Names)
    {
        if (text == name)
        {
            return value;
        }
    }
    // The match is exact and case-sensitive: "Menu" is found, "menu" is not.
    return std::nullopt;
}

} // namespace vantrel
