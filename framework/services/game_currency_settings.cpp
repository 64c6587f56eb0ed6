/*
 * Reads the short-form entries in list order, checking each amount against the one stored before
 * it.
 */
#include "framework/services/game_currency_settings.h"

#include "engine/core/data_reader.h"

namespace vantrel
{

void ReadAsset(engine::DataReader& reader, GameCurrencySettings& settings)
{
    engine::DataReader list = reader.Child("currencyDisplaySettings");
    for (std::size_t i = 0; reader.Ok() && i < list.Size(); ++i)
    {
        engine::DataReader entry = list.At(i);
        CurrencyDisplaySettings display;
        entry.Read("suffix", display.suffix);
        entry.Read("amount", display.amount);
        // The negated comparison also refuses NaN, which a test for amount <= 0 would let through.
        if (entry.Ok() && !(display.amount > 0))
        {
            entry.Fail("amount", "must be positive");
        }
        // Equal amounts are refused too: after 1000, another 1000 fails and 1000000 passes. The
        // first entry has nothing to be compared with.
        if (entry.Ok() && !settings.currencyDisplaySettings.empty() &&
            display.amount <= settings.currencyDisplaySettings.back().amount)
        {
            entry.Fail("amount", "must be larger than the amount of the entry before");
        }
        settings.currencyDisplaySettings.push_back(std::move(display));
    }
}

} // namespace vantrel
