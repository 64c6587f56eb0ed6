/*
 * Works out a widget's rectangle and matrices from its anchors, pivot and node. Sizes depend on
 * the parent's rectangle, so Rect, Size and ParentRect call one another up the tree until a node
 * with a Canvas, or one whose parent has no RectTransform. LocalToScreen climbs the same way,
 * multiplying in one LocalToParent per level.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace engine
{

namespace
{

glm::mat3 Translation(Vec2 t)
{
    return glm::mat3(Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(t, 1));
}

} // namespace

void RectTransform::SetAnchors(Vec2 min, Vec2 max)
{
    anchorMin = min;
    anchorMax = max;
}

Canvas* RectTransform::GetCanvas() const
{
    return GetNode()->GetComponentInParent<Canvas>();
}

// When this is empty the anchors' span adds nothing, and Size() comes from the size delta alone
// unless the node has a Canvas.
Rect2D RectTransform::ParentRect() const
{
    const Node* node = GetNode();
    if (node->GetComponent<Canvas>())
    {
        return {};
    }
    const Node* parent = node->Parent();
    const RectTransform* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect)
    {
        return {};
    }
    return parentRect->Rect();
}

Vec2 RectTransform::Size() const
{
    if (const Canvas* canvas = GetNode()->GetComponent<Canvas>())
    {
        return canvas->Size();
    }
    return ParentRect().size * (anchorMax - anchorMin) + sizeDelta;
}

void RectTransform::SetSize(Vec2 size)
{
    sizeDelta = size - ParentRect().size * (anchorMax - anchorMin);
}

Rect2D RectTransform::Rect() const
{
    const Vec2 size = Size();
    // A 100 by 40 widget with its pivot at 0.5 gets min (-50, -20).
    return {-pivot * size, size};
}

// Unlike Rect(), this does not look for a Canvas on the node.
Rect2D RectTransform::RectIn(const Rect2D& parentRect) const
{
    const Vec2 size = parentRect.size * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot * size, size};
}

void RectTransform::Stretch()
{
    anchorMin = Vec2(0.0f);
    anchorMax = Vec2(1.0f);
    anchoredPosition = Vec2(0.0f);
    sizeDelta = Vec2(0.0f);
}

glm::mat3 RectTransform::LocalToParent(const Rect2D& parentRect) const
{
    // Anchors 0 and 1 with pivot 0.5 give 0.5: in a parent from -100 to 100 the pivot sits at 0,
    // plus the anchored position.
    const Vec2 anchorPoint = glm::mix(anchorMin, anchorMax, pivot);
    const Vec2 pivotInParent = parentRect.min + parentRect.size * anchorPoint + anchoredPosition;
    const Node* node = GetNode();
    const Vec3 xAxis = node->LocalRotation() * Vec3(1, 0, 0);
    const float angle = std::atan2(xAxis.y, xAxis.x);
    const Vec2 scale(node->LocalScale());
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Scale acts first, along the widget's own axes, then the rotation.
    const glm::mat3 rotateScale(Vec3(c * scale.x, s * scale.x, 0), Vec3(-s * scale.y, c * scale.y, 0), Vec3(0, 0, 1));
    return Translation(pivotInParent) * rotateScale;
}

glm::mat3 RectTransform::LocalToScreen() const
{
    const Node* node = GetNode();
    if (const Canvas* canvas = node->GetComponent<Canvas>())
    {
        // The canvas's frame has its pivot at the centre of the screen-sized rectangle.
        const Vec2 size = canvas->Size();
        // Rect() starts at -pivot * size, so this shift puts its least corner at the origin before
        // the canvas's matrix applies.
        return canvas->CanvasToScreen() * Translation(pivot * size);
    }
    const Node* parent = node->Parent();
    const RectTransform* parentTransform = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentTransform)
    {
        return LocalToParent({});
    }
    return parentTransform->LocalToScreen() * LocalToParent(parentTransform->Rect());
}

void RectTransform::ScreenCorners(Vec2 (&corners)[4]) const
{
    const glm::mat3 m = LocalToScreen();
    const Rect2D r = Rect();
    const Vec2 local[4] = {r.min, Vec2(r.Max().x, r.min.y), r.Max(), Vec2(r.min.x, r.Max().y)};
    for (int i = 0; i < 4; ++i)
    {
        corners[i] = Vec2(m * Vec3(local[i], 1.0f));
    }
}

bool RectTransform::ContainsScreenPoint(Vec2 screenPoint) const
{
    const glm::mat3 m = LocalToScreen();
    // A zero scale on either axis leaves no inverse to take.
    if (std::abs(glm::determinant(m)) < 1e-12f)
    {
        return false; // scaled to nothing
    }
    return Rect().Contains(Vec2(glm::inverse(m) * Vec3(screenPoint, 1.0f)));
}

} // namespace engine
