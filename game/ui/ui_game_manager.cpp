#include "game/ui/ui_game_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "framework/core/bus_events.h"
#include "framework/core/game_state_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/services/game_currency_manager.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

using ToggleAction = vantrel::PubSubManager::Action;

} // namespace

void UIGameManager::Awake()
{
    vantrel::PubSubManager::RegisterListener<vantrel::ActivateDeactivateUIEvent>(
        ToggleAction::Bind<&UIGameManager::ActivateDeactivateUI>(this));
    for (vantrel::UIScreen* screen : GetNode()->GetComponentsInChildren<vantrel::UIScreen>(true))
    {
        if (!screens.emplace(screen->State(), screen).second)
        {
            engine::Log::Error("UIGameManager on '" + GetNode()->Name() + "': screens '" +
                               screens[screen->State()]->GetNode()->Name() + "' and '" + screen->GetNode()->Name() +
                               "' both belong to state " + std::to_string(int(screen->State())));
        }
    }
    vantrel::GameStateManager::OnGameStateChange.Add<&UIGameManager::HandleGameStateChange>(this);
    vantrel::GameCurrencyManager::OnGameCurrencyChange.Add<&UIGameManager::GameCurrencyChange>(this);
    if (vantrel::GameStateManager::CurrentState() == vantrel::GameState::Menu)
    {
        // A scene reloaded from the menu: no change is announced, yet the new screens must be switched.
        HandleGameStateChange(vantrel::GameState::Menu);
    }
    else
    {
        vantrel::GameStateManager::SetCurrentState(vantrel::GameState::Menu);
    }
    GameCurrencyChange(vantrel::GameCurrencyManager::CurrencyAmount(), 0.0f);
}

void UIGameManager::OnDestroy()
{
    vantrel::PubSubManager::UnregisterListener<vantrel::ActivateDeactivateUIEvent>(
        ToggleAction::Bind<&UIGameManager::ActivateDeactivateUI>(this));
    vantrel::GameStateManager::OnGameStateChange.Remove<&UIGameManager::HandleGameStateChange>(this);
    vantrel::GameCurrencyManager::OnGameCurrencyChange.Remove<&UIGameManager::GameCurrencyChange>(this);
}

vantrel::UIScreen* UIGameManager::ScreenOf(vantrel::GameState state) const
{
    const auto it = screens.find(state);
    return it == screens.end() ? nullptr : it->second.Get();
}

void UIGameManager::ActivateDeactivateUI()
{
    GetNode()->SetActive(!GetNode()->ActiveSelf());
}

void UIGameManager::HandleGameStateChange(vantrel::GameState gameState)
{
    if (const auto shown = screens.find(gameState); shown != screens.end() && shown->second)
    {
        for (const auto& [state, screen] : screens)
        {
            if (screen)
            {
                screen->GetNode()->SetActive(false);
            }
        }
        shown->second->GetNode()->SetActive(true);
    }
    if (engine::Node* panel = links.moneyPanel.Get())
    {
        panel->SetActive(gameState != vantrel::GameState::Game);
    }
}

void UIGameManager::GameCurrencyChange(float amount, float /*deltaAmount*/)
{
    if (engine::Text* text = links.moneyText.Get())
    {
        text->SetText(MoneyText(amount));
    }
}

} // namespace game
