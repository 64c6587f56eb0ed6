#pragma once

#include <vector>

#include "engine/core/math.h"

namespace engine
{

class Scene;
class Canvas;
class Graphic;
class OverlayDrawList;

/// Walks the scene's widget trees: drawing them and hit testing a screen point. Canvases go in
/// sort order (equal orders in tree order), the widgets of a canvas in tree order, parents before
/// children; only active nodes with a RectTransform and enabled components count.
class UiTree
{
public:
    /// The scene's top-level canvases (those not under another canvas), in drawing order. One list, kept from
    /// call to call (no allocation per frame): it holds until the next call.
    static const std::vector<Canvas*>& Canvases(Scene& scene);
    /// Appends every widget's triangles, clips and soft masks to `list`.
    static void Draw(Scene& scene, OverlayDrawList& list);
    /// The top-most raycast target under a screen point: the last one drawn that contains the
    /// point and is not clipped away there by a mask; null when there is none.
    static Graphic* Raycast(Scene& scene, Vec2 screenPoint);
};

} // namespace engine
