/*
 * Turns picture and material descriptions into engine textures and materials. MakeMaterial asks
 * MakeTexture for the texture, and MakeTexture keeps what it draws in a cache for the life of the
 * process.
 */
#include "game/data/material_factory.h"

#include <map>
#include <tuple>

#include "engine/render/texture.h"

namespace game
{

namespace
{

constexpr int TextureSize = 128;

using PictureKey =
    std::tuple<float, float, float, float, float, float, float, float, float, float, float, float, std::string>;

// Covers the three colours and the shape, so equal pictures under different material names share
// one texture. A field left out here would make different pictures share it too.
PictureKey KeyOf(const GeneratedPicture& p)
{
    return {p.Bottom.r, p.Bottom.g, p.Bottom.b, p.Bottom.a, p.Top.r,    p.Top.g, p.Top.b,
            p.Top.a,    p.Accent.r, p.Accent.g, p.Accent.b, p.Accent.a, p.Shape};
}

} // namespace

engine::TexturePtr MakeTexture(const GeneratedPicture& picture)
{
    // Pictures are few (platform looks, skies, robot skins) and drawing one costs a few hundred microseconds.
    static std::map<PictureKey, engine::TexturePtr> drawn;
    // The lookup inserts a null entry for a new key, and assigning through the reference fills
    // that entry.
    engine::TexturePtr& texture = drawn[KeyOf(picture)];
    if (!texture)
    {
        texture = engine::Texture::FromRaster(DrawPicture(picture, TextureSize), engine::Texture::Filter::Linear,
                                              engine::Texture::Wrap::Repeat);
    }
    return texture;
}

engine::MaterialPtr MakeMaterial(const MaterialDescription& description)
{
    engine::MaterialPtr material = engine::Material::Create(
        description.Color, description.HasTexture ? MakeTexture(description.Texture) : nullptr);
    material->SetName(description.Name);
    return material;
}

} // namespace game
