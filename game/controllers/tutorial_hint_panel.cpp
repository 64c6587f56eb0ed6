/*
 * Paints a hint's text into a picture on the CPU and shows that picture on a quad under a given
 * node. The paint goes on in layers: a gold card with its pointer, a smaller dark card on top,
 * then the glyphs sampled from the font's distance field. Build hands the painting to the texture
 * as a callback, while all panels share one quad mesh.
 */
#include "game/controllers/tutorial_hint_panel.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/core/node.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/font.h"
#include "engine/ui/text_layout.h"

namespace game
{

namespace
{

// 512 x 192 has the same 8:3 ratio as the 1.6 x 0.6 quad, 320 pixels to a unit. Changing one
// without the other stretches the text.
constexpr int PictureWidth = 512;
constexpr int PictureHeight = 192;
/// The card sits above the pointer's height.
constexpr float PointerHeight = 30.0f;
constexpr float Margin = 4.0f;
const engine::Vec4 CardColor(0.07f, 0.1f, 0.18f, 0.88f);
const engine::Vec4 EdgeColor(1.0f, 0.82f, 0.25f, 1.0f);
const engine::Vec4 TextColor(1.0f, 1.0f, 1.0f, 1.0f);

/// The distance-field value (0..1, 0.5 on the outline) of the atlas at a texture coordinate, bilinear.
float FieldAt(const engine::Raster& atlas, engine::Vec2 uv)
{
    // Texel centres lie at half coordinates, hence the shift: u = 0.5 in an atlas 256 wide gives x
    // = 127.5, an equal mix of columns 127 and 128.
    const float x = uv.x * float(atlas.Width()) - 0.5f;
    const float y = uv.y * float(atlas.Height()) - 0.5f;
    // Rounding down, where a cast would round towards zero, keeps fx and fy in 0..1 below zero
    // too: x = -0.5 gives x0 = -1 and fx = 0.5.
    const int x0 = int(std::floor(x));
    const int y0 = int(std::floor(y));
    const float fx = x - float(x0);
    const float fy = y - float(y0);
    const float a = glm::mix(atlas.At(x0, y0).a, atlas.At(x0 + 1, y0).a, fx);
    const float b = glm::mix(atlas.At(x0, y0 + 1).a, atlas.At(x0 + 1, y0 + 1).a, fx);
    return glm::mix(a, b, fy);
}

/// Draws the laid-out glyphs over the picture, anti-aliased from the font's distance field.
void DrawGlyphs(engine::Raster& picture, const engine::Raster& atlas, const engine::TextLayoutResult& layout)
{
    // Half the field's change across one picture pixel at this size: the width of the soft edge.
    const float edge = std::clamp(1.2f / std::max(layout.fontSize, 1.0f), 0.01f, 0.25f);
    for (const engine::TextLayoutResult::PlacedGlyph& glyph : layout.glyphs)
    {
        const engine::Vec2 span = glyph.max - glyph.min;
        // A glyph without area has nothing to draw, and the division by span below would fail on
        // it.
        if (span.x <= 0.0f || span.y <= 0.0f)
        {
            continue;
        }
        // Every pixel the glyph touches is visited, clipped to the picture: a glyph from 10.3 to
        // 20.6 covers columns 10 to 20.
        for (int y = std::max(0, int(glyph.min.y)); y < std::min(picture.Height(), int(std::ceil(glyph.max.y))); ++y)
        {
            for (int x = std::max(0, int(glyph.min.x)); x < std::min(picture.Width(), int(std::ceil(glyph.max.x))); ++x)
            {
                const engine::Vec2 t = (engine::Vec2(float(x) + 0.5f, float(y) + 0.5f) - glyph.min) / span;
                const float field = FieldAt(atlas, glm::mix(glyph.uvMin, glyph.uvMax, t));
                // At font size 64 the edge is 0.01875, so a pixel is empty up to a field of
                // 0.48125 and fully covered from 0.51875.
                const float coverage = glm::smoothstep(0.5f - edge, 0.5f + edge, field);
                if (coverage <= 0.0f)
                {
                    continue;
                }
                const engine::Vec4 under = picture.At(x, y);
                const engine::Vec3 rgb = glm::mix(engine::Vec3(under), engine::Vec3(TextColor), coverage);
                // The larger alpha wins, so a half-covered glyph pixel over the opaque card stays
                // opaque and only its colour is mixed.
                picture.Set(x, y, engine::Vec4(rgb, std::max(under.a, coverage)));
            }
        }
    }
}

/// A quad facing +Z (towards whoever the node looks at), texture upright as seen from there.
engine::MeshPtr CardQuad()
{
    static const engine::MeshPtr quad = []
    {
        const engine::Vec2 h = TutorialHintPanel::Size * 0.5f;
        const engine::Vec3 n(0.0f, 0.0f, 1.0f);
        // Seen from +Z looking back along -Z, the viewer's right is the node's -X.
        std::vector<engine::MeshVertex> v{{{h.x, -h.y, 0.0f}, n, {0.0f, 0.0f}},
                                          {{-h.x, -h.y, 0.0f}, n, {1.0f, 0.0f}},
                                          {{-h.x, h.y, 0.0f}, n, {1.0f, 1.0f}},
                                          {{h.x, h.y, 0.0f}, n, {0.0f, 1.0f}}};
        return std::make_shared<engine::Mesh>(std::move(v), std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    }();
    return quad;
}

} // namespace

engine::Raster TutorialHintPanel::Paint(const std::string& text)
{
    // Fully transparent, yet in the card's colour, so that texture filtering at the border does
    // not mix in black.
    engine::Raster picture(PictureWidth, PictureHeight, engine::Vec4(CardColor.r, CardColor.g, CardColor.b, 0.0f));
    const engine::Vec2 cardMin(Margin, PointerHeight);
    const engine::Vec2 cardMax(float(PictureWidth) - Margin, float(PictureHeight) - Margin);
    const float centre = float(PictureWidth) * 0.5f;
    // The dark card drawn later is inset by 6 pixels on each side, which leaves this one showing
    // as a gold rim. Its corner radius is smaller by the same 6, so the rim keeps its width around
    // the corners.
    picture.RoundedRect(cardMin, cardMax, 36.0f, EdgeColor);
    // The pointer's base reaches 2 pixels into the gold rim, so no gap shows between them.
    picture.Polygon({{centre - 26.0f, PointerHeight + 2.0f}, {centre + 26.0f, PointerHeight + 2.0f}, {centre, 2.0f}},
                    EdgeColor);
    picture.RoundedRect(cardMin + 6.0f, cardMax - 6.0f, 30.0f,
                        engine::Vec4(CardColor.r, CardColor.g, CardColor.b, 1.0f));

    const engine::FontPtr font = engine::Font::Default();
    if (!font || !font->Atlas())
    {
        return picture; // the missing font is in the log: an empty card still points at the target
    }
    engine::TextSettings settings;
    settings.autoSize = true;
    settings.minSize = 20.0f;
    settings.maxSize = 64.0f;
    // Position and size, not two corners: the card is 504 x 158, which leaves the text 448 x 126
    // starting at (32, 46).
    const engine::Rect2D box{cardMin + engine::Vec2(28.0f, 16.0f), cardMax - cardMin - engine::Vec2(56.0f, 32.0f)};
    engine::TextLayoutResult layout;
    engine::TextLayout::Layout(*font, text, box, settings, layout);
    DrawGlyphs(picture, font->Atlas()->Image(), layout);
    return picture;
}

engine::Node* TutorialHintPanel::Build(engine::Node& parent, const std::string& text, engine::Vec3 localPosition)
{
    engine::Node* node = engine::Node::Create("Tutorial Hint", &parent);
    node->SetLocalPosition(localPosition);
    node->AddComponent<TutorialHintPanel>(text);
    // The callback captures its own copy of the text, so it does not depend on how long the
    // caller's string lives.
    engine::MaterialPtr material =
        engine::Material::Create(engine::Vec4(1.0f), engine::Texture::Painted(PictureWidth, PictureHeight,
                                                                            [text] { return Paint(text); }));
    material->SetUnlit(true);
    material->SetDoubleSided(true);
    material->SetBlend(engine::Material::Blend::Transparent);
    material->SetName("Tutorial Hint");
    node->AddComponent<engine::MeshRenderer>(CardQuad(), std::move(material));
    return node;
}

} // namespace game
