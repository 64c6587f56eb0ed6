#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine
{

/// A rectangle in a widget's own frame: its corner of least x and y, and its size.
struct Rect2D
{
    Vec2 min{0.0f};
    Vec2 size{0.0f};

    Vec2 Max() const { return min + size; }
    Vec2 Centre() const { return min + size * 0.5f; }
    float Width() const { return size.x; }
    float Height() const { return size.y; }
    bool Contains(Vec2 p) const
    {
        return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
    }
};

class Canvas;

/// The placement of a widget inside its parent's rectangle, in canvas units (y up): two anchors
/// (fractions of the parent's rectangle, equal for a fixed-size widget, apart to stretch with the
/// parent), a pivot (fraction of its own rectangle that it is placed, scaled and rotated about),
/// the pivot's offset from the anchors (anchored position) and the size added to the anchors' span
/// (size delta). Scale and rotation are the node's local scale (x, y) and its local rotation about Z,
/// so node tweens act on widgets too. A widget's rectangle is laid out afresh whenever it is asked
/// for; nothing is cached.
class RectTransform : public Component
{
public:
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 value) { anchorMin = value; }
    void SetAnchorMax(Vec2 value) { anchorMax = value; }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value) { pivot = value; }
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value) { anchoredPosition = value; }
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value) { sizeDelta = value; }

    /// Size in canvas units: the anchors' span over the parent plus the size delta.
    Vec2 Size() const;
    /// Sets the size delta so that Size() becomes `size` under the current anchors.
    void SetSize(Vec2 size);
    /// The rectangle in the widget's own frame (the pivot at the origin), before scale and rotation.
    Rect2D Rect() const;
    /// The same for a given parent rectangle (what a walk down the tree already knows).
    Rect2D RectIn(const Rect2D& parentRect) const;

    /// Fills the parent's rectangle (anchors 0..1, no offsets).
    void Stretch();

    /// The canvas above this widget, or null when it has none.
    Canvas* GetCanvas() const;
    /// The rectangle of the parent widget (the canvas's full area at the top), in the parent's frame.
    Rect2D ParentRect() const;
    /// From this widget's frame to the parent's frame.
    glm::mat3 LocalToParent(const Rect2D& parentRect) const;
    /// From this widget's frame to screen pixels (origin at the bottom left).
    glm::mat3 LocalToScreen() const;
    /// The four corners of the rectangle in screen pixels: bottom left, bottom right, top right, top left.
    void ScreenCorners(Vec2 (&corners)[4]) const;
    /// Whether a screen pixel lies inside the (scaled, rotated) rectangle.
    bool ContainsScreenPoint(Vec2 screenPoint) const;

private:
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 anchoredPosition{0.0f};
    Vec2 sizeDelta{100.0f};
};

} // namespace engine
