#pragma once

#include <memory>

#include "engine/debug/console_int_variable.h"

namespace vantrel
{

/// The game's debug console entries: reset the save, unlock all skins, hide or show the interface,
/// and three integer variables: "Money Amount" (adds its value to the money on every change),
/// "Level" (jumps to that level) and "SpecialRope" (picks that special rope). Without a console
/// (logging off) the registrations do nothing.
class ConsoleDefaultActionsAndVariables
{
public:
    static constexpr const char* ResetGameLabel = "Reset Game (Restart Required)";
    static constexpr const char* UnlockAllSkinsLabel = "Unlock All Skins";
    static constexpr const char* ToggleUiLabel = "Activate/Deactivate UI";

    /// Launch initializer: makes the variables and registers everything, in this order.
    static void Initialize();

    /// Deletes the whole save file and quits; nothing is written back on the way out.
    static void ResetGame();

    static engine::ConsoleIntVariable* MoneyAmount() { return moneyAmount.get(); }
    static engine::ConsoleIntVariable* Level() { return level.get(); }
    static engine::ConsoleIntVariable* SpecialRope() { return specialRope.get(); }

    /// Lets go of the variables (the console itself goes with its node).
    static void ResetForTests();

private:
    static void OnMoneyAmountChanged(engine::ConsoleIntVariable& variable);
    static void OnLevelChanged(engine::ConsoleIntVariable& variable);
    static void OnSpecialRopeChanged(engine::ConsoleIntVariable& variable);

    static inline std::shared_ptr<engine::ConsoleIntVariable> moneyAmount;
    static inline std::shared_ptr<engine::ConsoleIntVariable> level;
    static inline std::shared_ptr<engine::ConsoleIntVariable> specialRope;
};

} // namespace vantrel
