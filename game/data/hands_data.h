#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/data/asset_fields.h"
#include "game/data/hands_rarity_type.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// One skin of the player's hands, loaded from a "Hands/<name>" asset. Its two flags are saved under
/// "Opened<name>" and "Unlocked<name>" (no separator), so renaming the asset file resets them.
class HandsData
{
public:
    /// The asset's name (its file name without the extension); part of its save keys.
    const std::string& Name() const { return name; }
    void SetName(std::string assetName) { name = std::move(assetName); }

    HandsRarityType GetHandsRarityType() const { return handsRarityType; }
    /// Resource path of the hands template instantiated for the shop preview.
    const std::string& HandsTemplate() const { return handsTemplate; }
    const GeneratedPicture& SkinIcon() const { return skinIcon; }
    /// Name of the picture drawn on the glove of the skin's shop icon; empty for none.
    const std::string& IconEmblem() const { return iconEmblem; }
    /// Name of the procedural mesh put on the player's hands.
    const std::string& HandsMesh() const { return handsMesh; }
    const std::vector<MaterialDescription>& Materials() const { return materials; }
    engine::Vec4 RopeColor() const { return ropeColor; }

    bool Opened() const { return opened; }
    void SetOpened(bool value) { opened = value; }
    bool Unlocked() const { return unlocked; }
    void SetUnlocked(bool value) { unlocked = value; }

    /// Loads Opened (default true), then Unlocked (default false) from the save store.
    void Initialize();
    /// Sets Opened and saves it.
    void Open();
    /// Sets Unlocked and saves it (again, when it already was).
    void Unlock();

    std::string OpenedKey() const { return "Opened" + name; }
    std::string UnlockedKey() const { return "Unlocked" + name; }

    friend void ReadAsset(engine::DataReader& reader, HandsData& hands);

private:
    std::string name;
    HandsRarityType handsRarityType = HandsRarityType::Common;
    std::string handsTemplate;
    GeneratedPicture skinIcon;
    std::string iconEmblem;
    std::string handsMesh;
    std::vector<MaterialDescription> materials;
    engine::Vec4 ropeColor{1.0f};
    bool opened = true;
    bool unlocked = false;
};

/// Reads a hands asset; refuses a rarity outside 0..2, an empty material list and colour channels outside 0..1.
void ReadAsset(engine::DataReader& reader, HandsData& hands);

} // namespace game
