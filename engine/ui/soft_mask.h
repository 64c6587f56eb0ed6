#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

/// Fades the graphics of its node and everything below by an ellipse with a feathered edge: the
/// ellipse inscribed in a shape widget's rectangle (by default this node's own), 1 inside and 0
/// outside, or the other way round when inverted (a hole cut out of a cover, as the circle fade
/// does). Follows the shape as it moves and scales. Off while the component is disabled.
class SoftMask : public Component
{
public:
    RectTransform* Shape() const;
    void SetShape(RectTransform* value) { shape = value; }
    /// Width of the soft edge as a fraction of the ellipse's radius (0..1).
    float Feather() const { return feather; }
    void SetFeather(float value) { feather = value; }
    bool Inverted() const { return inverted; }
    void SetInverted(bool value) { inverted = value; }

private:
    Ref<RectTransform> shape;
    float feather = 0.15f;
    bool inverted = false;
};

} // namespace engine
