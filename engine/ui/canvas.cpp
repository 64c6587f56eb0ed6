/*
 * Fits the reference resolution to the screen with one uniform scale, from which the canvas size
 * and matrix follow.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine
{

float Canvas::ScaleFactor() const
{
    // At least 1, to avoid dividing by zero.
    const float sx = float(Screen::Width()) / std::max(referenceResolution.x, 1.0f);
    const float sy = float(Screen::Height()) / std::max(referenceResolution.y, 1.0f);
    // A 2160x1920 screen at 1080x1920 gives min(2, 1) = 1. The lower bound keeps Size() finite on
    // a screen of zero size.
    return std::max(std::min(sx, sy), 1e-6f);
}

Vec2 Canvas::Size() const
{
    return Vec2(float(Screen::Width()), float(Screen::Height())) / ScaleFactor();
}

glm::mat3 Canvas::CanvasToScreen() const
{
    const float s = ScaleFactor();
    return glm::mat3(Vec3(s, 0, 0), Vec3(0, s, 0), Vec3(0, 0, 1));
}

void Canvas::Awake()
{
    if (!GetNode()->GetComponent<RectTransform>())
    {
        GetNode()->AddComponent<RectTransform>();
    }
}

} // namespace engine
