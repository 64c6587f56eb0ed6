#pragma once

#include <string>
#include <vector>

namespace engine
{
class DataReader;
}

namespace vantrel
{

/// A short form of large amounts: from `amount` on, money is shown in units of it with `suffix`.
struct CurrencyDisplaySettings
{
    std::string suffix;
    float amount = 0;

    const std::string& Suffix() const { return suffix; }
    float Amount() const { return amount; }
};

/// "Game Currency System/Settings": the short forms, in ascending amount order.
struct GameCurrencySettings
{
    std::vector<CurrencyDisplaySettings> currencyDisplaySettings;

    const std::vector<CurrencyDisplaySettings>& DisplaySettings() const { return currencyDisplaySettings; }
};

/// Refuses amounts that are not positive or not ascending (the display walk relies on the order).
void ReadAsset(engine::DataReader& reader, GameCurrencySettings& settings);

} // namespace vantrel
