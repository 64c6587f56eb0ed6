#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

class OverlayDrawList;

/// Base of the widgets that draw (images, text) in their node's RectTransform. A raycast target
/// receives presses in hit testing (see UiTree::Raycast), whatever its colour's alpha.
class Graphic : public Component
{
public:
    /// Colour with alpha, 0..1; multiplies the sprite or glyphs.
    Vec4 Color() const { return color; }
    void SetColor(Vec4 value) { color = value; }
    /// Sets only the alpha.
    void SetAlpha(float alpha) { color.w = alpha; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// A second colour multiplied in when drawn; buttons use it for their pressed and disabled looks.
    Vec4 Tint() const { return tint; }
    void SetTint(Vec4 value) { tint = value; }
    Vec4 DrawColor() const { return color * tint; }

    /// Appends this graphic's triangles, given its rectangle and the matrix from its frame to pixels.
    virtual void Draw(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect) = 0;

    void Awake() override;

private:
    Vec4 color{1.0f};
    Vec4 tint{1.0f};
    bool raycastTarget = true;
};

} // namespace engine
