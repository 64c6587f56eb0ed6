/*
 * Paints the shop's tiles, tabs, lock, back arrow and preview backdrop in code and shares each as
 * a sprite or texture. Every public function keeps its result in a function-local static, made on
 * the first call and returned from then on; those with two looks hold one slot per look. Shapes
 * with a border or gradient are composed from several rasters, using the alpha of one as a mask
 * for the others. Row 0 is the bottom of a picture.
 */
#include "game/ui/shop_art.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/render/raster.h"
#include "engine/render/texture.h"

namespace game
{

namespace
{

using engine::Raster;
using engine::Vec2;
using engine::Vec4;

constexpr int TabRadius = 40;

engine::SpritePtr Make(int width, int height, std::function<Raster()> paint, Vec4 border = Vec4(0.0f))
{
    return engine::Sprite::Create(engine::Texture::Painted(width, height, std::move(paint)), border);
}

Raster DrawTileBack(bool worn)
{
    const float side = float(ShopTileSize);
    Raster r(ShopTileSize, ShopTileSize);
    const Vec4 rim = worn ? Vec4(1.0f, 0.78f, 0.14f, 1.0f) : Vec4(0.30f, 0.36f, 0.62f, 1.0f);
    const Vec4 top = worn ? Vec4(1.0f, 0.96f, 0.78f, 1.0f) : Vec4(0.86f, 0.89f, 0.98f, 1.0f);
    const Vec4 bottom = worn ? Vec4(1.0f, 0.86f, 0.45f, 1.0f) : Vec4(0.62f, 0.68f, 0.88f, 1.0f);
    r.RoundedRect(Vec2(0.0f), Vec2(side), 34.0f, rim);
    Raster face(ShopTileSize, ShopTileSize);
    face.FillGradient(bottom, top);
    Raster inner(ShopTileSize, ShopTileSize);
    // The inset is the width of the visible rim, so a worn tile gets the thicker one. Taking it
    // off the radius as well, 34 - 12 = 22 or 34 - 7 = 27, keeps the rim even around the corners.
    const float inset = worn ? 12.0f : 7.0f;
    inner.RoundedRect(Vec2(inset), Vec2(side - inset), 34.0f - inset, Vec4(1.0f));
    for (int y = 0; y < ShopTileSize; ++y)
    {
        for (int x = 0; x < ShopTileSize; ++x)
        {
            const float cover = inner.At(x, y).w;
            // Pixels outside the inner shape keep the rim colour, or stay clear beyond the rounded
            // corners.
            if (cover > 0.0f)
            {
                const Vec4 under = r.At(x, y);
                const Vec4 over = face.At(x, y);
                // Blends by coverage, so the face meets the rim softly: at 0.5 the pixel is half
                // rim and half gradient.
                r.Set(x, y, under + (over - under) * cover);
            }
        }
    }
    return r;
}

Raster DrawOutline()
{
    const float side = float(ShopTileSize);
    Raster r(ShopTileSize, ShopTileSize);
    Raster outer(ShopTileSize, ShopTileSize);
    outer.RoundedRect(Vec2(0.0f), Vec2(side), 36.0f, Vec4(1.0f));
    Raster inner(ShopTileSize, ShopTileSize);
    inner.RoundedRect(Vec2(14.0f), Vec2(side - 14.0f), 24.0f, Vec4(1.0f));
    for (int y = 0; y < ShopTileSize; ++y)
    {
        for (int x = 0; x < ShopTileSize; ++x)
        {
            // Solid only between the two shapes, a band 14 pixels wide along the sides; the middle
            // has alpha 0, so a tile under the outline stays visible.
            const float rim = outer.At(x, y).w * (1.0f - inner.At(x, y).w);
            r.Set(x, y, Vec4(0.2f, 1.0f, 0.45f, rim));
        }
    }
    return r;
}

Raster DrawPreviewBackdrop()
{
    // Has to match the 512 by 256 that ShopPreviewBackdropTexture passes for the same picture.
    constexpr int Width = 512;
    constexpr int Height = 256;
    const Vec4 edge(0.10f, 0.12f, 0.28f, 1.0f);
    const Vec4 light(0.30f, 0.42f, 0.86f, 1.0f);
    const Vec4 floor(0.52f, 0.64f, 1.0f, 1.0f);
    Raster r(Width, Height);
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            const Vec2 p(float(x) + 0.5f, float(y) + 0.5f);
            // A wide soft light a little above the middle, and a lit floor spot under the model.
            const Vec2 fromLight = (p - Vec2(256.0f, 150.0f)) / Vec2(230.0f, 150.0f);
            // Full light at (256, 150), fading with the square of the distance: 230 pixels to the
            // side the exponent is -1.6, which leaves about 0.2. The differing divisors make the
            // light an ellipse.
            const float glow = std::exp(-1.6f * glm::dot(fromLight, fromLight));
            const Vec2 fromSpot = (p - Vec2(256.0f, 44.0f)) / Vec2(150.0f, 26.0f);
            // Flat at 0.55 up to a scaled distance of 0.4, then falling to 0 at 1.4. It is squared
            // below, which softens the outer edge and limits the floor colour to about 0.3 of the
            // mix.
            const float spot = 0.55f * std::clamp(1.4f - glm::length(fromSpot), 0.0f, 1.0f);
            r.Set(x, y, glm::mix(glm::mix(edge, light, glow), floor, spot * spot));
        }
    }
    return r;
}

} // namespace

engine::SpritePtr ShopTileBackSprite(bool worn)
{
    static engine::SpritePtr sprites[2];
    // A reference to the slot, so the assignment below fills the array itself and the next call
    // with the same state finds the sprite.
    engine::SpritePtr& sprite = sprites[worn ? 1 : 0];
    if (!sprite)
    {
        sprite = Make(ShopTileSize, ShopTileSize, [worn] { return DrawTileBack(worn); });
    }
    return sprite;
}

engine::SpritePtr ShopTileOutlineSprite()
{
    static engine::SpritePtr sprite = Make(ShopTileSize, ShopTileSize, &DrawOutline);
    return sprite;
}

engine::SpritePtr ShopLockSprite()
{
    static engine::SpritePtr sprite = Make(128, 128,
                                           []
                                           {
                                               Raster r(128, 128);
                                               r.Circle(Vec2(64.0f), 62.0f, Vec4(0.12f, 0.14f, 0.28f, 1.0f));
                                               // Starting at 24 with a size of 80, the lock is
                                               // centred on 64 like the disc behind it.
                                               r.Lock(Vec2(24.0f), 80.0f, Vec4(1.0f, 0.82f, 0.2f, 1.0f));
                                               return r;
                                           });
    return sprite;
}

engine::SpritePtr ShopBackArrowSprite()
{
    static engine::SpritePtr sprite =
        Make(256, 256,
             []
             {
                 Raster r(256, 256);
                 r.Arrow(Vec2(220.0f, 128.0f), Vec2(30.0f, 128.0f), 44.0f, 130.0f, Vec4(1.0f));
                 return r;
             });
    return sprite;
}

engine::SpritePtr ShopTabSprite(bool active)
{
    static engine::SpritePtr sprites[2];
    engine::SpritePtr& sprite = sprites[active ? 1 : 0];
    if (!sprite)
    {
        // With a radius of 40 the side is 84 and the borders passed below are 41, so 2 pixels
        // remain in the middle for slicing to stretch.
        const int side = 2 * TabRadius + 4;
        sprite = Make(
            side, side,
            [side, active]
            {
                Raster r(side, side);
                r.RoundedRect(Vec2(0.0f), Vec2(float(side)), float(TabRadius), Vec4(1.0f));
                const Vec4 bottom = active ? Vec4(0.92f, 0.45f, 0.06f, 1.0f) : Vec4(0.12f, 0.16f, 0.34f, 1.0f);
                const Vec4 top = active ? Vec4(1.0f, 0.70f, 0.25f, 1.0f) : Vec4(0.22f, 0.28f, 0.52f, 1.0f);
                for (int y = 0; y < side; ++y)
                {
                    const Vec4 c = bottom + (top - bottom) * (float(y) / float(side - 1));
                    for (int x = 0; x < side; ++x)
                    {
                        // Only the colour is replaced; alpha comes from the white shape drawn
                        // before, which keeps the rounded corners and their smooth edge.
                        r.Set(x, y, Vec4(c.x, c.y, c.z, r.At(x, y).w));
                    }
                }
                return r;
            },
            Vec4(float(TabRadius) + 1.0f));
    }
    return sprite;
}

engine::TexturePtr ShopPreviewBackdropTexture()
{
    static const engine::TexturePtr texture = engine::Texture::Painted(512, 256, &DrawPreviewBackdrop);
    return texture;
}

} // namespace game
