#pragma once

#include <string_view>

#include "engine/core/math.h"
#include "game/data/generated_picture.h"
#include "game/data/material_description.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// Readers of the fields that several data assets share. Each records its fault on the reader.

/// A required colour field: an array of four numbers in 0..1 (red, green, blue, alpha).
void ReadColor(engine::DataReader& reader, std::string_view field, engine::Vec4& out);
/// A required picture field (an object with "bottom", "top", "accent" and "shape").
void ReadPicture(engine::DataReader& reader, std::string_view field, GeneratedPicture& out);
/// A required material field (an object with "name", "color" and an optional "texture").
void ReadMaterial(engine::DataReader& reader, std::string_view field, MaterialDescription& out);
/// Reads a material from the reader of a material object itself (an element of a material list).
void ReadMaterialObject(engine::DataReader& reader, MaterialDescription& out);

} // namespace game
