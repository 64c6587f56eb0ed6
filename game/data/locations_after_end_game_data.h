#pragma once

#include <cstdint>
#include <vector>

namespace engine
{
class DataReader;
}

namespace game
{

/// "LocationsAfterEndGame": the 1-based location numbers played in turn once level 90 is passed.
struct LocationsAfterEndGameData
{
    std::vector<std::int32_t> LocationsAfterEndGame;
};

/// Refuses an empty list and any entry outside 1..90.
void ReadAsset(engine::DataReader& reader, LocationsAfterEndGameData& data);

} // namespace game
