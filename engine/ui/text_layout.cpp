/*
 * Turns UTF-8 text into positioned glyph quads. Decode and BreakLines fill two per-thread scratch
 * lists, codePoints and lines, which Extent and the placing loop then read, so the order decode,
 * break, measure, place has to be kept. Line widths are worked out at font size 1 and scaled
 * afterwards, so trying another size needs new line breaks but no new decoding. Under automatic
 * sizing Layout runs a binary search over whole sizes before placing the glyphs.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine
{

namespace
{

/// One line: a range of code points and its width at font size 1.
struct Line
{
    // The range is half-open: end is the index of the newline or space that broke the line, or the
    // end of the text, so the breaking character belongs to no line.
    std::size_t begin;
    std::size_t end;
    float width;
};

void Decode(std::string_view text, std::vector<char32_t>& out)
{
    out.clear();
    for (std::size_t i = 0; i < text.size();)
    {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        // An invalid lead byte, or a sequence cut off by the end of the text, yields one '?' and
        // decoding resumes at the next byte.
        if (extra < 0 || i + std::size_t(extra) >= text.size() + (extra == 0 ? 1 : 0))
        {
            out.push_back(U'?');
            ++i;
            continue;
        }
        // The mask keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 extra bytes. Bytes
        // C3 A9 give 3, then 3 << 6 | 0x29 = 0xE9.
        char32_t cp = extra == 0 ? c : char32_t(c & (0x3F >> extra));
        for (int k = 1; k <= extra; ++k)
        {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + std::size_t(k)]) & 0x3F);
        }
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
}

float Advance(const Font& font, const std::vector<char32_t>& cps, std::size_t i)
{
    const float kern = i + 1 < cps.size() ? font.Kerning(cps[i], cps[i + 1]) : 0.0f;
    return font.GlyphOf(cps[i]).advance + kern;
}

/// Breaks into lines; widths are at font size 1, `maxWidth` too (≤ 0: no wrapping).
void BreakLines(const Font& font, const std::vector<char32_t>& cps, float maxWidth, std::vector<Line>& lines)
{
    lines.clear();
    std::size_t begin = 0;
    float width = 0;
    std::size_t lastSpace = std::string_view::npos;
    float widthAtSpace = 0;
    for (std::size_t i = 0; i < cps.size(); ++i)
    {
        if (cps[i] == U'\n')
        {
            lines.push_back({begin, i, width});
            begin = i + 1;
            width = 0;
            lastSpace = std::string_view::npos;
            continue;
        }
        const float advance = Advance(font, cps, i);
        if (cps[i] == U' ')
        {
            lastSpace = i;
            widthAtSpace = width;
        }
        else if (maxWidth > 0 && width + advance > maxWidth && lastSpace != std::string_view::npos && lastSpace > begin)
        {
            // The word that overflowed moves whole to the next line; without an earlier space it
            // stays and overhangs. With advances of 1, no kerning and a limit of 4, "aa bb"
            // overflows at the last b (4 + 1) and gives two lines of width 2.
            lines.push_back({begin, lastSpace, widthAtSpace});
            begin = lastSpace + 1;
            width = 0;
            for (std::size_t k = begin; k < i; ++k)
            {
                width += Advance(font, cps, k);
            }
            lastSpace = std::string_view::npos;
        }
        width += advance;
    }
    // The rest always forms a line, so empty text gives one line of width 0 and a trailing newline
    // adds an empty one.
    lines.push_back({begin, cps.size(), width});
}

thread_local std::vector<char32_t> codePoints;
thread_local std::vector<Line> lines;

Vec2 Extent(const Font& font, float size, float spacing)
{
    float widest = 0;
    for (const Line& l : lines)
    {
        widest = std::max(widest, l.width);
    }
    return Vec2(widest * size, float(lines.size()) * font.LineHeight() * size * spacing);
}

} // namespace

Vec2 TextLayout::Measure(const Font& font, std::string_view text, float fontSize, float lineSpacing, float maxWidth)
{
    Decode(text, codePoints);
    BreakLines(font, codePoints, maxWidth > 0 ? maxWidth / fontSize : 0.0f, lines);
    return Extent(font, fontSize, lineSpacing);
}

void TextLayout::Layout(const Font& font, std::string_view text, const Rect2D& rect, const TextSettings& s,
                        TextLayoutResult& out)
{
    out.glyphs.clear();
    Decode(text, codePoints);
    auto fitsAt = [&](float size)
    {
        BreakLines(font, codePoints, s.wrap ? rect.size.x / size : 0.0f, lines);
        const Vec2 extent = Extent(font, size, s.lineSpacing);
        return extent.x <= rect.size.x + 1e-3f && extent.y <= rect.size.y + 1e-3f;
    };
    float size = s.fontSize;
    if (s.autoSize)
    {
        // The largest whole size that fits: fitting is monotonic in the size.
        int low = int(std::ceil(s.minSize));
        int high = std::max(low, int(std::floor(s.maxSize)));
        int best = low;
        while (low <= high)
        {
            const int mid = (low + high) / 2;
            if (fitsAt(float(mid)))
            {
                best = mid;
                low = mid + 1;
            }
            else
            {
                high = mid - 1;
            }
        }
        size = float(best);
    }
    // Keeps zero out of the division by size in fitsAt.
    size = std::max(size, 1e-3f);
    // The search may have ended on a probe at another size, so lines are broken again at the
    // chosen one before anything is read from them.
    out.fits = fitsAt(size);
    out.fontSize = size;
    out.extent = Extent(font, size, s.lineSpacing);
    out.lineCount = int(lines.size());

    // Room for every code point at once: the list is not grown glyph by glyph.
    out.glyphs.reserve(codePoints.size());
    // Relies on the enumerators running row by row, three to a row: LowerCenter is 7, so column 7
    // % 3 = 1 and row 7 / 3 = 2.
    const int column = int(s.alignment) % 3;
    const int row = int(s.alignment) / 3;
    const float lineStep = font.LineHeight() * size * s.lineSpacing;
    const float blockTop = row == 0   ? rect.Max().y
                           : row == 1 ? rect.Centre().y + out.extent.y * 0.5f
                                      : rect.min.y + out.extent.y;
    // The line box is ascent over descent; its extra gap is split above and below.
    const float gap = (lineStep - (font.Ascent() - font.Descent()) * size) * 0.5f;
    float baseline = blockTop - gap - font.Ascent() * size;
    for (const Line& line : lines)
    {
        const float width = line.width * size;
        float pen = column == 0 ? rect.min.x : column == 1 ? rect.Centre().x - width * 0.5f : rect.Max().x - width;
        for (std::size_t i = line.begin; i < line.end; ++i)
        {
            const Font::Glyph& g = font.GlyphOf(codePoints[i]);
            // Invisible glyphs get no quad but still move the pen.
            if (g.visible)
            {
                out.glyphs.push_back(
                    {Vec2(pen, baseline) + g.min * size, Vec2(pen, baseline) + g.max * size, g.uvMin, g.uvMax});
            }
            pen += Advance(font, codePoints, i) * size;
        }
        baseline -= lineStep;
    }
}

} // namespace engine
