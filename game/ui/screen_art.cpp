/*
 * Draws the pictograms, panels, bars and gradients of the screens in code and hands them out as
 * shared sprites. Each public function looks its arguments up in a map of its own and, on a miss,
 * gives Make a file name, a size and a paint callback; the sprite then stays in the map for the
 * life of the process. Painting happens later than the call, so the callbacks hold copies of their
 * arguments. Pixel rows count upward from the bottom: y = 0 is the lowest row of a picture.
 */
#include "game/ui/screen_art.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>

#include "engine/render/picture_cache.h"
#include "engine/render/raster.h"

namespace game
{

namespace
{

using engine::Raster;
using engine::Vec2;
using engine::Vec4;

// Side in pixels of every ScreenPicture; the coordinates in the Draw functions are written for
// 256, with the centre at 128, so changing this value alone would not scale them.
constexpr int PictureSize = 256;
const Vec4 White(1.0f);

/// The cache file name of a picture: its kind and the exact values it is drawn from.
std::string Name(const char* kind, std::initializer_list<float> values)
{
    // FNV-1a with its 64-bit offset and prime, fed whole 32-bit float patterns instead of bytes.
    // Only the kind and the values go in, so editing a paint function leaves the file name of its
    // picture unchanged.
    std::uint64_t hash = 14695981039346656037ull;
    for (float value : values)
    {
        // The bit pattern is hashed, not the number, so the smallest change of a value gives
        // another name, and the order of the values counts too.
        hash = (hash ^ std::bit_cast<std::uint32_t>(value)) * 1099511628211ull;
    }
    // The dash, 16 hex digits and the terminator take 18 characters, which leaves 46 for the kind;
    // a longer kind would push hash digits out of the name.
    char text[64];
    std::snprintf(text, sizeof text, "%s-%016llx", kind, static_cast<unsigned long long>(hash));
    return text;
}

/// A sprite whose picture is read from the build's picture cache, or drawn by `paint`, when it is first shown:
/// screens not shown yet, and every screen of a headless run, cost nothing.
engine::SpritePtr Make(const std::string& name, int width, int height, std::function<Raster()> paint,
                       Vec4 border = Vec4(0.0f))
{
    return engine::Sprite::Create(engine::PictureCache::Painted(name, width, height, std::move(paint)), border);
}

// Eight thick spokes make the teeth, a disc over them makes the body, and the hub is then cut out
// of the alpha, so the cut has to come last.
void DrawGear(Raster& r)
{
    const Vec2 c(128.0f);
    for (int i = 0; i < 8; ++i)
    {
        // Steps of 45 degrees: i = 2 gives a quarter turn, a tooth pointing straight up.
        const float a = float(i) * 3.14159265f / 4.0f;
        const Vec2 dir(std::cos(a), std::sin(a));
        r.Line(c + dir * 60.0f, c + dir * 112.0f, 44.0f, White);
    }
    // The disc reaches 86 and hides the inner ends of the spokes, which start at 60; only the
    // stretch from 86 to 112 shows as teeth.
    r.Circle(c, 86.0f, White);
    // Punch the hub: clear the pixels inside radius 36.
    for (int y = 0; y < r.Height(); ++y)
    {
        for (int x = 0; x < r.Width(); ++x)
        {
            // The half pixel measures from the pixel's centre, which keeps the hole symmetric
            // around 128.
            const float d = std::hypot(float(x) + 0.5f - c.x, float(y) + 0.5f - c.y);
            if (d < 38.0f)
            {
                Vec4 p = r.At(x, y);
                // Alpha falls to 0 up to a distance of 37 and is kept whole from 38 on; a pixel at
                // 37.5 keeps half. The one-pixel ramp gives the hole a smooth edge.
                p.w *= std::clamp(d - 37.0f, 0.0f, 1.0f);
                r.Set(x, y, p);
            }
        }
    }
}

void DrawCart(Raster& r)
{
    r.Line(Vec2(24, 210), Vec2(62, 210), 22, White);
    r.Polygon({Vec2(56, 200), Vec2(236, 200), Vec2(206, 100), Vec2(84, 100)}, White);
    r.Line(Vec2(62, 206), Vec2(92, 70), 20, White);
    r.Line(Vec2(88, 72), Vec2(214, 72), 20, White);
    r.Circle(Vec2(100, 38), 22, White);
    r.Circle(Vec2(200, 38), 22, White);
}

void DrawDocument(Raster& r)
{
    r.RoundedRect(Vec2(52, 20), Vec2(204, 236), 22, White);
    const Vec4 ink(0.13f, 0.18f, 0.32f, 1.0f);
    r.RoundedRect(Vec2(104, 110), Vec2(152, 160), 8, ink);
    r.Ring(Vec2(128, 168), 22, 10, ink);
    r.Line(Vec2(82, 70), Vec2(174, 70), 12, ink);
}

void DrawVideo(Raster& r)
{
    r.RoundedRect(Vec2(16, 56), Vec2(180, 200), 26, White);
    r.Polygon({Vec2(188, 128), Vec2(244, 182), Vec2(244, 74)}, White);
    r.PlayIcon(Vec2(60, 88), 80, Vec4(0.95f, 0.45f, 0.1f, 1.0f));
}

void DrawCrown(Raster& r)
{
    r.Polygon(
        {Vec2(28, 60), Vec2(228, 60), Vec2(244, 196), Vec2(184, 132), Vec2(128, 220), Vec2(72, 132), Vec2(12, 196)},
        White);
    r.RoundedRect(Vec2(28, 24), Vec2(228, 64), 10, White);
    r.Circle(Vec2(128, 100), 18, Vec4(0.9f, 0.2f, 0.25f, 1.0f));
}

void DrawTrophy(Raster& r)
{
    r.Polygon({Vec2(56, 236), Vec2(200, 236), Vec2(184, 128), Vec2(150, 96), Vec2(106, 96), Vec2(72, 128)}, White);
    r.Ring(Vec2(56, 184), 34, 14, White);
    r.Ring(Vec2(200, 184), 34, 14, White);
    r.RoundedRect(Vec2(114, 50), Vec2(142, 100), 4, White);
    r.RoundedRect(Vec2(68, 18), Vec2(188, 56), 12, White);
    r.Star(Vec2(128, 174), 36, 16, 5, Vec4(1.0f, 1.0f, 1.0f, 0.0f));
}

void DrawSkull(Raster& r)
{
    r.Circle(Vec2(128, 146), 96, White);
    r.RoundedRect(Vec2(74, 24), Vec2(182, 100), 20, White);
    const Vec4 ink(0.18f, 0.05f, 0.08f, 1.0f);
    r.Circle(Vec2(92, 140), 26, ink);
    r.Circle(Vec2(164, 140), 26, ink);
    r.Polygon({Vec2(128, 110), Vec2(112, 80), Vec2(144, 80)}, ink);
    r.Line(Vec2(106, 26), Vec2(106, 56), 8, ink);
    r.Line(Vec2(150, 26), Vec2(150, 56), 8, ink);
}

/// A robot's head with its antenna: the headline of a special enemy skin.
void DrawRobot(Raster& r)
{
    r.Line(Vec2(128, 196), Vec2(128, 232), 12, White);
    r.Circle(Vec2(128, 234), 16, White);
    r.RoundedRect(Vec2(36, 40), Vec2(220, 196), 36, White);
    r.RoundedRect(Vec2(16, 96), Vec2(40, 150), 8, White);
    r.RoundedRect(Vec2(216, 96), Vec2(240, 150), 8, White);
    const Vec4 ink(0.12f, 0.16f, 0.34f, 1.0f);
    r.Circle(Vec2(90, 132), 24, ink);
    r.Circle(Vec2(166, 132), 24, ink);
    r.RoundedRect(Vec2(82, 66), Vec2(174, 84), 8, ink);
}

/// A coil of rope with its end hanging out in a hook: the headline of a special rope.
void DrawRope(Raster& r)
{
    // Both rings and the start of the loose end are placed from this point, so the coil moves as
    // one; the hook has fixed coordinates of its own.
    const Vec2 coil(112, 146);
    r.Ring(coil, 92, 20, White);
    r.Ring(coil, 56, 18, White);
    // The offset (64, -64) is about 90.5 long, close to the outer ring's radius of 92, so the
    // loose end seems to leave the ring itself.
    r.Line(coil + Vec2(64, -64), Vec2(200, 64), 20, White);
    r.Ring(Vec2(200, 40), 30, 16, White);
    r.Polygon({Vec2(170, 40), Vec2(150, 64), Vec2(184, 62)}, White);
}

/// The wheel's pointer: an arrow head on a stem, pointing up.
void DrawPointer(Raster& r)
{
    r.Polygon({Vec2(128, 248), Vec2(40, 112), Vec2(216, 112)}, White);
    r.RoundedRect(Vec2(96, 8), Vec2(160, 124), 20, White);
}

/// Location pictures: a round badge with the place's silhouette.
void DrawPort(Raster& r)
{
    r.Circle(Vec2(128), 124, Vec4(0.20f, 0.55f, 0.85f, 1.0f));
    r.Polygon({Vec2(40, 104), Vec2(216, 104), Vec2(190, 62), Vec2(66, 62)}, Vec4(0.93f, 0.33f, 0.22f, 1.0f));
    r.RoundedRect(Vec2(78, 104), Vec2(150, 146), 4, Vec4(1.0f));
    r.RoundedRect(Vec2(98, 146), Vec2(130, 178), 3, Vec4(1.0f));
    r.Line(Vec2(176, 104), Vec2(176, 208), 10, Vec4(1.0f, 0.8f, 0.2f, 1.0f));
    r.Line(Vec2(176, 204), Vec2(226, 176), 8, Vec4(1.0f, 0.8f, 0.2f, 1.0f));
    r.Line(Vec2(30, 52), Vec2(226, 52), 10, Vec4(0.75f, 0.9f, 1.0f, 1.0f));
}

void DrawCity(Raster& r)
{
    r.Circle(Vec2(128), 124, Vec4(0.55f, 0.35f, 0.85f, 1.0f));
    const Vec4 wall(0.98f, 0.9f, 0.75f, 1.0f);
    r.RoundedRect(Vec2(44, 40), Vec2(96, 170), 6, wall);
    r.RoundedRect(Vec2(104, 40), Vec2(156, 214), 6, Vec4(1.0f));
    r.RoundedRect(Vec2(164, 40), Vec2(212, 140), 6, wall);
    const Vec4 window(0.35f, 0.22f, 0.6f, 1.0f);
    // Windows start at y = 60, 88, 116, 144 and 172; the top one ends at 188, below the tower's
    // roof at 214.
    for (int row = 0; row < 5; ++row)
    {
        r.RoundedRect(Vec2(116, 60 + 28 * row), Vec2(144, 76 + 28 * row), 3, window);
    }
}

void DrawAirport(Raster& r)
{
    r.Circle(Vec2(128), 124, Vec4(0.15f, 0.70f, 0.60f, 1.0f));
    const Vec4 body(1.0f);
    r.Polygon({Vec2(120, 226), Vec2(136, 226), Vec2(142, 40), Vec2(114, 40)}, body);
    r.Polygon({Vec2(128, 160), Vec2(226, 110), Vec2(226, 92), Vec2(128, 120), Vec2(30, 92), Vec2(30, 110)}, body);
    r.Polygon({Vec2(128, 70), Vec2(172, 44), Vec2(172, 32), Vec2(128, 46), Vec2(84, 32), Vec2(84, 44)}, body);
}

/// A red slash over a switched-off icon.
void DrawOffSlash(Raster& r)
{
    // The wider dark line goes first and stays visible along both sides of the red one, which sets
    // the slash apart from an icon of any colour.
    r.Line(Vec2(40, 216), Vec2(216, 40), 40, Vec4(0.15f, 0.1f, 0.2f, 1.0f));
    r.Line(Vec2(40, 216), Vec2(216, 40), 22, Vec4(1.0f, 0.3f, 0.3f, 1.0f));
}

/// An earned star: gold with a glint.
void DrawStarLit(Raster& r)
{
    // The dark star is the rim. The gold one over it is smaller and sits 4 pixels higher, so more
    // of the rim shows below than above, and the pale glint goes on last.
    r.Star(Vec2(128, 120), 126, 58, 5, Vec4(0.85f, 0.45f, 0.05f, 1.0f));
    r.Star(Vec2(128, 124), 104, 48, 5, Vec4(1.0f, 0.82f, 0.18f, 1.0f));
    r.Star(Vec2(118, 146), 36, 16, 5, Vec4(1.0f, 0.96f, 0.7f, 0.9f));
}

/// A heart of two circles and two triangles.
void DrawHeart(Raster& r)
{
    r.Circle(Vec2(84, 160), 64, White);
    r.Circle(Vec2(172, 160), 64, White);
    // At y = 136 the left circle reaches out to about x = 24.7, so this triangle's corner at 26
    // lies just inside it and the outline runs on without a step; the right side mirrors it.
    r.Polygon({Vec2(26, 136), Vec2(230, 136), Vec2(128, 22)}, White);
    r.Polygon({Vec2(84, 200), Vec2(172, 200), Vec2(128, 140)}, White);
}

/// An open circular arrow.
void DrawRestart(Raster& r)
{
    // The arc is made of 40 short lines, from 0.6 to 5.41 radians, which leaves a gap of about 84
    // degrees on the right for the opening.
    for (int i = 0; i < 40; ++i)
    {
        const float a0 = 0.6f + float(i) * 0.12f;
        // Each piece is 0.13 long but the next begins after 0.12, so neighbours overlap and no
        // seams show.
        const float a1 = a0 + 0.13f;
        r.Line(Vec2(128) + Vec2(std::cos(a0), std::sin(a0)) * 84.0f,
               Vec2(128) + Vec2(std::cos(a1), std::sin(a1)) * 84.0f, 30, White);
    }
    // The arrow head covers the end where the arc starts, near (197, 175).
    r.Polygon({Vec2(150, 232), Vec2(226, 160), Vec2(130, 140)}, White);
}

/// A star not earned: grey.
void DrawStarUnlit(Raster& r)
{
    // The same two star shapes as in DrawStarLit, so switching between the pictures changes
    // colours but not the outline; keep their numbers equal in both.
    r.Star(Vec2(128, 120), 126, 58, 5, Vec4(0.55f, 0.57f, 0.66f, 1.0f));
    r.Star(Vec2(128, 124), 104, 48, 5, Vec4(0.80f, 0.82f, 0.88f, 1.0f));
}

/// A soft disc that fades out to the edge.
void DrawGlow(Raster& r)
{
    // Faint discs are stacked, each 2.6 pixels smaller than the one before, so the centre lies
    // under all 48 and the edge under one. The last radius is 5.8; beyond 50 steps the radius
    // would turn negative.
    for (int i = 0; i < 48; ++i)
    {
        r.Circle(Vec2(128), 128.0f - 2.6f * float(i), Vec4(1.0f, 1.0f, 1.0f, 0.022f));
    }
}

/// Twelve rays from the centre.
void DrawRays(Raster& r)
{
    for (int i = 0; i < 12; ++i)
    {
        const float a = float(i) * 3.14159265f / 6.0f;
        // Half a ray's angle in radians: a ray spans 0.22 of the 0.52 between two rays, so the
        // gaps are somewhat wider than the rays.
        const float half = 0.11f;
        r.Polygon({Vec2(128), Vec2(128) + Vec2(std::cos(a - half), std::sin(a - half)) * 128.0f,
                   Vec2(128) + Vec2(std::cos(a + half), std::sin(a + half)) * 128.0f},
                  White);
    }
}

// Long by nature: one short case per picture, the table of pictures in one place.
Raster DrawPicture(ScreenPicture picture)
{
    // There is no default case below, so a value added to the enum without a case of its own would
    // come back as this raster with nothing drawn on it.
    Raster r(PictureSize, PictureSize);
    switch (picture)
    {
    case ScreenPicture::Circle:
        r.Circle(Vec2(128), 126, White);
        break;
    case ScreenPicture::Ring:
        r.Ring(Vec2(128), 112, 24, White);
        break;
    case ScreenPicture::Coin:
        r.Coin(Vec2(0), 256, Vec4(1.0f, 0.78f, 0.15f, 1.0f));
        break;
    case ScreenPicture::Star:
        r.Star(Vec2(128, 120), 126, 56, 5, White);
        break;
    case ScreenPicture::Play:
        r.PlayIcon(Vec2(16), 224, White);
        break;
    case ScreenPicture::Gear:
        DrawGear(r);
        break;
    case ScreenPicture::Cart:
        DrawCart(r);
        break;
    case ScreenPicture::Speaker:
        r.SpeakerIcon(Vec2(16), 224, White);
        break;
    case ScreenPicture::Vibration:
        r.VibrationIcon(Vec2(16), 224, White);
        break;
    case ScreenPicture::Document:
        DrawDocument(r);
        break;
    case ScreenPicture::OffSlash:
        DrawOffSlash(r);
        break;
    case ScreenPicture::Video:
        DrawVideo(r);
        break;
    case ScreenPicture::Crown:
        DrawCrown(r);
        break;
    case ScreenPicture::Check:
        r.CheckIcon(Vec2(16), 224, White);
        break;
    case ScreenPicture::Cross:
        r.CrossIcon(Vec2(32), 192, White);
        break;
    case ScreenPicture::Trophy:
        DrawTrophy(r);
        break;
    case ScreenPicture::Skull:
        DrawSkull(r);
        break;
    case ScreenPicture::Port:
        DrawPort(r);
        break;
    case ScreenPicture::City:
        DrawCity(r);
        break;
    case ScreenPicture::Airport:
        DrawAirport(r);
        break;
    case ScreenPicture::StarLit:
        DrawStarLit(r);
        break;
    case ScreenPicture::Heart:
        DrawHeart(r);
        break;
    case ScreenPicture::Restart:
        DrawRestart(r);
        break;
    case ScreenPicture::StarUnlit:
        DrawStarUnlit(r);
        break;
    case ScreenPicture::Glow:
        DrawGlow(r);
        break;
    case ScreenPicture::Rays:
        DrawRays(r);
        break;
    case ScreenPicture::Robot:
        DrawRobot(r);
        break;
    case ScreenPicture::Rope:
        DrawRope(r);
        break;
    case ScreenPicture::Pointer:
        DrawPointer(r);
        break;
    }
    return r;
}

/// The frame of a bar with its dividing lines.
Raster DrawBarLines(int width, int height, int segments)
{
    Raster r(width, height);
    // Half the height as corner radius turns the ends into half circles, the same shape BarSprite
    // draws, so a frame and a bar of equal size line up.
    const float radius = float(height) * 0.5f;
    // The frame: an outline three pixels thick, drawn as the rim of the rounded shape.
    Raster fill(width, height);
    fill.RoundedRect(Vec2(0.0f), Vec2(float(width), float(height)), radius, White);
    Raster inner(width, height);
    // Inset and radius shrink by the same 4 pixels, which keeps the rim equally thick around the
    // ends: a height of 40 gives radii of 20 and 16. The height has to be above 8 for an inner
    // radius to remain.
    inner.RoundedRect(Vec2(4.0f), Vec2(float(width) - 4.0f, float(height) - 4.0f), radius - 4.0f, White);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Coverage of the outer shape minus what the inner one takes: 1 and 0 give a solid
            // rim, 1 and 0.25 give a soft 0.75, and inside, where both are 1, the frame is clear.
            const float rim = fill.At(x, y).w * (1.0f - inner.At(x, y).w);
            r.Set(x, y, Vec4(1.0f, 1.0f, 1.0f, rim));
        }
    }
    // Starts at 1 because the frame already closes both ends: a width of 300 with 3 segments gets
    // lines at 100 and 200. With 1 segment or fewer the loop does not run, so a count of 0 never
    // reaches the division.
    for (int i = 1; i < segments; ++i)
    {
        const float x = float(width) * float(i) / float(segments);
        r.Line(Vec2(x, 2.0f), Vec2(x, float(height) - 2.0f), 4.0f, White);
    }
    return r;
}

} // namespace

engine::SpritePtr RoundedSprite(int radius)
{
    static std::map<int, engine::SpritePtr> cache;
    // A missing key is inserted as a null pointer, and the assignment below writes through this
    // reference straight into the map. The other cached sprites here work the same way.
    engine::SpritePtr& sprite = cache[radius];
    if (!sprite)
    {
        // Side and border go together: radius 40 gives a side of 84 and borders of 41, leaving 2
        // plain pixels in the middle to stretch while the corners keep their shape.
        const int side = 2 * radius + 4;
        const float b = float(radius) + 1.0f;
        sprite = Make(
            Name("rounded", {float(radius)}), side, side,
            [side, radius]
            {
                Raster r(side, side);
                r.RoundedRect(Vec2(0.0f), Vec2(float(side)), float(radius), White);
                return r;
            },
            Vec4(b));
    }
    return sprite;
}

engine::SpritePtr GlossySprite(int radius, float bottomShade)
{
    static std::map<std::pair<int, int>, engine::SpritePtr> cache;
    // The key holds the shade cut to hundredths, so 0.821 and 0.829 both find the sprite of
    // whichever was asked for first; the file name uses the exact value.
    engine::SpritePtr& sprite = cache[{radius, int(bottomShade * 100.0f)}];
    if (!sprite)
    {
        const int side = 2 * radius + 4;
        const float b = float(radius) + 1.0f;
        sprite = Make(
            Name("glossy", {float(radius), bottomShade}), side, side,
            [side, radius, bottomShade]
            {
                Raster r(side, side);
                r.RoundedRect(Vec2(0.0f), Vec2(float(side)), float(radius), White);
                for (int y = 0; y < side; ++y)
                {
                    // Runs from bottomShade in the lowest row to 1 in the top row. It darkens the
                    // colour and leaves alpha as drawn, so the button stays opaque; side is at
                    // least 4 for any radius from 0 up, so the divisor is not 0.
                    const float shade = bottomShade + (1.0f - bottomShade) * float(y) / float(side - 1);
                    for (int x = 0; x < side; ++x)
                    {
                        const Vec4 p = r.At(x, y);
                        r.Set(x, y, Vec4(shade, shade, shade, p.w));
                    }
                }
                return r;
            },
            Vec4(b));
    }
    return sprite;
}

engine::SpritePtr BarSprite(int width, int height, engine::Vec4 color)
{
    static std::map<std::array<float, 6>, engine::SpritePtr> cache;
    // The colour is part of the key because it is painted into the picture, unlike the white
    // sprites that get their colour from an image.
    engine::SpritePtr& sprite = cache[{float(width), float(height), color.r, color.g, color.b, color.a}];
    if (!sprite)
    {
        sprite = Make(Name("bar", {float(width), float(height), color.r, color.g, color.b, color.a}), width, height,
                      [width, height, color]
                      {
                          Raster r(width, height);
                          r.RoundedRect(Vec2(0.0f), Vec2(float(width), float(height)), float(height) * 0.5f, color);
                          return r;
                      });
    }
    return sprite;
}

engine::SpritePtr GradientSprite(engine::Vec4 bottom, engine::Vec4 top)
{
    static std::map<std::array<float, 8>, engine::SpritePtr> cache;
    engine::SpritePtr& sprite = cache[{bottom.r, bottom.g, bottom.b, bottom.a, top.r, top.g, top.b, top.a}];
    if (!sprite)
    {
        // Colour changes only from bottom to top, so 8 columns are enough however wide the
        // background is stretched.
        sprite = Make(Name("gradient", {bottom.r, bottom.g, bottom.b, bottom.a, top.r, top.g, top.b, top.a}), 8, 256,
                      [bottom, top]
                      {
                          Raster r(8, 256);
                          r.FillGradient(bottom, top);
                          return r;
                      });
    }
    return sprite;
}

engine::SpritePtr BarLinesSprite(int width, int height, int segments)
{
    static std::map<std::array<int, 3>, engine::SpritePtr> cache;
    engine::SpritePtr& sprite = cache[{width, height, segments}];
    if (!sprite)
    {
        sprite = Make(Name("bar-lines", {float(width), float(height), float(segments)}), width, height,
                      [width, height, segments] { return DrawBarLines(width, height, segments); });
    }
    return sprite;
}

engine::SpritePtr PictureSprite(ScreenPicture picture)
{
    static std::map<ScreenPicture, engine::SpritePtr> cache;
    engine::SpritePtr& sprite = cache[picture];
    if (!sprite)
    {
        // The name comes from the enumerator's number, so a value inserted in the middle of
        // ScreenPicture would give the later pictures names that belonged to others; adding at the
        // end keeps the existing names.
        sprite = Make(Name("picture", {float(picture)}), PictureSize, PictureSize,
                      [picture] { return DrawPicture(picture); });
    }
    return sprite;
}

} // namespace game
