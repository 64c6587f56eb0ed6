#pragma once

#include "engine/core/component.h"
#include "framework/core/game_state.h"

namespace vantrel
{

/// A full-screen interface panel shown in exactly one game state; a screen switcher (UIManager)
/// shows it when that state begins and hides it when another state with a screen begins.
class UIScreen : public engine::Component
{
public:
    GameState State() const { return state; }
    /// Set by the screen's builder, before the switcher above it is created.
    void SetState(GameState value) { state = value; }

private:
    GameState state = GameState::None;
};

} // namespace vantrel
