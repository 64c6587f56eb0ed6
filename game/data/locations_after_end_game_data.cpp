/*
 * Reads the list of location numbers in file order, keeping duplicates and stopping at the first
 * bad entry; the entries before it stay in the data.
 */
#include "game/data/locations_after_end_game_data.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"

namespace game
{

void ReadAsset(engine::DataReader& reader, LocationsAfterEndGameData& data)
{
    engine::DataReader list = reader.Child("LocationsAfterEndGame");
    if (!reader.Ok())
    {
        return;
    }
    if (!list.Value().is_array() || list.Size() == 0)
    {
        reader.Fail("LocationsAfterEndGame", "expected a non-empty array of location numbers");
        return;
    }
    for (std::size_t i = 0; i < list.Size(); ++i)
    {
        const nlohmann::json& entry = list.Value()[i];
        const std::string field = "LocationsAfterEndGame[" + std::to_string(i) + "]";
        // The integer test comes first because get throws on a string. Comparing in 64 bits stops
        // 4294967297 from wrapping to 1 and passing.
        if (!entry.is_number_integer() || entry.get<std::int64_t>() < 1 || entry.get<std::int64_t>() > 90)
        {
            reader.Fail(field, "must be a location number from 1 to 90, found " + entry.dump());
            return;
        }
        data.LocationsAfterEndGame.push_back(entry.get<std::int32_t>());
    }
}

} // namespace game
