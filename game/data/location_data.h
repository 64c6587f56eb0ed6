#pragma once

#include "engine/core/math.h"
#include "game/data/asset_fields.h"
#include "game/data/location_type.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// The look of one location: sky, fog, the enemies' living and dead textures, and its kind.
struct LocationData
{
    MaterialDescription SkyBox;
    engine::Vec4 FogColor{1.0f};
    GeneratedPicture EnemyTexture;
    GeneratedPicture EnemyDeadTexture;
    game::LocationType LocationType = game::LocationType::Port;
};

/// Refuses a location type outside 0..2.
void ReadAsset(engine::DataReader& reader, LocationData& location);

} // namespace game
