#pragma once

#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/render/raster.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// A picture drawn at load time by the raster helper instead of a committed image: a vertical gradient
/// from `Bottom` to `Top` with one centred `Shape` ("circle", "ring", "star", "stripes" or "none") in `Accent`.
struct GeneratedPicture
{
    engine::Vec4 Bottom{0.0f};
    engine::Vec4 Top{0.0f};
    engine::Vec4 Accent{0.0f};
    std::string Shape = "none";
};

/// Draws the picture on a square of `size` pixels (a programmer error below 1): the gradient, then the shape.
engine::Raster DrawPicture(const GeneratedPicture& picture, int size);

/// A material by its look: a base colour and, optionally, a generated texture.
struct MaterialDescription
{
    std::string Name;
    engine::Vec4 Color{1.0f};
    bool HasTexture = false;
    GeneratedPicture Texture;
};

/// A required colour field: an array of four numbers in 0..1 (red, green, blue, alpha).
void ReadColor(engine::DataReader& reader, std::string_view field, engine::Vec4& out);
/// A required picture field (an object with "bottom", "top", "accent" and "shape").
void ReadPicture(engine::DataReader& reader, std::string_view field, GeneratedPicture& out);
/// A required material field (an object with "name", "color" and an optional "texture").
void ReadMaterial(engine::DataReader& reader, std::string_view field, MaterialDescription& out);
/// Reads `material` from the reader of a material object.
void ReadMaterialObject(engine::DataReader& reader, MaterialDescription& out);

} // namespace game
