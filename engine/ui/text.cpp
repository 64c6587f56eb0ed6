/*
 * Keeps a text's layout between frames and draws it as one atlas quad per glyph. Draw and Layout
 * both go through LayoutFor, which lays out again when the font, text, settings or rectangle
 * differ from the last ones used. The layout is in the widget's own frame, so moving or scaling
 * the widget alone reuses it.
 */
#include "engine/ui/text.h"

#include "engine/core/node.h"
#include "engine/render/overlay_draw_list.h"

namespace engine
{

Text::Text() : font(Font::Default())
{
}

void Text::SetText(std::string_view value)
{
    text.assign(value);
}

void Text::SetFont(FontPtr value)
{
    font = std::move(value);
}

void Text::SetAutoSize(bool enabled, float minSize, float maxSize)
{
    settings.autoSize = enabled;
    settings.minSize = minSize;
    settings.maxSize = maxSize;
}

const TextLayoutResult& Text::LayoutFor(const Rect2D& rect)
{
    if (!font)
    {
        layout = {};
        return layout;
    }
    // Comparing the inputs here lets SetText, SetFont and SetAutoSize simply store their values.
    const bool same = !dirty && laidOutFont == font.get() && laidOutText == text && laidOutSettings == settings &&
                      laidOutRect.min == rect.min && laidOutRect.size == rect.size;
    if (!same)
    {
        TextLayout::Layout(*font, text, rect, settings, layout);
        laidOutFont = font.get();
        laidOutText = text;
        laidOutSettings = settings;
        laidOutRect = rect;
        dirty = false;
    }
    return layout;
}

// The reference is to the one stored layout, which a later call with other inputs overwrites.
const TextLayoutResult& Text::Layout()
{
    const RectTransform* rect = GetNode()->GetComponent<RectTransform>();
    return LayoutFor(rect ? rect->Rect() : Rect2D{});
}

void Text::Draw(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect)
{
    const TextLayoutResult& laidOut = LayoutFor(rect);
    if (!font || laidOut.glyphs.empty())
    {
        return;
    }
    const Vec4 c = DrawColor();
    auto at = [&](Vec2 p) { return Vec2(toScreen * Vec3(p, 1.0f)); };
    for (const TextLayoutResult::PlacedGlyph& g : laidOut.glyphs)
    {
        const OverlayVertex quad[4] = {
            {at(g.min), g.uvMin, c},
            {at(Vec2(g.max.x, g.min.y)), Vec2(g.uvMax.x, g.uvMin.y), c},
            {at(g.max), g.uvMax, c},
            {at(Vec2(g.min.x, g.max.y)), Vec2(g.uvMin.x, g.uvMax.y), c},
        };
        list.AddQuad(font->Atlas(), true, quad);
    }
}

} // namespace engine
