#pragma once

#include "game/data/asset_fields.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// "Materials Data": the platform material by platform kind (first word) and location type (last word).
struct MaterialsPlatformsData
{
    MaterialDescription PortMaterialPort;
    MaterialDescription PortMaterialCity;
    MaterialDescription PortMaterialAirport;
    MaterialDescription CityMaterialPort;
    MaterialDescription CityMaterialCity;
    MaterialDescription CityMaterialAirport;
};

void ReadAsset(engine::DataReader& reader, MaterialsPlatformsData& data);

} // namespace game
