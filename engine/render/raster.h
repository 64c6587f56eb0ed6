#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"

namespace engine
{

/// An RGBA8 picture in memory (straight alpha, rows bottom to top as GL stores them) with the
/// drawing the generated art needs: anti-aliased rounded rectangles, circles, rings, stars,
/// arrows, polygons, thick lines, and the game's pictograms (coin, lock, play, check, cross,
/// speaker, vibration). Shapes are drawn over what is there. Coordinates are in pixels, origin at
/// the bottom left, pixel centres at .5. Colours are 0..1.
class Raster
{
public:
    Raster() = default;
    Raster(int width, int height, Vec4 fill = Vec4(0.0f));

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    const std::vector<std::uint8_t>& Pixels() const { return pixels; }
    std::vector<std::uint8_t>& Pixels() { return pixels; }
    /// The colour at a pixel (0..1); (0,0,0,0) outside.
    Vec4 At(int x, int y) const;
    void Set(int x, int y, Vec4 color);

    void Fill(Vec4 color);
    /// Vertical gradient from `bottom` to `top`.
    void FillGradient(Vec4 bottom, Vec4 top);
    void RoundedRect(Vec2 min, Vec2 max, float radius, Vec4 color);
    void Circle(Vec2 centre, float radius, Vec4 color);
    void Ring(Vec2 centre, float radius, float thickness, Vec4 color);
    void Star(Vec2 centre, float outerRadius, float innerRadius, int points, Vec4 color);
    /// An arrow from `from` to `to` with a head of the given width.
    void Arrow(Vec2 from, Vec2 to, float shaftWidth, float headWidth, Vec4 color);
    void Line(Vec2 a, Vec2 b, float width, Vec4 color);
    /// A convex or concave polygon (even-odd), corners in order.
    void Polygon(const std::vector<Vec2>& corners, Vec4 color);

    // Pictograms, each filling the square of side `size` whose bottom-left corner is `at`.
    void Coin(Vec2 at, float size, Vec4 color);
    void Lock(Vec2 at, float size, Vec4 color);
    void PlayIcon(Vec2 at, float size, Vec4 color);
    void CheckIcon(Vec2 at, float size, Vec4 color);
    void CrossIcon(Vec2 at, float size, Vec4 color);
    void SpeakerIcon(Vec2 at, float size, Vec4 color);
    void VibrationIcon(Vec2 at, float size, Vec4 color);

    /// Writes a PNG; false (with an error in the log) when the file cannot be written.
    bool SavePng(const std::filesystem::path& file) const;
    static Result<Raster> LoadPng(const std::filesystem::path& file);
    /// Decodes PNG (or any format stb_image reads) bytes.
    static Result<Raster> Decode(const std::uint8_t* data, std::size_t size);

private:
    /// Covers every pixel of the box [min, max] with `color` × coverage(pixel centre), where
    /// coverage comes from a signed distance (negative inside) in pixels.
    template <typename Distance>
    void Shade(Vec2 min, Vec2 max, Vec4 color, Distance distance);
    void Blend(int x, int y, Vec4 color, float coverage);

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

} // namespace engine
