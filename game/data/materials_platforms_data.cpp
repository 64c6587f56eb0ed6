/*
 * Reads the six platform materials, each from the asset field that has the same name as its struct
 * member. The names are matched as text, so both must change together.
 */
#include "game/data/materials_platforms_data.h"

#include "engine/core/data_reader.h"

namespace game
{

void ReadAsset(engine::DataReader& reader, MaterialsPlatformsData& data)
{
    ReadMaterial(reader, "PortMaterialPort", data.PortMaterialPort);
    ReadMaterial(reader, "PortMaterialCity", data.PortMaterialCity);
    ReadMaterial(reader, "PortMaterialAirport", data.PortMaterialAirport);
    ReadMaterial(reader, "CityMaterialPort", data.CityMaterialPort);
    ReadMaterial(reader, "CityMaterialCity", data.CityMaterialCity);
    ReadMaterial(reader, "CityMaterialAirport", data.CityMaterialAirport);
}

} // namespace game
