/*
 * Draws anti-aliased shapes into an RGBA8 buffer and converts it to and from encoded pictures. A
 * shape supplies a signed distance to its edge; Shade evaluates it at the pixel centres of the
 * shape's box, turns it into coverage and hands each pixel to Blend, which composites through At
 * and Set. Stars and arrows become polygons, and the pictograms stack simpler shapes, so their
 * call order decides what lies on top.
 */
#include "engine/render/raster.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include <stb_image.h>
#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine
{

namespace
{

float SegmentDistance(Vec2 p, Vec2 a, Vec2 b)
{
    const Vec2 ab = b - a;
    // The projection is clamped to the segment, so beyond an end the distance is to that end: from
    // (13,4) to the segment (0,0)-(10,0), t goes from 1.3 to 1 and the result is 5. The tiny floor
    // keeps a segment of zero length from dividing by zero; it acts as a point.
    const float t = glm::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f), 0.0f, 1.0f);
    return glm::length(p - (a + ab * t));
}

/// Signed distance to a polygon (negative inside, even-odd rule).
float PolygonDistance(Vec2 p, const std::vector<Vec2>& v)
{
    float d = std::numeric_limits<float>::max();
    bool inside = false;
    // `j` trails `i` and starts at the last corner, so the closing edge is included.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++)
    {
        d = std::min(d, SegmentDistance(p, v[j], v[i]));
        // Counts edges crossed by a ray to the right. Comparing one end with > and the other
        // likewise counts a shared corner once and skips horizontal edges, which would divide by
        // zero.
        if ((v[i].y > p.y) != (v[j].y > p.y) && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
        {
            inside = !inside;
        }
    }
    return inside ? -d : d;
}

std::uint8_t ToByte(float v)
{
    // Clamping comes first, as a value outside 0..1 would wrap in the byte; 0.5 gives 127.5,
    // rounded to 128.
    return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

void Bounds(const std::vector<Vec2>& corners, Vec2& min, Vec2& max)
{
    // Starts inverted so that the first corner sets both ends; an empty list would leave min above
    // max.
    min = Vec2(std::numeric_limits<float>::max());
    max = -min;
    for (Vec2 c : corners)
    {
        min = glm::min(min, c);
        max = glm::max(max, c);
    }
}

} // namespace

Raster::Raster(int w, int h, Vec4 fill) : width(std::max(w, 0)), height(std::max(h, 0))
{
    pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    Fill(fill);
}

Vec4 Raster::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        return Vec4(0.0f);
    }
    // Rows are contiguous with four bytes a pixel: in a picture 10 wide, (3,2) starts at (2 * 10 +
    // 3) * 4 = 92.
    const std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    return Vec4(p[0], p[1], p[2], p[3]) / 255.0f;
}

void Raster::Set(int x, int y, Vec4 color)
{
    // Writes outside the picture are dropped. Inside, the pixel is replaced, alpha included, with
    // no blending.
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        return;
    }
    std::uint8_t* p = &pixels[(std::size_t(y) * std::size_t(width) + std::size_t(x)) * 4];
    for (int i = 0; i < 4; ++i)
    {
        p[i] = ToByte(color[i]);
    }
}

void Raster::Fill(Vec4 color)
{
    // One pixel converted, then copied: a large picture is filled at memory speed.
    const std::uint8_t bytes[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    for (std::size_t i = 0; i < pixels.size(); i += 4)
    {
        std::memcpy(&pixels[i], bytes, 4);
    }
}

void Raster::FillGradient(Vec4 bottom, Vec4 top)
{
    for (int y = 0; y < height; ++y)
    {
        // Dividing by height - 1 lets the last row reach `top` exactly: of 5 rows, row 2 gets an
        // even mix. A single row gets `bottom`.
        const Vec4 c = glm::mix(bottom, top, height > 1 ? float(y) / float(height - 1) : 0.0f);
        for (int x = 0; x < width; ++x)
        {
            Set(x, y, c);
        }
    }
}

void Raster::Blend(int x, int y, Vec4 color, float coverage)
{
    const float a = color.w * coverage;
    if (a <= 0.0f)
    {
        return;
    }
    const Vec4 under = At(x, y);
    const float outA = a + under.w * (1.0f - a);
    // Straight alpha needs the weighted sum divided by the resulting alpha. Half-opaque red over a
    // transparent pixel gives alpha 0.5 and stays pure red; without the division it would darken.
    const Vec3 rgb = outA > 0 ? (Vec3(color) * a + Vec3(under) * under.w * (1.0f - a)) / outA : Vec3(0.0f);
    Set(x, y, Vec4(rgb, outA));
}

template <typename Distance>
void Raster::Shade(Vec2 min, Vec2 max, Vec4 color, Distance distance)
{
    // The box grows by a pixel because the soft edge reaches half a pixel outside the shape, and
    // is cut to the picture so that off-screen parts cost nothing.
    const int x0 = std::max(0, int(std::floor(min.x - 1)));
    const int y0 = std::max(0, int(std::floor(min.y - 1)));
    const int x1 = std::min(width - 1, int(std::ceil(max.x + 1)));
    const int y1 = std::min(height - 1, int(std::ceil(max.y + 1)));
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const float d = distance(Vec2(float(x) + 0.5f, float(y) + 0.5f));
            // The edge ramp is one pixel wide: distance -0.5 is fully covered, 0 half, 0.25 a
            // quarter, and 0.5 or more not at all.
            Blend(x, y, color, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Raster::RoundedRect(Vec2 min, Vec2 max, float radius, Vec4 color)
{
    const Vec2 centre = (min + max) * 0.5f;
    const Vec2 half = (max - min) * 0.5f;
    // A radius above half the shorter side is cut down, so a 20 x 10 box asked for 8 gets 5 and
    // round ends. `max` must not lie below `min`, or the clamp's bounds would be reversed.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    Shade(min, max, color,
          [&](Vec2 p)
          {
              // Symmetry folds the point into one quarter, measured from the corner circle's
              // centre. With half size (10,5) and radius 2, a point 12 right of the centre gives q
              // = (4,-3) and a distance of 4 + 0 - 2 = 2.
              const Vec2 q = glm::abs(p - centre) - half + Vec2(radius);
              return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          });
}

void Raster::Circle(Vec2 centre, float radius, Vec4 color)
{
    Shade(centre - Vec2(radius), centre + Vec2(radius), color,
          [&](Vec2 p) { return glm::length(p - centre) - radius; });
}

void Raster::Ring(Vec2 centre, float radius, float thickness, Vec4 color)
{
    // `radius` is the middle of the band: radius 10 with thickness 2 covers 9 to 11.
    Shade(centre - Vec2(radius + thickness), centre + Vec2(radius + thickness), color,
          [&](Vec2 p) { return std::abs(glm::length(p - centre) - radius) - thickness * 0.5f; });
}

void Raster::Star(Vec2 centre, float outerRadius, float innerRadius, int points, Vec4 color)
{
    std::vector<Vec2> corners;
    for (int i = 0; i < points * 2; ++i)
    {
        // Starts straight up and alternates tips and notches; 5 points make ten corners 36 degrees
        // apart. With no points the list is empty and Polygon draws nothing.
        const float angle = std::numbers::pi_v<float> * (0.5f + float(i) / float(points));
        const float r = i % 2 == 0 ? outerRadius : innerRadius;
        corners.push_back(centre + r * Vec2(std::cos(angle), std::sin(angle)));
    }
    Polygon(corners, color);
}

void Raster::Line(Vec2 a, Vec2 b, float lineWidth, Vec4 color)
{
    // The ends are round and reach half the line width past `a` and `b`; this padding leaves room
    // for them.
    const Vec2 pad(lineWidth);
    Shade(glm::min(a, b) - pad, glm::max(a, b) + pad, color,
          [&](Vec2 p) { return SegmentDistance(p, a, b) - lineWidth * 0.5f; });
}

void Raster::Arrow(Vec2 from, Vec2 to, float shaftWidth, float headWidth, Vec4 color)
{
    // `from` and `to` must differ, as a zero vector has no direction to normalize.
    const Vec2 along = glm::normalize(to - from);
    const Vec2 side(-along.y, along.x);
    const float headLength = headWidth * 0.9f;
    // The head takes its length from the end of the arrow, 9 for a head 10 wide, so the tip lands
    // exactly on `to`. A shorter arrow would put this base behind `from`.
    const Vec2 base = to - along * headLength;
    const float s = shaftWidth * 0.5f;
    const float h = headWidth * 0.5f;
    Polygon({from + side * s, base + side * s, base + side * h, to, base - side * h, base - side * s, from - side * s},
            color);
}

void Raster::Polygon(const std::vector<Vec2>& corners, Vec4 color)
{
    if (corners.size() < 3)
    {
        return;
    }
    Vec2 min;
    Vec2 max;
    Bounds(corners, min, max);
    Shade(min, max, color, [&](Vec2 p) { return PolygonDistance(p, corners); });
}

void Raster::Coin(Vec2 at, float size, Vec4 color)
{
    const Vec2 c = at + Vec2(size * 0.5f);
    const Vec4 dark(Vec3(color) * 0.7f, color.w);
    Circle(c, size * 0.48f, dark);
    // Covers all but the rim of the darker disc: at size 100 the rim runs from 40 to 48 pixels.
    Circle(c, size * 0.40f, color);
    Ring(c, size * 0.30f, size * 0.05f, dark);
    Star(c, size * 0.18f, size * 0.08f, 5, dark);
}

void Raster::Lock(Vec2 at, float size, Vec4 color)
{
    RoundedRect(at + Vec2(size * 0.15f, size * 0.05f), at + Vec2(size * 0.85f, size * 0.55f), size * 0.08f, color);
    // The shackle is a ring centred on the body's top edge, so with an opaque colour its lower
    // half merges into the body and an arch remains.
    Shade(at, at + Vec2(size), color,
          [&](Vec2 p)
          {
              const Vec2 c = at + Vec2(size * 0.5f, size * 0.55f);
              const float ring = std::abs(glm::length(p - c) - size * 0.22f) - size * 0.05f;
              return p.y < c.y ? std::max(ring, std::abs(p.x - c.x) - size * 0.27f) : ring;
          });
    // Translucent black darkens the body into a keyhole, so it has to come after the body.
    Circle(at + Vec2(size * 0.5f, size * 0.32f), size * 0.07f, Vec4(0, 0, 0, 0.6f));
}

void Raster::PlayIcon(Vec2 at, float size, Vec4 color)
{
    Polygon({at + Vec2(0.25f, 0.15f) * size, at + Vec2(0.85f, 0.5f) * size, at + Vec2(0.25f, 0.85f) * size}, color);
}

void Raster::CheckIcon(Vec2 at, float size, Vec4 color)
{
    Line(at + Vec2(0.15f, 0.5f) * size, at + Vec2(0.4f, 0.22f) * size, size * 0.14f, color);
    // Shares its start with the first stroke's end, where the round ends close the joint.
    Line(at + Vec2(0.4f, 0.22f) * size, at + Vec2(0.85f, 0.8f) * size, size * 0.14f, color);
}

void Raster::CrossIcon(Vec2 at, float size, Vec4 color)
{
    Line(at + Vec2(0.2f) * size, at + Vec2(0.8f) * size, size * 0.14f, color);
    Line(at + Vec2(0.2f, 0.8f) * size, at + Vec2(0.8f, 0.2f) * size, size * 0.14f, color);
}

void Raster::SpeakerIcon(Vec2 at, float size, Vec4 color)
{
    Polygon({at + Vec2(0.1f, 0.38f) * size, at + Vec2(0.28f, 0.38f) * size, at + Vec2(0.5f, 0.18f) * size,
             at + Vec2(0.5f, 0.82f) * size, at + Vec2(0.28f, 0.62f) * size, at + Vec2(0.1f, 0.62f) * size},
            color);
    const Vec2 c = at + Vec2(0.5f, 0.5f) * size;
    for (float r : {0.18f, 0.32f})
    {
        Shade(at, at + Vec2(size), color,
              [&](Vec2 p)
              {
                  const float ring = std::abs(glm::length(p - c) - r * size) - size * 0.035f;
                  const Vec2 d = p - c;
                  // Keeps the arc only in a wedge opening to the right; elsewhere the distance is
                  // at least `size`, far past the edge ramp. At size 100 and r 0.18, 18 pixels
                  // right of `c` gives -3.5 and is painted, 18 left gives 100 and is not.
                  return d.x > std::abs(d.y) * 0.8f ? ring : std::max(ring, size);
              });
    }
}

void Raster::VibrationIcon(Vec2 at, float size, Vec4 color)
{
    RoundedRect(at + Vec2(0.32f, 0.12f) * size, at + Vec2(0.68f, 0.88f) * size, size * 0.07f, color);
    RoundedRect(at + Vec2(0.37f, 0.22f) * size, at + Vec2(0.63f, 0.76f) * size, size * 0.03f, Vec4(0, 0, 0, 0.5f));
    for (float side : {-1.0f, 1.0f})
    {
        // Mirrors the mark about the middle: x is 0.2 or 0.8, and the bend at 0.14 or 0.86 points
        // away from the body.
        const float x = 0.5f + side * 0.3f;
        Line(at + Vec2(x, 0.35f) * size, at + Vec2(x + side * 0.06f, 0.5f) * size, size * 0.05f, color);
        Line(at + Vec2(x + side * 0.06f, 0.5f) * size, at + Vec2(x, 0.65f) * size, size * 0.05f, color);
    }
}

bool Raster::SavePng(const std::filesystem::path& file) const
{
    // PNG rows run top to bottom; ours bottom to top.
    stbi_flip_vertically_on_write(1);
    const int ok = stbi_write_png(file.string().c_str(), width, height, 4, pixels.data(), width * 4);
    // The flip flag is global to the library, so it is put back for other code that writes
    // pictures.
    stbi_flip_vertically_on_write(0);
    if (!ok)
    {
        Log::Error("Cannot write the picture " + file.string());
    }
    return ok != 0;
}

Result<Raster> Raster::Decode(const std::uint8_t* data, std::size_t size)
{
    int w = 0;
    int h = 0;
    int channels = 0;
    stbi_set_flip_vertically_on_load(1);
    // Asks for four channels whatever the data holds, which the size of the copy below relies on;
    // `channels` only receives the source's own count. `size` must fit in an int.
    stbi_uc* decoded = stbi_load_from_memory(data, int(size), &w, &h, &channels, 4);
    stbi_set_flip_vertically_on_load(0);
    if (!decoded)
    {
        return Result<Raster>::Failure(std::string("not a readable picture: ") + stbi_failure_reason());
    }
    Raster raster;
    raster.width = w;
    raster.height = h;
    // Copied into the raster's own vector, since the decoder's buffer must go back through
    // stbi_image_free.
    raster.pixels.assign(decoded, decoded + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(decoded);
    return Result<Raster>::Success(std::move(raster));
}

Result<Raster> Raster::LoadPng(const std::filesystem::path& file)
{
    FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in)
    {
        return Result<Raster>::Failure(file.string() + ": cannot be read");
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[65536];
    // Ends when nothing more is read, and leaves it to Decode to judge whether the bytes form a
    // picture.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(in);
    auto decoded = Decode(bytes.data(), bytes.size());
    if (!decoded)
    {
        // Decode sees only bytes, so the file name is added to its message here.
        return Result<Raster>::Failure(file.string() + ": " + decoded.Error());
    }
    return decoded;
}

} // namespace engine
