/*
 * Reads the three pictures of a special enemy skin, living look, dead look and preview, through
 * the shared ReadPicture helper.
 */
#include "game/data/special_enemy_skin_data.h"

#include "engine/core/data_reader.h"

namespace game
{

void ReadAsset(engine::DataReader& reader, SpecialEnemySkinData& skin)
{
    ReadPicture(reader, "SpecialSkinTexture", skin.SpecialSkinTexture);
    ReadPicture(reader, "SpecialSkinDeadTexture", skin.SpecialSkinDeadTexture);
    ReadPicture(reader, "SpecialSkinPreview", skin.SpecialSkinPreview);
}

} // namespace game
