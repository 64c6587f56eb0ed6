#pragma once

#include <string>

#include "game/data/asset_fields.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// One special rope ("Special Rope Skins/<name>").
struct SpecialRopeSkinData
{
    GeneratedPicture SpecialSkinPreview;
    /// Resource path of the rope template shot while this rope is in force.
    std::string RopeTemplate;
    /// Optional: why the template is what it is (the special templates are still to come).
    std::string TemplateNote;
};

/// Refuses an empty template path.
void ReadAsset(engine::DataReader& reader, SpecialRopeSkinData& skin);

} // namespace game
