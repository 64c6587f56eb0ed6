/*
 * Keeps the player's money and turns amounts into display text. Launch loads the display settings
 * and the saved amount and hooks saving to the offline signal; later changes go through
 * SetCurrencyAmount, which works on the difference and raises the change event. They stay in
 * memory until SaveCurrencyAmount runs.
 */
#include "framework/services/game_currency_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "framework/core/offline_manager.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_save_keys.h"

namespace vantrel
{

namespace
{

/// A number with `decimals` digits after the point, halves rounded away from zero.
std::string Format(float number, int decimals)
{
    // The scale covers 0 and 1 decimals, the only counts the callers below pass.
    const double scale = decimals == 0 ? 1.0 : 10.0;
    // Rounding first matters because printf commonly takes exact halves to the even digit: 2.5
    // without decimals would print "2" instead of "3".
    double rounded = std::round(double(number) * scale) / scale;
    if (rounded == 0)
    {
        rounded = 0; // no "-0"
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
    return text;
}

} // namespace

void GameCurrencyManager::Initialize()
{
    auto loaded = engine::Resources::Load<GameCurrencySettings>(SettingsPath);
    if (loaded)
    {
        settings = loaded.Value();
    }
    else
    {
        engine::Log::Error(loaded.Error());
        settings = {};
    }
    currencyMultiplier = 1;
    currencyAmount = SaveManager::LoadInRange(VantrelSaveKeys::CurrencyAmount, 0.0f, 0.0f, 1e12f);
    OfflineManager::OnGoToOffline.Add(engine::Delegate<void()>::Bind<&GameCurrencyManager::SaveCurrencyAmount>());
}

void GameCurrencyManager::SetCurrencyAmount(float value)
{
    value = std::max(value, 0.0f);
    // Working on the difference lets the multiplier touch gains alone: from 100 with multiplier 2,
    // writing 150 makes delta 100 and the amount 200, while writing 60 takes off exactly 40.
    float delta = value - currencyAmount;
    if (delta > 0)
    {
        delta *= currencyMultiplier;
    }
    currencyAmount += delta;
    OnGameCurrencyChange.Raise(currencyAmount, delta);
}

void GameCurrencyManager::SaveCurrencyAmount()
{
    SaveManager::Save(VantrelSaveKeys::CurrencyAmount, currencyAmount);
}

std::string GameCurrencyManager::GetDisplayString(float number)
{
    // This plain text stays when no display entry has an amount at or below the number.
    displayString = Format(number, number < 0.1f || std::fabs(number) >= 1.0f ? 0 : 1);
    const auto& displays = settings.DisplaySettings();
    for (auto it = displays.rbegin(); it != displays.rend(); ++it)
    {
        // The entries ascend, so the first match from the back is the largest unit that fits.
        if (it->Amount() <= number)
        {
            // For 1560 and an amount of 1000 this gives 15.6, cut to 15, then 1.5; Format has
            // nothing left to round up.
            const float units = std::trunc(number * 10.0f / it->Amount()) / 10.0f;
            displayString = Format(units, 1) + it->Suffix();
            break;
        }
    }
    return displayString;
}

void GameCurrencyManager::ResetForTests()
{
    settings = {};
    currencyAmount = 0;
    currencyMultiplier = 1;
    displayString.clear();
    OnGameCurrencyChange.Clear();
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::GameCurrencyManager", &GameCurrencyManager::ResetForTests);
} // namespace

} // namespace vantrel
