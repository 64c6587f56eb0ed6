/*
 * Reads colours, generated pictures and materials from JSON into plain structures, the larger
 * readers calling the smaller ones. Faults are recorded in the DataReader and not returned, so a
 * caller has to test it before using the result.
 */
#include "game/data/asset_fields.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "engine/core/data_reader.h"

namespace game
{

void ReadColor(engine::DataReader& reader, std::string_view field, engine::Vec4& out)
{
    engine::DataReader color = reader.Child(field);
    if (!reader.Ok())
    {
        return;
    }
    if (!color.Value().is_array() || color.Size() != 4)
    {
        reader.Fail(field, "expected an array of four numbers (red, green, blue, alpha)");
        return;
    }
    for (std::size_t i = 0; i < 4 && reader.Ok(); ++i)
    {
        float channel = 0;
        engine::DataReader element = color.At(i);
        // Tested before the conversion, because get<float> throws on a string or an array.
        if (!element.Value().is_number())
        {
            reader.Fail(field, "expected an array of four numbers (red, green, blue, alpha)");
            return;
        }
        channel = element.Value().get<float>();
        if (channel < 0.0f || channel > 1.0f)
        {
            reader.Fail(field, "every channel must lie in 0..1");
            return;
        }
        // Channels are stored one by one: [1, 0.5, 2, 1] sets red and green, fails on the 2 and
        // leaves blue and alpha as they were.
        out[int(i)] = channel;
    }
}

void ReadPicture(engine::DataReader& reader, std::string_view field, GeneratedPicture& out)
{
    static constexpr std::array<std::string_view, 5> Shapes = {"circle", "ring", "star", "stripes", "none"};
    engine::DataReader picture = reader.Child(field);
    ReadColor(picture, "bottom", out.Bottom);
    ReadColor(picture, "top", out.Top);
    ReadColor(picture, "accent", out.Accent);
    // The name is compared only if it was read, and case matters: "Star" is refused.
    if (picture.Read("shape", out.Shape) && std::find(Shapes.begin(), Shapes.end(), out.Shape) == Shapes.end())
    {
        picture.Fail("shape", "unknown shape \"" + out.Shape + "\" (circle, ring, star, stripes or none)");
    }
}

void ReadMaterialObject(engine::DataReader& reader, MaterialDescription& out)
{
    reader.Read("name", out.Name);
    ReadColor(reader, "color", out.Color);
    // After an earlier fault this is false even if the field exists. Without a texture,
    // out.Texture keeps its previous content, so HasTexture must be tested first.
    out.HasTexture = reader.Ok() && reader.Has("texture");
    if (out.HasTexture)
    {
        ReadPicture(reader, "texture", out.Texture);
    }
}

void ReadMaterial(engine::DataReader& reader, std::string_view field, MaterialDescription& out)
{
    engine::DataReader material = reader.Child(field);
    ReadMaterialObject(material, out);
}

} // namespace game
