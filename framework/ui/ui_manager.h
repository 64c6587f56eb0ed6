#pragma once

#include <map>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "framework/core/game_state.h"
#include "framework/ui/ui_screen.h"

namespace vantrel
{

/// The screen switcher on the interface root. When it wakes it collects every UIScreen below it
/// (inactive ones too), follows GameStateManager::OnGameStateChange and sets the state to Menu
/// (when the state already is Menu it shows the menu screen itself, as no change is announced).
/// On a change to a state that has a screen it hides every screen and shows that one; a state
/// without a screen leaves the screens as they are.
class UIManager : public engine::Component
{
public:
    void Awake() override;
    void OnDestroy() override;

    /// The screen of a state, or null.
    UIScreen* ScreenOf(GameState state) const;

private:
    void HandleGameStateChange(GameState gameState);

    std::map<GameState, engine::Ref<UIScreen>> screens;
};

} // namespace vantrel
