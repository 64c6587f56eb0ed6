#include "framework/core/game_state_manager.h"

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

} // namespace vantrel
