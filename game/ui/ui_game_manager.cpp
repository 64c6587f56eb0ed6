/*
 * Fills one slot per game state with the screens found under its node, then follows two
 * broadcasts: a state change hides the kept screens and shows the one for the new state, and a
 * currency change rewrites the money label. The screens must be collected before the state is set
 * or replayed, because switching looks them up in the slots. The three registrations made on
 * waking are taken back on destruction.
 */
#include "game/ui/ui_game_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/text.h"
#include "framework/core/bus_events.h"
#include "framework/core/game_state_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/services/game_currency_manager.h"
#include "game/controllers/gather.h"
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
    ForEachInChildren<vantrel::UIScreen>(*GetNode(), [this](vantrel::UIScreen& screen) { AddScreen(screen); });
    // Subscribed before the state is set below, so that the change to Menu already reaches this
    // handler.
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
    // The event tells only of later changes, so the label gets its first text here. The handler
    // ignores the delta.
    GameCurrencyChange(vantrel::GameCurrencyManager::CurrencyAmount(), 0.0f);
}

void UIGameManager::OnDestroy()
{
    vantrel::PubSubManager::UnregisterListener<vantrel::ActivateDeactivateUIEvent>(
        ToggleAction::Bind<&UIGameManager::ActivateDeactivateUI>(this));
    vantrel::GameStateManager::OnGameStateChange.Remove<&UIGameManager::HandleGameStateChange>(this);
    vantrel::GameCurrencyManager::OnGameCurrencyChange.Remove<&UIGameManager::GameCurrencyChange>(this);
}

void UIGameManager::AddScreen(vantrel::UIScreen& screen)
{
    engine::Ref<vantrel::UIScreen>* slot = SlotOf(screen.State());
    // A slot whose screen has been destroyed counts as free. With two live screens for one state,
    // the first found keeps the slot and the second is only logged.
    if (slot && !slot->IsAlive())
    {
        *slot = &screen;
        return;
    }
    const std::string state = std::to_string(int(screen.State()));
    if (slot)
    {
        engine::Log::Error("UIGameManager on '" + GetNode()->Name() + "': screens '" + (*slot)->GetNode()->Name() +
                           "' and '" + screen.GetNode()->Name() + "' both belong to state " + state);
    }
    else
    {
        engine::Log::Error("UIGameManager on '" + GetNode()->Name() + "': screen '" + screen.GetNode()->Name() +
                           "' belongs to no known state (" + state + ")");
    }
}

vantrel::UIScreen* UIGameManager::ScreenOf(vantrel::GameState state) const
{
    // A negative value wraps to a huge index in the cast, so this one comparison turns away both
    // ends. LevelFailed is the last index accepted.
    const auto index = std::size_t(state);
    return index < screens.size() ? screens[index].Get() : nullptr;
}

engine::Ref<vantrel::UIScreen>* UIGameManager::SlotOf(vantrel::GameState state)
{
    const auto index = std::size_t(state);
    return index < screens.size() ? &screens[index] : nullptr;
}

void UIGameManager::ActivateDeactivateUI()
{
    // The listener stays registered while the node is hidden, so the next event can show it again.
    GetNode()->SetActive(!GetNode()->ActiveSelf());
}

void UIGameManager::HandleGameStateChange(vantrel::GameState gameState)
{
    if (vantrel::UIScreen* shown = ScreenOf(gameState))
    {
        // The screen about to be shown is switched off here too, and on again after the loop.
        for (const engine::Ref<vantrel::UIScreen>& screen : screens)
        {
            if (screen)
            {
                screen->GetNode()->SetActive(false);
            }
        }
        shown->GetNode()->SetActive(true);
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
