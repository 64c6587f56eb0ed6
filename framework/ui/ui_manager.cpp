#include "framework/ui/ui_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/core/game_state_manager.h"

namespace vantrel
{

void UIManager::Awake()
{
    for (UIScreen* screen : GetNode()->GetComponentsInChildren<UIScreen>(true))
    {
        if (!screens.emplace(screen->State(), screen).second)
        {
            // Content fault: the first screen of the state keeps it.
            engine::Log::Error("UIManager on '" + GetNode()->Name() + "': screens '" +
                               screens[screen->State()]->GetNode()->Name() + "' and '" + screen->GetNode()->Name() +
                               "' both belong to state " + std::to_string(int(screen->State())));
        }
    }
    GameStateManager::OnGameStateChange.Add<&UIManager::HandleGameStateChange>(this);
    if (GameStateManager::CurrentState() == GameState::Menu)
    {
        // Already Menu (a scene reloaded from the menu): no change is announced, yet the new
        // screens must still be switched, or every one of them would stay shown.
        HandleGameStateChange(GameState::Menu);
        return;
    }
    GameStateManager::SetCurrentState(GameState::Menu);
}

void UIManager::OnDestroy()
{
    GameStateManager::OnGameStateChange.Remove<&UIManager::HandleGameStateChange>(this);
}

UIScreen* UIManager::ScreenOf(GameState state) const
{
    const auto it = screens.find(state);
    return it == screens.end() ? nullptr : it->second.Get();
}

void UIManager::HandleGameStateChange(GameState gameState)
{
    const auto shown = screens.find(gameState);
    if (shown == screens.end() || !shown->second)
    {
        return;
    }
    for (const auto& [state, screen] : screens)
    {
        if (screen)
        {
            screen->GetNode()->SetActive(false);
        }
    }
    shown->second->GetNode()->SetActive(true);
}

} // namespace vantrel
