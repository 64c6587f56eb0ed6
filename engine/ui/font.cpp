/*
 * Loads a TrueType font into metrics, kerning and a distance-field atlas. Load measures and places
 * the glyphs at once, but leaves the costly drawing to a function it hands to the texture, which
 * tries a cache file first and bakes only if that does not fit. PlaceGlyphs fixes each glyph's
 * box, and SetQuads, BakeAtlas and AtlasImage must agree with it and with each other on row order.
 * Metrics are stored for size 1, so callers scale them by the text size.
 */
#include "engine/ui/font.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <span>
#include <string>

#include <stb_truetype.h>

#include "engine/core/cache_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace engine
{

namespace
{

constexpr float BakeSize = 48.0f;
constexpr int Padding = 6;
constexpr unsigned char OnEdge = 128;
// The value falls by 128 / 6, about 21.3, per pixel, so it goes from 128 on the outline to 0 at
// the edge of the padding.
constexpr float DistanceScale = float(OnEdge) / float(Padding);
constexpr int AtlasWidth = 1024;
// Exclusive: 126 is the last ASCII character with a glyph.
constexpr char32_t AsciiEnd = 127;

// A file that cannot be opened gives the same empty result as an empty one; Load reports both as a
// failure.
std::vector<unsigned char> ReadFile(const std::filesystem::path& file)
{
    std::vector<unsigned char> bytes;
    FILE* in = std::fopen(file.string().c_str(), "rb");
    if (!in)
    {
        return bytes;
    }
    unsigned char buffer[65536];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;)
    {
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    std::fclose(in);
    return bytes;
}

/// A glyph's distance-field box in the atlas: its size and offset from the pen, and where it is placed.
struct Placed
{
    // Boxes are in pixels at BakeSize with y pointing down, so yoff is negative for a glyph that
    // rises above the baseline.
    char32_t codePoint;
    int width;
    int height;
    int xoff;
    int yoff;
    int x;
    int y;
};

// Eight characters without a terminating zero, so it is compared and copied by length, not as a
// string.
constexpr char CacheMagic[8] = {'T', 'F', 'S', 'D', 'F', 'A', 'T', '1'};

// Written to disk as raw bytes. The fields take 8 + 8 + 4 + 4 = 24 bytes with no gaps; a change of
// layout makes existing cache files unreadable.
struct CacheHeader
{
    char magic[8];
    std::uint64_t key;
    std::int32_t width;
    std::int32_t height;
};

/// Set by SetAtlasCacheDirectory; empty: the content folder's Fonts.
std::filesystem::path& CacheDirectory()
{
    // Local to the function, so it is constructed on first use, even if that is during the
    // start-up of another static.
    static std::filesystem::path dir;
    return dir;
}

/// The atlas's distance values (one byte a pixel, rows top to bottom) from the cache file, when it holds this
/// very bake; empty otherwise.
std::vector<unsigned char> ReadCachedAtlas(const std::filesystem::path& file, std::uint64_t key, int width,
                                           int height)
{
    // Sized beforehand, because the read needs to know how many bytes to expect.
    std::vector<unsigned char> values(std::size_t(width) * std::size_t(height));
    CacheHeader header{};
    if (!CacheFile::Read(file, std::as_writable_bytes(std::span(&header, 1)), std::as_writable_bytes(std::span(values))) ||
        std::memcmp(header.magic, CacheMagic, 8) != 0 || header.key != key || header.width != width ||
        header.height != height)
    {
        // Empty is the signal to bake. A valid atlas cannot be empty, since its height is at least
        // 1.
        values.clear(); // missing, cut short, too long, or another bake: not ours
    }
    return values;
}

/// A cache that cannot be written is only slower next time.
void WriteCachedAtlas(const std::filesystem::path& file, std::uint64_t key, int width, int height,
                      const std::vector<unsigned char>& values)
{
    CacheHeader header{};
    std::memcpy(header.magic, CacheMagic, 8);
    header.key = key;
    header.width = width;
    header.height = height;
    CacheFile::Write(file, std::as_bytes(std::span(&header, 1)), std::as_bytes(std::span(values)));
}

/// The atlas texture's picture: white, the distance values in alpha, rows bottom to top as GL stores them.
Raster AtlasImage(const std::vector<unsigned char>& values, int height)
{
    Raster image(AtlasWidth, height, Vec4(1, 1, 1, 0));
    std::vector<std::uint8_t>& pixels = image.Pixels();
    for (int row = 0; row < height; ++row)
    {
        // Flips the rows: at height 256, row 0 goes to row 255. SetQuads flips its texture
        // coordinates to match.
        const std::size_t target = std::size_t(height - 1 - row) * AtlasWidth;
        for (int column = 0; column < AtlasWidth; ++column)
        {
            // Four bytes a pixel, the fourth being alpha; the colour stays white.
            pixels[(target + std::size_t(column)) * 4 + 3] = values[std::size_t(row) * AtlasWidth + std::size_t(column)];
        }
    }
    return image;
}

/// The distance values of every placed glyph, rows top to bottom.
std::vector<unsigned char> BakeAtlas(const std::vector<unsigned char>& bytes, const std::vector<Placed>& placed,
                                     int height)
{
    // Zero means far outside any glyph, so gaps and glyphs that fail to draw stay invisible.
    std::vector<unsigned char> values(std::size_t(AtlasWidth) * std::size_t(height), 0);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
    {
        return values;
    }
    // Has to be the scale PlaceGlyphs measured with, or the fields would not fit their boxes.
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
    for (const Placed& p : placed)
    {
        int width = 0;
        int rows = 0;
        int xoff = 0;
        int yoff = 0;
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, int(p.codePoint), Padding, OnEdge, DistanceScale,
                                                   &width, &rows, &xoff, &yoff);
        if (!sdf)
        {
            continue;
        }
        // Clipped to the reserved box, so a larger field cannot write over its neighbours or past
        // the end of the atlas.
        for (int row = 0; row < std::min(rows, p.height); ++row)
        {
            // The source steps by the field's own width, even when fewer bytes are copied.
            std::memcpy(&values[std::size_t(p.y + row) * AtlasWidth + std::size_t(p.x)], &sdf[row * width],
                        std::size_t(std::min(width, p.width)));
        }
        stbtt_FreeSDF(sdf, nullptr);
    }
    return values;
}

/// Every glyph's advance into `glyphs`, and the place in the atlas of each glyph with pixels, from its box (a
/// distance field is its glyph's box grown by the padding). Shelf packing, rows top to bottom; returns the atlas
/// height (a power of two).
int PlaceGlyphs(const stbtt_fontinfo& info, float scale, float unit, std::array<Font::Glyph, Font::GlyphCount>& glyphs,
                std::vector<Placed>& placed)
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (char32_t c = Font::FirstAscii; c <= Font::LastLatin; ++c)
    {
        if (c >= AsciiEnd && c < 160)
        {
            continue; // control characters
        }
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, int(c), &advance, &bearing);
        // Set before the box is tested, so a space still moves the pen.
        glyphs[c - Font::FirstAscii].advance = float(advance) * unit;
        int x0 = 0;
        int y0 = 0;
        int x1 = 0;
        int y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&info, int(c), scale, scale, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
        if (x0 == x1 || y0 == y1)
        {
            continue; // nothing to draw (a space)
        }
        // A glyph of 30x40 pixels takes 42x52 with the padding on both sides, and its offset moves
        // out by the same 6 pixels.
        Placed p{c, x1 - x0 + 2 * Padding, y1 - y0 + 2 * Padding, x0 - Padding, y0 - Padding, 0, 0};
        // The shelf is full: start the next one below the tallest glyph so far, with one spare
        // pixel so that filtering does not pick up a neighbour.
        if (x + p.width > AtlasWidth)
        {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        p.x = x;
        p.y = y;
        x += p.width + 1;
        rowHeight = std::max(rowHeight, p.height);
        placed.push_back(p);
    }
    // Starts at 1, so a font with nothing to draw still gets a valid texture. A used height of 300
    // gives 512.
    int atlasHeight = 1;
    while (atlasHeight < y + rowHeight)
    {
        atlasHeight *= 2;
    }
    return atlasHeight;
}

/// Each placed glyph's quad and texture coordinates.
void SetQuads(const std::vector<Placed>& placed, int atlasHeight, std::array<Font::Glyph, Font::GlyphCount>& glyphs)
{
    for (const Placed& p : placed)
    {
        Font::Glyph& g = glyphs[p.codePoint - Font::FirstAscii];
        g.visible = p.width > 0 && p.height > 0;
        // Turns y upwards from the baseline: yoff -40 and height 52 give a bottom of -12 / 48 =
        // -0.25 and a top of 40 / 48, about 0.83.
        g.min = Vec2(float(p.xoff), -float(p.yoff + p.height)) / BakeSize;
        g.max = Vec2(float(p.xoff + p.width), -float(p.yoff)) / BakeSize;
        // Measured from the bottom, as the image is stored: in an atlas 256 high, a glyph of
        // height 52 on the first shelf spans 204 / 256 to 1.
        g.uvMin = Vec2(float(p.x) / AtlasWidth, float(atlasHeight - p.y - p.height) / float(atlasHeight));
        g.uvMax = Vec2(float(p.x + p.width) / AtlasWidth, float(atlasHeight - p.y) / float(atlasHeight));
    }
}

/// The kerning of every pair of ASCII glyphs, first glyph major, in pixels at size 1.
std::vector<float> AsciiKerning(const stbtt_fontinfo& info, float unit)
{
    const std::size_t ascii = AsciiEnd - Font::FirstAscii;
    std::vector<float> kerning(ascii * ascii);
    for (char32_t a = Font::FirstAscii; a < AsciiEnd; ++a)
    {
        for (char32_t b = Font::FirstAscii; b < AsciiEnd; ++b)
        {
            // One row for each left glyph; Font::Kerning computes the same index.
            kerning[(a - Font::FirstAscii) * ascii + (b - Font::FirstAscii)] =
                float(stbtt_GetCodepointKernAdvance(&info, int(a), int(b))) * unit;
        }
    }
    return kerning;
}

} // namespace

void Font::SetAtlasCacheDirectory(std::filesystem::path dir)
{
    // Load works out the cache path, so this affects only fonts loaded afterwards.
    CacheDirectory() = std::move(dir);
}

Result<FontPtr> Font::Load(const std::filesystem::path& file)
{
    // Shared, because the function given to the texture needs the file's bytes after Load has
    // returned.
    auto bytes = std::make_shared<const std::vector<unsigned char>>(ReadFile(file));
    stbtt_fontinfo info;
    if (bytes->empty() || !stbtt_InitFont(&info, bytes->data(), stbtt_GetFontOffsetForIndex(bytes->data(), 0)))
    {
        return Result<FontPtr>::Failure(file.string() + ": not a readable TrueType font");
    }
    auto font = std::make_shared<Font>();
    const float scale = stbtt_ScaleForPixelHeight(&info, BakeSize);
    int ascent = 0;
    int descent = 0;
    int gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    const float unit = scale / BakeSize; // font units to pixels at size 1
    font->ascent = float(ascent) * unit;
    font->descent = float(descent) * unit;
    // The descent is negative below the baseline, so subtracting it adds to the height: 1900 -
    // (-500) + 0 = 2400 font units.
    font->lineHeight = float(ascent - descent + gap) * unit;

    // Metrics and places now; the distance fields themselves are drawn when the atlas is first used.
    std::vector<Placed> placed;
    const int atlasHeight = PlaceGlyphs(info, scale, unit, font->glyphs, placed);
    SetQuads(placed, atlasHeight, font->glyphs);
    font->asciiKerning = AsciiKerning(info, unit);

    // Everything that shapes the atlas besides the font file. A change to the baking that alters
    // none of these numbers keeps the key, so it needs a new CacheMagic to keep old files from
    // being used.
    const int bake[] = {int(BakeSize), Padding, OnEdge, AtlasWidth, atlasHeight, int(placed.size())};
    const std::uint64_t key =
        CacheFile::Checksum(std::as_bytes(std::span(bake)), CacheFile::Checksum(std::as_bytes(std::span(*bytes))));
    const std::filesystem::path dir = CacheDirectory().empty() ? Resources::ContentRoot() / "Fonts" : CacheDirectory();
    // Named by the stem alone: fonts of the same name in different folders share one cache file,
    // and the key tells whose atlas it holds.
    const std::filesystem::path cache = dir / (file.stem().string() + ".atlas");
    // The function owns copies of all it uses and does not refer to the Font. `placed` is moved
    // into it and must not be read after this.
    font->atlas = Texture::Painted(AtlasWidth, atlasHeight,
                                   [bytes, placed = std::move(placed), atlasHeight, key, cache]
                                   {
                                       std::vector<unsigned char> values =
                                           ReadCachedAtlas(cache, key, AtlasWidth, atlasHeight);
                                       if (values.empty())
                                       {
                                           values = BakeAtlas(*bytes, placed, atlasHeight);
                                           WriteCachedAtlas(cache, key, AtlasWidth, atlasHeight, values);
                                       }
                                       return AtlasImage(values, atlasHeight);
                                   });
    return Result<FontPtr>::Success(std::move(font));
}

FontPtr Font::Default()
{
    // Runs once. A failure is remembered too: the error is logged a single time and every call
    // returns null, which callers must handle.
    static const FontPtr font = []() -> FontPtr
    {
        const std::filesystem::path file = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
        auto loaded = Load(file);
        if (!loaded)
        {
            Log::Error("No font for text: " + loaded.Error() + " (install fonts-dejavu-core)");
            return nullptr;
        }
        return loaded.Value();
    }();
    return font;
}

const Font::Glyph& Font::GlyphOf(char32_t codePoint) const
{
    if (codePoint >= FirstAscii && codePoint <= LastLatin)
    {
        const Glyph& g = glyphs[codePoint - FirstAscii];
        // Characters skipped by PlaceGlyphs, or without an advance in the font, fall through to
        // the question mark.
        if (g.advance > 0)
        {
            return g;
        }
    }
    return glyphs['?' - FirstAscii];
}

float Font::Kerning(char32_t left, char32_t right) const
{
    // The table covers ASCII pairs only, so a pair with an accented Latin letter gets no kerning.
    if (left < FirstAscii || left >= AsciiEnd || right < FirstAscii || right >= AsciiEnd)
    {
        return 0.0f;
    }
    const std::size_t ascii = AsciiEnd - FirstAscii;
    return asciiKerning[(left - FirstAscii) * ascii + (right - FirstAscii)];
}

} // namespace engine
