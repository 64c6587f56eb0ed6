#include "engine/ui/font.h"

#include <cstdio>

#include <stb_truetype.h>

#include "engine/core/log.h"

namespace engine
{

namespace
{

constexpr float BakeSize = 48.0f;
constexpr int Padding = 6;
constexpr unsigned char OnEdge = 128;
constexpr float DistanceScale = float(OnEdge) / float(Padding);
constexpr int AtlasWidth = 1024;
constexpr char32_t AsciiEnd = 127;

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

struct Baked
{
    char32_t codePoint;
    int width;
    int height;
    int xoff;
    int yoff;
    unsigned char* pixels;
};

/// Every glyph's advance into `glyphs` and its distance field, for the glyphs with pixels (freed with stbtt_FreeSDF).
std::vector<Baked> BakeGlyphs(const stbtt_fontinfo& info, float scale, float unit,
                              std::array<Font::Glyph, Font::GlyphCount>& glyphs)
{
    std::vector<Baked> baked;
    for (char32_t c = Font::FirstAscii; c <= Font::LastLatin; ++c)
    {
        if (c >= AsciiEnd && c < 160)
        {
            continue; // control characters
        }
        Font::Glyph& g = glyphs[c - Font::FirstAscii];
        int advance = 0;
        int bearing = 0;
        stbtt_GetCodepointHMetrics(&info, int(c), &advance, &bearing);
        g.advance = float(advance) * unit;
        Baked b{c, 0, 0, 0, 0, nullptr};
        b.pixels = stbtt_GetCodepointSDF(&info, scale, int(c), Padding, OnEdge, DistanceScale, &b.width, &b.height,
                                         &b.xoff, &b.yoff);
        if (b.pixels)
        {
            baked.push_back(b);
        }
    }
    return baked;
}

/// Shelf packing, rows top to bottom: where each baked glyph goes in the atlas; returns the atlas height (a power
/// of two).
int PackShelves(const std::vector<Baked>& baked, std::vector<Vec2>& placeAt)
{
    int x = 0;
    int y = 0;
    int rowHeight = 0;
    for (const Baked& b : baked)
    {
        if (x + b.width > AtlasWidth)
        {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        placeAt.push_back(Vec2(float(x), float(y)));
        x += b.width + 1;
        rowHeight = std::max(rowHeight, b.height);
    }
    int atlasHeight = 1;
    while (atlasHeight < y + rowHeight)
    {
        atlasHeight *= 2;
    }
    return atlasHeight;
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
            kerning[(a - Font::FirstAscii) * ascii + (b - Font::FirstAscii)] =
                float(stbtt_GetCodepointKernAdvance(&info, int(a), int(b))) * unit;
        }
    }
    return kerning;
}

} // namespace

Result<FontPtr> Font::Load(const std::filesystem::path& file)
{
    const std::vector<unsigned char> bytes = ReadFile(file);
    stbtt_fontinfo info;
    if (bytes.empty() || !stbtt_InitFont(&info, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)))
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
    font->lineHeight = float(ascent - descent + gap) * unit;

    const std::vector<Baked> baked = BakeGlyphs(info, scale, unit, font->glyphs);
    std::vector<Vec2> placeAt;
    const int atlasHeight = PackShelves(baked, placeAt);
    Raster image(AtlasWidth, atlasHeight, Vec4(1, 1, 1, 0));
    std::vector<std::uint8_t>& pixels = image.Pixels();
    for (std::size_t i = 0; i < baked.size(); ++i)
    {
        const Baked& b = baked[i];
        const int ax = int(placeAt[i].x);
        const int ay = int(placeAt[i].y);
        for (int row = 0; row < b.height; ++row)
        {
            const int target = atlasHeight - 1 - (ay + row); // raster rows run bottom to top
            for (int column = 0; column < b.width; ++column)
            {
                pixels[(std::size_t(target) * AtlasWidth + std::size_t(ax + column)) * 4 + 3] =
                    b.pixels[row * b.width + column];
            }
        }
        Glyph& g = font->glyphs[b.codePoint - FirstAscii];
        g.visible = b.width > 0 && b.height > 0;
        g.min = Vec2(float(b.xoff), -float(b.yoff + b.height)) / BakeSize;
        g.max = Vec2(float(b.xoff + b.width), -float(b.yoff)) / BakeSize;
        g.uvMin = Vec2(float(ax) / AtlasWidth, float(atlasHeight - ay - b.height) / float(atlasHeight));
        g.uvMax = Vec2(float(ax + b.width) / AtlasWidth, float(atlasHeight - ay) / float(atlasHeight));
        stbtt_FreeSDF(b.pixels, nullptr);
    }
    font->asciiKerning = AsciiKerning(info, unit);
    font->atlas = Texture::FromRaster(std::move(image));
    return Result<FontPtr>::Success(std::move(font));
}

FontPtr Font::Default()
{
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
        if (g.advance > 0)
        {
            return g;
        }
    }
    return glyphs['?' - FirstAscii];
}

float Font::Kerning(char32_t left, char32_t right) const
{
    if (left < FirstAscii || left >= AsciiEnd || right < FirstAscii || right >= AsciiEnd)
    {
        return 0.0f;
    }
    const std::size_t ascii = AsciiEnd - FirstAscii;
    return asciiKerning[(left - FirstAscii) * ascii + (right - FirstAscii)];
}

} // namespace engine
