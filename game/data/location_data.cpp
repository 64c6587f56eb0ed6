/*
 * Fills a location's look from its asset, field by field, reporting faults through the reader.
 */
#include "game/data/location_data.h"

#include "engine/core/data_reader.h"

namespace game
{

void ReadAsset(engine::DataReader& reader, LocationData& location)
{
    ReadMaterial(reader, "SkyBox", location.SkyBox);
    ReadColor(reader, "FogColor", location.FogColor);
    ReadPicture(reader, "EnemyTexture", location.EnemyTexture);
    ReadPicture(reader, "EnemyDeadTexture", location.EnemyDeadTexture);
    std::int32_t type = 0;
    // A failed read skips the range test and leaves type at 0, which is Port.
    if (reader.Read("LocationType", type) && (type < 0 || type > 2))
    {
        reader.Fail("LocationType", "must be 0 (Port), 1 (City) or 2 (Airport)");
    }
    location.LocationType = game::LocationType(type);
}

} // namespace game
