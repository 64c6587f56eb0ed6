/*
 * Stores the new state before raising the change, so handlers that read CurrentState already see
 * it; the reset puts None back without raising anything.
 */
#include "framework/core/game_state_manager.h"

#include "engine/core/reset_registry.h"

namespace vantrel
{

void GameStateManager::SetCurrentState(GameState value)
{
    if (value == currentState)
    {
        return;
    }
    currentState = value;
    OnGameStateChange.Raise(value);
}

void GameStateManager::ResetForTests()
{
    currentState = GameState::None;
    OnGameStateChange.Clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::GameStateManager", &GameStateManager::ResetForTests);
} // namespace

} // namespace vantrel
