#pragma once

#include <string>

#include "engine/core/multicast.h"
#include "framework/services/game_currency_settings.h"

namespace vantrel
{

/// The player's money: a float that is never negative, changed by writing a new amount, announced on
/// every write and saved ("VL_CA") when the application goes offline. Main-thread use only.
class GameCurrencyManager
{
public:
    static constexpr const char* SettingsPath = "Game Currency System/Settings";

    /// Launch initializer: loads the settings and the saved amount (no notification) and saves the
    /// amount on every go-offline signal.
    static void Initialize();

    static float CurrencyAmount() { return currencyAmount; }
    /// Sets the amount to max(value, 0); a gain is multiplied by CurrencyMultiplier. Raises
    /// OnGameCurrencyChange(amount, delta) every time, with delta 0 when nothing changed. Not saved here.
    static void SetCurrencyAmount(float value);
    /// Applied to gains only; 1 from launch.
    static float CurrencyMultiplier() { return currencyMultiplier; }
    static void SetCurrencyMultiplier(float value) { currencyMultiplier = value; }

    /// Saves the current amount; called through OfflineManager::OnGoToOffline.
    static void SaveCurrencyAmount();

    /// Whole numbers ("12"), one decimal between 0.1 and 1 ("0.5"), and from the smallest display
    /// amount on the short form cut (not rounded) to one decimal ("1.5K" for 1560).
    static std::string GetDisplayString(float number);
    /// The text GetDisplayString made last.
    static const std::string& DisplayString() { return displayString; }
    static const GameCurrencySettings& Settings() { return settings; }

    /// (new amount, change) on every write.
    static inline engine::Multicast<float, float> OnGameCurrencyChange;

    /// Back to no money, no settings and no handlers (tests).
    static void ResetForTests();

private:
    static inline GameCurrencySettings settings;
    static inline float currencyAmount = 0;
    static inline float currencyMultiplier = 1;
    static inline std::string displayString;
};

} // namespace vantrel
