/*
 * Paints the shop's skin icons in code, layer by layer: a badge, an ink outline, the glove in the
 * skin's material colours, and an optional emblem on an ink disc. DrawSkinIcon runs these steps on
 * a raster of SkinIconSize and resamples the result when another size is asked for. Shapes use
 * fixed pixel coordinates centred near (128, 128), so they don't follow the raster's size. The two
 * sprite functions wrap the painting in textures and keep the sprites for later calls, the skins'
 * by name and the locked placeholder as a single one.
 */
#include "game/ui/skin_icon_art.h"

#include <cmath>
#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "game/data/hands_data.h"

namespace game
{

namespace
{

using engine::Raster;
using engine::Vec2;
using engine::Vec4;

const Vec4 Ink(0.10f, 0.11f, 0.22f, 1.0f);
const Vec4 White(1.0f);

// Scales the colour only and leaves alpha alone, so a darkened opaque colour stays opaque.
Vec4 Darker(Vec4 c, float f)
{
    return Vec4(c.x * f, c.y * f, c.z * f, c.w);
}

/// The badge: the picture's gradient inside a circle with a bright ring and a dark rim.
void DrawBadge(Raster& r, const GeneratedPicture& picture)
{
    // Darker than the picture itself, so that the glove in the skin's colours stands out on it.
    Raster gradient(r.Width(), r.Height());
    gradient.FillGradient(Darker(picture.Bottom, 0.45f), Darker(picture.Top, 0.7f));
    // Serves as a mask: only its alpha is read, as the share of gradient to lay over each pixel.
    Raster disc(r.Width(), r.Height());
    disc.Circle(Vec2(128.0f), 114.0f, White);
    r.Circle(Vec2(128.0f), 126.0f, Ink);
    r.Ring(Vec2(128.0f), 119.0f, 7.0f, picture.Top);
    for (int y = 0; y < r.Height(); ++y)
    {
        for (int x = 0; x < r.Width(); ++x)
        {
            const float cover = disc.At(x, y).w;
            // Pixels outside the mask are skipped, which keeps the ring and the dark rim drawn
            // just before.
            if (cover > 0.0f)
            {
                const Vec4 under = r.At(x, y);
                const Vec4 over = gradient.At(x, y);
                // A linear mix by coverage: with cover 0.25, a channel of 0.1 under 0.5 becomes
                // 0.2. Alpha can be set to 1 because the mask's radius of 114 lies well inside the
                // ink circle of 126.
                r.Set(x, y,
                      Vec4(under.x + (over.x - under.x) * cover, under.y + (over.y - under.y) * cover,
                           under.z + (over.z - under.z) * cover, 1.0f));
            }
        }
    }
}

/// The glove, grown by `grow` pixels (the outline is the glove drawn grown in ink first). `mesh` picks the cut:
/// plain gloves, armoured gloves with plates, or gauntlets with a flared, spiked cuff.
void DrawGloveShape(Raster& r, const std::string& mesh, Vec4 glove, Vec4 cuff, float grow)
{
    // Any mesh name other than the two compared in this function gets the plain glove with a
    // rounded cuff.
    const bool gauntlet = mesh == "Gauntlets";
    if (gauntlet)
    {
        r.Polygon({Vec2(62 - grow, 18 - grow), Vec2(194 + grow, 18 - grow), Vec2(174 + grow, 78 + grow),
                   Vec2(82 - grow, 78 + grow)},
                  cuff);
        for (float x : {80.0f, 128.0f, 176.0f})
        {
            // The spikes start at y 30, inside the cuff, whose edge is at 18, so no gap shows
            // between them; the tips reach down to 4.
            r.Polygon({Vec2(x - 16 - grow, 30), Vec2(x + 16 + grow, 30), Vec2(x, 4 - grow)}, cuff);
        }
    }
    else
    {
        r.RoundedRect(Vec2(80 - grow, 22 - grow), Vec2(176 + grow, 74 + grow), 14 + grow, cuff);
    }
    // Drawn after the cuff and starting at y 64, so the palm overlaps the cuff's upper edge and
    // hides the seam.
    r.RoundedRect(Vec2(72 - grow, 64 - grow), Vec2(184 + grow, 176 + grow), 42 + grow, glove);
    // The thumb. A line's width spreads to both sides, hence twice the growth: 38 becomes 52 for a
    // growth of 7, which is 7 more on each side.
    r.Line(Vec2(82, 112), Vec2(48, 152), 38 + 2 * grow, glove);
    for (int i = 0; i < 4; ++i)
    {
        // Fingertips at x 92, 116, 140 and 164. Their 24 pixel spacing is less than the 38 pixel
        // diameter, so they merge into a knuckled edge.
        r.Circle(Vec2(92.0f + 24.0f * float(i), 176.0f), 19.0f + grow, glove);
    }
    // The plates belong to the coloured pass only; in the grown ink pass they would add nothing to
    // the silhouette. The exact comparison holds because callers pass a literal 0.0f.
    if (mesh == "Armoured Gloves" && grow == 0.0f)
    {
        const Vec4 plate = Darker(glove, 0.7f);
        r.RoundedRect(Vec2(78, 150), Vec2(178, 164), 6, plate);
        r.RoundedRect(Vec2(78, 74), Vec2(178, 86), 6, plate);
    }
}

// The emblem drawers share one signature so that they fit the table in Emblems. Offsets are pixels
// from the centre c, with y growing upwards, and a is the skin's accent colour. They are drawn on
// an ink disc of radius 44, so a new emblem should keep its coloured parts within that.
void Envelope(Raster& r, Vec2 c, Vec4 a)
{
    r.RoundedRect(c + Vec2(-30, -20), c + Vec2(30, 20), 5, a);
    r.Line(c + Vec2(-28, 18), c + Vec2(0, -4), 7, Ink);
    r.Line(c + Vec2(28, 18), c + Vec2(0, -4), 7, Ink);
}

void Anchor(Raster& r, Vec2 c, Vec4 a)
{
    r.Ring(c + Vec2(0, 26), 9, 6, a);
    r.Line(c + Vec2(0, 18), c + Vec2(0, -28), 8, a);
    r.Line(c + Vec2(-18, 8), c + Vec2(18, 8), 7, a);
    r.Line(c + Vec2(-28, -10), c + Vec2(0, -30), 8, a);
    r.Line(c + Vec2(28, -10), c + Vec2(0, -30), 8, a);
}

void Leaf(Raster& r, Vec2 c, Vec4 a)
{
    r.Polygon(
        {c + Vec2(-26, -26), c + Vec2(-20, 10), c + Vec2(4, 30), c + Vec2(30, 30), c + Vec2(26, 2), c + Vec2(4, -20)},
        a);
    r.Line(c + Vec2(-30, -32), c + Vec2(18, 18), 5, Ink);
}

void Wrench(Raster& r, Vec2 c, Vec4 a)
{
    r.Line(c + Vec2(-24, -24), c + Vec2(14, 14), 12, a);
    r.Circle(c + Vec2(18, 18), 16, a);
    // The jaw is cut by painting in ink, which matches the disc beneath and so reads as an
    // opening.
    r.Polygon({c + Vec2(16, 16), c + Vec2(36, 22), c + Vec2(22, 36)}, Ink);
}

void Drop(Raster& r, Vec2 c, Vec4 a)
{
    r.Circle(c + Vec2(0, -8), 22, a);
    r.Polygon({c + Vec2(-20, -2), c + Vec2(20, -2), c + Vec2(0, 34)}, a);
    r.Circle(c + Vec2(-8, -12), 6, White);
}

void Chevron(Raster& r, Vec2 c, Vec4 a)
{
    // Two stacked chevrons pointing up: the arms meet at y 22 for the first and y 0 for the
    // second.
    for (float dy : {12.0f, -10.0f})
    {
        r.Line(c + Vec2(-26, dy - 10), c + Vec2(0, dy + 10), 10, a);
        r.Line(c + Vec2(26, dy - 10), c + Vec2(0, dy + 10), 10, a);
    }
}

void Lifebuoy(Raster& r, Vec2 c, Vec4 a)
{
    r.Ring(c, 26, 12, White);
    const Vec4 red(0.95f, 0.25f, 0.25f, 1.0f);
    for (int i = 0; i < 4; ++i)
    {
        // Starts at about 45 degrees and steps by 90, giving four diagonal red bands across the
        // white ring.
        const float angle = 0.785f + 1.5708f * float(i);
        const Vec2 d(std::cos(angle), std::sin(angle));
        r.Line(c + d * 16.0f, c + d * 34.0f, 12, red);
    }
    (void)a;
}

void HardHat(Raster& r, Vec2 c, Vec4 a)
{
    std::vector<Vec2> dome;
    for (int i = 0; i <= 12; ++i)
    {
        const float angle = 3.14159f * float(i) / 12.0f;
        // Thirteen points along a half circle, lowered by 6: from (26, -6) over (0, 20) to (-26,
        // -6). The brim drawn next spans -16 to -4 and covers the flat base.
        dome.push_back(c + Vec2(std::cos(angle) * 26.0f, std::sin(angle) * 26.0f - 6.0f));
    }
    r.Polygon(dome, a);
    r.RoundedRect(c + Vec2(-36, -16), c + Vec2(36, -4), 5, a);
    r.Line(c + Vec2(0, -4), c + Vec2(0, 18), 6, Ink);
}

void Mountain(Raster& r, Vec2 c, Vec4 a)
{
    r.Polygon({c + Vec2(-34, -24), c + Vec2(34, -24), c + Vec2(4, 30)}, a);
    // At y 8 the mountain is about 28 pixels wide, from -11.5 to 16.2, so the cap from -8 to 16
    // stays within its slopes.
    r.Polygon({c + Vec2(-8, 8), c + Vec2(16, 8), c + Vec2(4, 30)}, White);
}

void Bubbles(Raster& r, Vec2 c, Vec4 a)
{
    r.Ring(c + Vec2(-12, -12), 16, 6, a);
    r.Ring(c + Vec2(16, 8), 11, 5, a);
    r.Ring(c + Vec2(-2, 28), 7, 4, a);
}

void Flame(Raster& r, Vec2 c, Vec4 a)
{
    r.Circle(c + Vec2(0, -12), 22, a);
    // The points zigzag at the top: the notch at (0, 14) splits the flame into a tall tongue and a
    // shorter one.
    r.Polygon({c + Vec2(-20, -6), c + Vec2(20, -6), c + Vec2(6, 36), c + Vec2(0, 14), c + Vec2(-10, 28)}, a);
    r.Circle(c + Vec2(0, -16), 10, Vec4(1.0f, 0.95f, 0.6f, 1.0f));
}

void Wings(Raster& r, Vec2 c, Vec4 a)
{
    r.Polygon({c + Vec2(-8, 4), c + Vec2(-38, 16), c + Vec2(-32, 4), c + Vec2(-38, -6), c + Vec2(-8, -8)}, a);
    r.Polygon({c + Vec2(8, 4), c + Vec2(38, 16), c + Vec2(32, 4), c + Vec2(38, -6), c + Vec2(8, -8)}, a);
    r.Circle(c, 11, a);
    r.Star(c, 8, 4, 5, Ink);
}

void Spark(Raster& r, Vec2 c, Vec4 a)
{
    r.Star(c, 34, 9, 8, a);
    r.Circle(c, 8, White);
}

void Diamond(Raster& r, Vec2 c, Vec4 a)
{
    r.Polygon({c + Vec2(-28, 10), c + Vec2(-14, 26), c + Vec2(14, 26), c + Vec2(28, 10), c + Vec2(0, -30)}, a);
    r.Polygon({c + Vec2(-14, 22), c + Vec2(-4, 22), c + Vec2(-16, 10)}, White);
}

void Snowflake(Raster& r, Vec2 c, Vec4 a)
{
    for (int i = 0; i < 3; ++i)
    {
        const float angle = 1.5708f + 1.0472f * float(i);
        const Vec2 d(std::cos(angle), std::sin(angle));
        r.Line(c - d * 32.0f, c + d * 32.0f, 7, a);
        const Vec2 side(-d.y, d.x);
        // The sign picks the end of the line, and each end gets a barb to either side, from 22 out
        // to 30 along the arm.
        for (float s : {1.0f, -1.0f})
        {
            r.Line(c + d * (22.0f * s), c + d * (30.0f * s) + side * 8.0f, 5, a);
            r.Line(c + d * (22.0f * s), c + d * (30.0f * s) - side * 8.0f, 5, a);
        }
    }
}

void Volcano(Raster& r, Vec2 c, Vec4 a)
{
    r.Polygon({c + Vec2(-34, -26), c + Vec2(34, -26), c + Vec2(12, 10), c + Vec2(-12, 10)}, Darker(a, 0.55f));
    r.Polygon({c + Vec2(-12, 10), c + Vec2(12, 10), c + Vec2(6, -6), c + Vec2(-4, -2)}, a);
    r.Circle(c + Vec2(-10, 26), 6, a);
    r.Circle(c + Vec2(8, 32), 5, a);
    r.Circle(c + Vec2(20, 20), 4, a);
}

void Bolt(Raster& r, Vec2 c, Vec4 a)
{
    r.Polygon(
        {c + Vec2(6, 34), c + Vec2(-22, -2), c + Vec2(-2, -2), c + Vec2(-10, -34), c + Vec2(22, 6), c + Vec2(2, 6)}, a);
}

using EmblemDrawer = void (*)(Raster&, Vec2, Vec4);

// Built on the first call and then shared. The keys are the names a skin's IconEmblem is matched
// against exactly, so a new drawer has to be entered here to be found.
const std::map<std::string, EmblemDrawer, std::less<>>& Emblems()
{
    static const std::map<std::string, EmblemDrawer, std::less<>> emblems = {
        {"envelope", Envelope}, {"anchor", Anchor},   {"leaf", Leaf},           {"wrench", Wrench},
        {"drop", Drop},         {"chevron", Chevron}, {"lifebuoy", Lifebuoy},   {"hardhat", HardHat},
        {"mountain", Mountain}, {"bubbles", Bubbles}, {"flame", Flame},         {"wings", Wings},
        {"spark", Spark},       {"diamond", Diamond}, {"snowflake", Snowflake}, {"volcano", Volcano},
        {"bolt", Bolt},
    };
    return emblems;
}

// Lets a skin with fewer materials than the icon needs still be drawn, by falling back to the
// given colour.
Vec4 MaterialColour(const HandsData& hands, std::size_t i, Vec4 fallback)
{
    return i < hands.Materials().size() ? hands.Materials()[i].Color : fallback;
}

} // namespace

engine::Raster DrawSkinIcon(const HandsData& hands, int size)
{
    Raster r(SkinIconSize, SkinIconSize);
    DrawBadge(r, hands.SkinIcon());
    const Vec4 glove = MaterialColour(hands, 0, Vec4(0.8f, 0.8f, 0.8f, 1.0f));
    // Without a second material the cuff is the glove at half brightness, for example 0.4 grey for
    // the default 0.8.
    const Vec4 cuff = MaterialColour(hands, 1, Darker(glove, 0.5f));
    // The ink pass must come first: the normal glove then covers all but a border of about 7
    // pixels.
    DrawGloveShape(r, hands.HandsMesh(), Ink, Ink, 7.0f);
    DrawGloveShape(r, hands.HandsMesh(), Vec4(glove.x, glove.y, glove.z, 1.0f), Vec4(cuff.x, cuff.y, cuff.z, 1.0f),
                   0.0f);
    if (!hands.IconEmblem().empty())
    {
        const auto emblem = Emblems().find(hands.IconEmblem());
        if (emblem == Emblems().end())
        {
            // An unknown emblem is logged and the icon goes on without it; an empty name means no
            // emblem and logs nothing.
            engine::Log::Error("Hands/" + hands.Name() + ": no emblem \"" + hands.IconEmblem() + "\" to draw");
        }
        else
        {
            const Vec2 centre(128.0f, 116.0f);
            r.Circle(centre, 44.0f, Ink);
            const Vec4 accent = hands.SkinIcon().Accent;
            emblem->second(r, centre, Vec4(accent.x, accent.y, accent.z, 1.0f));
        }
    }
    if (size == SkinIconSize)
    {
        return r;
    }
    Raster scaled(size, size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Nearest-pixel sampling without smoothing. Multiplying before dividing keeps the
            // integer mapping exact: at half size, pixel 3 reads source pixel 6.
            scaled.Set(x, y, r.At(x * SkinIconSize / size, y * SkinIconSize / size));
        }
    }
    return scaled;
}

engine::SpritePtr SkinIconSprite(const HandsData& hands)
{
    static std::map<std::string, engine::SpritePtr> cache;
    // The name is the whole key: skins sharing a name share an icon, and later changes to a skin's
    // colours don't reach a sprite already made.
    engine::SpritePtr& sprite = cache[hands.Name()];
    if (!sprite)
    {
        // The painter captures its own copy of the skin, so it doesn't depend on the caller's
        // reference staying alive.
        sprite = engine::Sprite::Create(
            engine::Texture::Painted(SkinIconSize, SkinIconSize, [hands] { return DrawSkinIcon(hands); }));
    }
    return sprite;
}

engine::SpritePtr LockedSkinSprite()
{
    static engine::SpritePtr sprite;
    if (!sprite)
    {
        sprite = engine::Sprite::Create(engine::Texture::Painted(SkinIconSize, SkinIconSize,
                                                                 []
                                                                 {
                                                                     Raster r(SkinIconSize, SkinIconSize);
                                                                     r.Circle(Vec2(128.0f), 126.0f,
                                                                              Vec4(0.16f, 0.18f, 0.30f, 1.0f));
                                                                     const Vec4 shadow(0.32f, 0.35f, 0.48f, 1.0f);
                                                                     // One colour for glove and cuff and no ink pass
                                                                     // leave a flat silhouette that gives nothing away
                                                                     // about the skin.
                                                                     DrawGloveShape(r, "Gloves", shadow, shadow, 0.0f);
                                                                     return r;
                                                                 }));
    }
    return sprite;
}

} // namespace game
