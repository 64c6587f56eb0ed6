/*
 * Adds the game's commands to the debug console: three actions and three integer variables. A
 * changed variable comes back through its OnChanged handler, which turns the value into a currency
 * change or a PubSubManager event. Publishing events keeps this code independent of whoever
 * handles levels, ropes, skins and the UI.
 */
#include "framework/services/console_default_actions_and_variables.h"

#include "engine/core/reset_registry.h"
#include "engine/debug/debug_console.h"
#include "engine/time/runtime.h"
#include "framework/core/bus_events.h"
#include "framework/core/offline_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/core/save_manager.h"
#include "framework/services/game_currency_manager.h"

namespace vantrel
{

void ConsoleDefaultActionsAndVariables::Initialize()
{
    moneyAmount = std::make_shared<engine::ConsoleIntVariable>("Money Amount", 0);
    level = std::make_shared<engine::ConsoleIntVariable>("Level", 0);
    specialRope = std::make_shared<engine::ConsoleIntVariable>("SpecialRope", 0);
    // The handlers are attached before the variables are registered below, so a change made from
    // the console always finds its handler.
    moneyAmount->OnChanged.Add(engine::Delegate<void(engine::ConsoleIntVariable&)>::Bind<&OnMoneyAmountChanged>());
    level->OnChanged.Add(engine::Delegate<void(engine::ConsoleIntVariable&)>::Bind<&OnLevelChanged>());
    specialRope->OnChanged.Add(engine::Delegate<void(engine::ConsoleIntVariable&)>::Bind<&OnSpecialRopeChanged>());

    engine::DebugConsole::RegisterAction(ResetGameLabel, &ResetGame);
    engine::DebugConsole::RegisterAction(UnlockAllSkinsLabel, [] { PubSubManager::Publish(UnlockAllSkinsEvent{}); });
    engine::DebugConsole::RegisterAction(ToggleUiLabel, [] { PubSubManager::Publish(ActivateDeactivateUIEvent{}); });
    engine::DebugConsole::RegisterVariable(moneyAmount);
    engine::DebugConsole::RegisterVariable(level);
    engine::DebugConsole::RegisterVariable(specialRope);
}

void ConsoleDefaultActionsAndVariables::ResetGame()
{
    // Quitting goes offline, and the go-offline handlers would save money and schedules right back
    // into the fresh file: drop them first.
    OfflineManager::OnGoToOffline.Clear();
    SaveManager::DeleteAll();
    // With no runtime there is nothing to quit, but the save data has been deleted all the same.
    if (engine::Runtime* runtime = engine::Runtime::CurrentOrNull())
    {
        runtime->RequestQuit();
    }
}

void ConsoleDefaultActionsAndVariables::OnMoneyAmountChanged(engine::ConsoleIntVariable& variable)
{
    // The entered value is added to the balance and does not replace it: with 100 held, entering
    // 50 requests 150 and entering -30 requests 70.
    GameCurrencyManager::SetCurrencyAmount(GameCurrencyManager::CurrencyAmount() + float(variable.Value()));
}

void ConsoleDefaultActionsAndVariables::OnLevelChanged(engine::ConsoleIntVariable& variable)
{
    // Unlike the money amount, the level is passed on as entered, without adding it to a current
    // value.
    PubSubManager::Publish(LevelSetEvent{variable.Value()});
}

void ConsoleDefaultActionsAndVariables::OnSpecialRopeChanged(engine::ConsoleIntVariable& variable)
{
    PubSubManager::Publish(SpecialRopeSetEvent{variable.Value()});
}

void ConsoleDefaultActionsAndVariables::ResetForTests()
{
    // Gives up this class's share of each variable; a variable lives on while another shared
    // pointer still holds it.
    moneyAmount.reset();
    level.reset();
    specialRope.reset();
}

namespace
{
[[maybe_unused]] const bool resetRegistered = engine::ResetRegistry::Add(
    "vantrel::ConsoleDefaultActionsAndVariables", &ConsoleDefaultActionsAndVariables::ResetForTests);
} // namespace

} // namespace vantrel
