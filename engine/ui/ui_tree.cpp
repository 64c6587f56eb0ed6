/*
 * Walks widget trees recursively, either to fill a draw list or to find what lies under a point.
 * Draw and Raycast both take their roots from Canvases, which returns them in drawing order, and
 * the walks pass each child a matrix and rectangle derived from its parent's. Both walks must
 * visit nodes in the same order, because Raycast takes the last match as the top-most widget.
 * Inside DrawNode, clips and soft masks nest around a node's own graphic and its children.
 */
#include "engine/ui/ui_tree.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/overlay_draw_list.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/soft_mask.h"

namespace engine
{

namespace
{

template <typename T>
T* Enabled(const Node* node)
{
    T* c = node->GetComponent<T>();
    return c && c->Enabled() ? c : nullptr;
}

// Maps a screen point into the shape's frame, then scales it so that the rectangle spans -1 to 1
// on both axes. In that frame, a rectangle centred at (10, 0) with half size (5, 5) sends the
// point (15, 0) to (1, 0).
glm::mat3 SoftMaskMatrix(const RectTransform& shape)
{
    const Rect2D r = shape.Rect();
    const Vec2 half = glm::max(r.size * 0.5f, Vec2(1e-4f));
    const Vec2 c = r.Centre();
    // Shape frame to the unit circle: (p − centre) / half.
    const glm::mat3 toUnit(Vec3(1.0f / half.x, 0, 0), Vec3(0, 1.0f / half.y, 0), Vec3(-c / half, 1));
    const glm::mat3 toScreen = shape.LocalToScreen();
    if (std::abs(glm::determinant(toScreen)) < 1e-12f)
    {
        return glm::mat3(Vec3(0.0f), Vec3(0.0f), Vec3(1e6f, 1e6f, 1)); // scaled to nothing: all outside
    }
    return toUnit * glm::inverse(toScreen);
}

void DrawNode(const Node* node, const glm::mat3& toScreen, const Rect2D& rect, OverlayDrawList& list)
{
    bool softMasked = false;
    if (const SoftMask* soft = Enabled<SoftMask>(node))
    {
        if (const RectTransform* shape = soft->Shape())
        {
            // The result is kept so that only a push that succeeded is popped after the children.
            softMasked = list.PushSoftMask({true, SoftMaskMatrix(*shape), soft->Feather(), soft->Inverted()});
            static bool reported = false; // drawn every frame: said once
            if (!softMasked && !std::exchange(reported, true))
            {
                Log::Error("Soft mask on " + node->Name() + " ignored: more than " +
                           std::to_string(OverlaySoftMasks::Capacity) + " soft masks nested");
            }
        }
    }
    const Mask* mask = Enabled<Mask>(node);
    if (mask)
    {
        const Vec2 max = rect.Max();
        const Vec2 corners[4] = {rect.min, Vec2(max.x, rect.min.y), max, Vec2(rect.min.x, max.y)};
        OverlayVertex quad[4];
        for (int i = 0; i < 4; ++i)
        {
            quad[i] = {Vec2(toScreen * Vec3(corners[i], 1.0f)), Vec2(0.5f), Vec4(1.0f)};
        }
        static constexpr std::uint32_t QuadIndices[6] = {0, 1, 2, 0, 2, 3};
        // Pushed before the node's own graphic, so the clip covers that graphic as well as the
        // children.
        list.PushClip(quad, QuadIndices);
    }
    // A mask that hides its graphic still clips the children.
    if (Graphic* graphic = Enabled<Graphic>(node); graphic && (!mask || mask->ShowGraphic()))
    {
        graphic->Draw(list, toScreen, rect);
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
    {
        const Node* child = node->Child(i);
        const RectTransform* rt = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (rt)
        {
            DrawNode(child, toScreen * rt->LocalToParent(rect), rt->RectIn(rect), list);
        }
    }
    if (mask)
    {
        list.PopClip();
    }
    if (softMasked)
    {
        list.PopSoftMask();
    }
}

// Each later match overwrites hit, so what remains is the last target in drawing order. Soft masks
// are not consulted.
void RaycastNode(const Node* node, const glm::mat3& toScreen, const Rect2D& rect, Vec2 point, Graphic*& hit)
{
    const float det = glm::determinant(toScreen);
    // A matrix that cannot be inverted, as from a zero scale, counts as not containing the point.
    const bool inside = std::abs(det) > 1e-12f && rect.Contains(Vec2(glm::inverse(toScreen) * Vec3(point, 1.0f)));
    Graphic* graphic = Enabled<Graphic>(node);
    if (graphic && graphic->RaycastTarget() && inside)
    {
        hit = graphic;
    }
    if (Enabled<Mask>(node) && !inside)
    {
        return; // the clipped children are not there at this point
    }
    for (std::size_t i = 0; i < node->ChildCount(); ++i)
    {
        const Node* child = node->Child(i);
        const RectTransform* rt = child->ActiveSelf() ? child->GetComponent<RectTransform>() : nullptr;
        if (rt)
        {
            RaycastNode(child, toScreen * rt->LocalToParent(rect), rt->RectIn(rect), point, hit);
        }
    }
}

} // namespace

const std::vector<Canvas*>& UiTree::Canvases(Scene& scene)
{
    static std::vector<Canvas*> canvases;
    canvases.clear();
    for (Canvas* canvas : scene.Components<Canvas>())
    {
        const Node* parent = canvas->GetNode()->Parent();
        if (canvas->Enabled() && !(parent && parent->GetComponentInParent<Canvas>()))
        {
            canvases.push_back(canvas);
        }
    }
    // Insertion sort: stable like std::stable_sort, without its scratch buffer, and a scene has a few canvases.
    for (std::size_t i = 1; i < canvases.size(); ++i)
    {
        Canvas* moving = canvases[i];
        std::size_t j = i;
        // The strict comparison stops at equal orders: 2, 1, 1 becomes 1, 1, 2 with the two ones
        // still in the order they were found.
        for (; j > 0 && moving->SortOrder() < canvases[j - 1]->SortOrder(); --j)
        {
            canvases[j] = canvases[j - 1];
        }
        canvases[j] = moving;
    }
    return canvases;
}

void UiTree::Draw(Scene& scene, OverlayDrawList& list)
{
    // The loop runs over the shared list, so nothing called while drawing may call Canvases.
    for (Canvas* canvas : Canvases(scene))
    {
        const RectTransform* rt = canvas->GetNode()->GetComponent<RectTransform>();
        if (rt)
        {
            DrawNode(canvas->GetNode(), rt->LocalToScreen(), rt->Rect(), list);
        }
    }
}

Graphic* UiTree::Raycast(Scene& scene, Vec2 screenPoint)
{
    Graphic* hit = nullptr;
    // One hit is carried across the canvases, so a match in a later canvas replaces an earlier
    // one.
    for (Canvas* canvas : Canvases(scene))
    {
        const RectTransform* rt = canvas->GetNode()->GetComponent<RectTransform>();
        if (rt)
        {
            RaycastNode(canvas->GetNode(), rt->LocalToScreen(), rt->Rect(), screenPoint, hit);
        }
    }
    return hit;
}

} // namespace engine
