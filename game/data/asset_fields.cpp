#include "game/data/asset_fields.h"

#include <algorithm>
#include <array>
#include <cassert>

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
    if (picture.Read("shape", out.Shape) && std::find(Shapes.begin(), Shapes.end(), out.Shape) == Shapes.end())
    {
        picture.Fail("shape", "unknown shape \"" + out.Shape + "\" (circle, ring, star, stripes or none)");
    }
}

engine::Raster DrawPicture(const GeneratedPicture& picture, int size)
{
    assert(size >= 1);
    engine::Raster raster(size, size);
    raster.FillGradient(picture.Bottom, picture.Top);
    const float side = float(size);
    const engine::Vec2 centre(side * 0.5f);
    if (picture.Shape == "circle")
    {
        raster.Circle(centre, side * 0.3f, picture.Accent);
    }
    else if (picture.Shape == "ring")
    {
        raster.Ring(centre, side * 0.3f, side * 0.08f, picture.Accent);
    }
    else if (picture.Shape == "star")
    {
        raster.Star(centre, side * 0.38f, side * 0.16f, 5, picture.Accent);
    }
    else if (picture.Shape == "stripes")
    {
        for (float x = -side; x < side; x += side * 0.25f)
        {
            raster.Line(engine::Vec2(x, 0.0f), engine::Vec2(x + side, side), side * 0.06f, picture.Accent);
        }
    }
    return raster;
}

void ReadMaterialObject(engine::DataReader& reader, MaterialDescription& out)
{
    reader.Read("name", out.Name);
    ReadColor(reader, "color", out.Color);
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
