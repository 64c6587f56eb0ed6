#pragma once

#include <string_view>

#include "engine/core/pool_allocator.h"

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine
{

/// A text label in the widget's rectangle: UTF-8 text in a font (DejaVu Sans Bold by default), a
/// size in canvas units, an alignment, wrapping and automatic sizing to fit the rectangle. Laid out
/// again only when the text, the settings or the rectangle's size change.
class Text : public Graphic
{
public:
    Text();

    /// The text is kept in pooled memory: a screen built again reuses the texts of the one before.
    std::string_view GetText() const { return text; }
    void SetText(std::string_view value);
    const FontPtr& GetFont() const { return font; }
    void SetFont(FontPtr value);
    const TextSettings& Settings() const { return settings; }
    void SetSettings(const TextSettings& value) { settings = value; }
    void SetFontSize(float size) { settings.fontSize = size; }
    void SetAlignment(TextAlignment value) { settings.alignment = value; }
    /// Automatic sizing between minSize and maxSize.
    void SetAutoSize(bool enabled, float minSize, float maxSize);

    /// The layout for the widget's current rectangle (the size chosen, the lines, the glyphs).
    const TextLayoutResult& Layout();

    void Draw(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect) override;

private:
    const TextLayoutResult& LayoutFor(const Rect2D& rect);

    PooledString text;
    FontPtr font;
    TextSettings settings;
    TextLayoutResult layout;
    bool dirty = true;
    PooledString laidOutText;
    TextSettings laidOutSettings;
    Rect2D laidOutRect;
    const Font* laidOutFont = nullptr;
};

} // namespace engine
