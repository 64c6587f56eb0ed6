/*
 * Restores and saves a skin's two flags and fills the skin from its asset. The save keys contain
 * the name, so it must be set before Initialize, Open or Unlock runs.
 */
#include "game/data/hands_data.h"

#include <string>

#include "engine/core/data_reader.h"
#include "framework/core/save_manager.h"

namespace game
{

void HandsData::Initialize()
{
    opened = vantrel::SaveManager::Load<bool>(OpenedKey(), true);
    unlocked = vantrel::SaveManager::Load<bool>(UnlockedKey(), false);
}

void HandsData::Open()
{
    opened = true;
    vantrel::SaveManager::Save<bool>(OpenedKey(), opened);
}

void HandsData::Unlock()
{
    unlocked = true;
    vantrel::SaveManager::Save<bool>(UnlockedKey(), unlocked);
}

void ReadAsset(engine::DataReader& reader, HandsData& hands)
{
    std::int32_t rarity = 0;
    // The range is tested only after a successful read; otherwise rarity stays 0, which is Common.
    if (reader.Read("HandsRarityType", rarity) && (rarity < 0 || rarity > 2))
    {
        reader.Fail("HandsRarityType", "must be 0 (Common), 1 (Rare) or 2 (Epic), found " + std::to_string(rarity));
    }
    hands.handsRarityType = HandsRarityType(rarity);
    reader.Read("HandsTemplate", hands.handsTemplate);
    ReadPicture(reader, "SkinIcon", hands.skinIcon);
    reader.ReadOptional("IconEmblem", hands.iconEmblem);
    reader.Read("HandsMesh", hands.handsMesh);
    engine::DataReader materials = reader.Child("Materials");
    // Testing Ok first keeps an earlier failure from being followed by a complaint about an empty
    // list.
    if (reader.Ok() && materials.Size() == 0)
    {
        reader.Fail("Materials", "expected a non-empty array of materials");
    }
    // Reading stops at the first bad material. Entries are appended, so the skin should arrive
    // with an empty list.
    for (std::size_t i = 0; reader.Ok() && i < materials.Size(); ++i)
    {
        engine::DataReader material = materials.At(i);
        hands.materials.emplace_back();
        ReadMaterialObject(material, hands.materials.back());
    }
    ReadColor(reader, "RopeColor", hands.ropeColor);
}

} // namespace game
