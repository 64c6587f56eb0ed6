#pragma once

#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/pool_allocator.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

enum class TextAlignment
{
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextSettings
{
    /// Canvas units from baseline to baseline is LineHeight × fontSize × lineSpacing.
    float fontSize = 40.0f;
    TextAlignment alignment = TextAlignment::MiddleCenter;
    /// Break lines at spaces to stay within the rectangle's width ('\n' always breaks).
    bool wrap = true;
    /// Pick the largest whole size in [minSize, maxSize] at which the text fits the rectangle
    /// (minSize when none does); fontSize is then ignored.
    bool autoSize = false;
    float minSize = 10.0f;
    float maxSize = 72.0f;
    float lineSpacing = 1.0f;

    friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

/// Where each glyph of a text goes inside a rectangle.
struct TextLayoutResult
{
    struct PlacedGlyph
    {
        Vec2 min;
        Vec2 max;
        Vec2 uvMin;
        Vec2 uvMax;
    };

    /// In pooled memory: the labels of a screen built again reuse the glyph lists of the one before.
    PooledVector<PlacedGlyph> glyphs;
    /// The size the text was laid out at (the chosen one under automatic sizing).
    float fontSize = 0;
    /// Width of the widest line and height of all lines.
    Vec2 extent{0.0f};
    int lineCount = 0;
    /// The text fits the rectangle at that size.
    bool fits = true;
};

/// Lays out UTF-8 text in a rectangle: lines broken at spaces when wrapping, aligned, and sized
/// automatically when asked. Code points the font lacks show as '?'.
class TextLayout
{
public:
    static void Layout(const Font& font, std::string_view text, const Rect2D& rect, const TextSettings& settings,
                       TextLayoutResult& out);
    /// Width and height the text takes at a size, wrapped to `maxWidth` (no wrapping when ≤ 0).
    static Vec2 Measure(const Font& font, std::string_view text, float fontSize, float lineSpacing, float maxWidth);
};

} // namespace engine
