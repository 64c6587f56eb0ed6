#pragma once

#include "engine/core/multicast.h"
#include "framework/core/game_state.h"

namespace vantrel
{

/// Holds the current GameState for the whole process and announces every change.
class GameStateManager
{
public:
    static GameState CurrentState() { return currentState; }
    /// Writing the current value again does nothing. Otherwise the state changes first, then
    /// OnGameStateChange is raised with it; a handler that writes the state again starts a nested
    /// change whose handlers all run before the outer raise continues.
    static void SetCurrentState(GameState value);

    /// Raised with the new state. Components add their handler when created, remove it when destroyed.
    static inline engine::Multicast<GameState> OnGameStateChange;

    /// Back to None with no handlers (tests).
    static void ResetForTests();

private:
    static inline GameState currentState = GameState::None;
};

} // namespace vantrel
