#pragma once

#include <glm/mat3x3.hpp>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine
{

/// The root of a screen-space widget tree, drawn over the 3D scene. Its node also carries the
/// RectTransform that spans the whole screen. The canvas is laid out in canvas units at the
/// reference resolution (1080×1920, portrait) and scaled uniformly to fit the screen: the scale
/// factor is the smaller of the two screen-to-reference ratios, and the canvas's own size in canvas
/// units is the screen size divided by it (a wider screen gets a wider canvas, not a taller one).
/// Canvases draw in sort order (higher on top; equal orders in tree order).
class Canvas : public Component
{
public:
    static constexpr Vec2 DefaultReferenceResolution{1080.0f, 1920.0f};

    Vec2 ReferenceResolution() const { return referenceResolution; }
    void SetReferenceResolution(Vec2 value) { referenceResolution = value; }
    int SortOrder() const { return sortOrder; }
    void SetSortOrder(int value) { sortOrder = value; }

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas's area in canvas units.
    Vec2 Size() const;
    /// From canvas units (origin at the bottom left of the canvas) to screen pixels.
    glm::mat3 CanvasToScreen() const;

    void Awake() override;

private:
    Vec2 referenceResolution = DefaultReferenceResolution;
    int sortOrder = 0;
};

} // namespace engine
