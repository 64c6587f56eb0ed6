/*
 * Reads a special rope's preview picture, its template path, which must not be empty, and a note
 * that the asset may leave out.
 */
#include "game/data/special_rope_skin_data.h"

#include "engine/core/data_reader.h"

namespace game
{

void ReadAsset(engine::DataReader& reader, SpecialRopeSkinData& skin)
{
    ReadPicture(reader, "SpecialSkinPreview", skin.SpecialSkinPreview);
    if (reader.Read("RopeTemplate", skin.RopeTemplate) && skin.RopeTemplate.empty())
    {
        reader.Fail("RopeTemplate", "must not be empty");
    }
    reader.ReadOptional("TemplateNote", skin.TemplateNote);
}

} // namespace game
