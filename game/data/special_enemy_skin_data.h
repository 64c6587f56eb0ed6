#pragma once

#include "game/data/asset_fields.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// One special enemy skin ("Special Enemy Skins/<name>").
struct SpecialEnemySkinData
{
    GeneratedPicture SpecialSkinTexture;
    GeneratedPicture SpecialSkinDeadTexture;
    GeneratedPicture SpecialSkinPreview;
};

void ReadAsset(engine::DataReader& reader, SpecialEnemySkinData& skin);

} // namespace game
