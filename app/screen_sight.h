#pragma once

#include <optional>

#include "app/sight.h"
#include "engine/core/math.h"

namespace engine
{
class Button;
class Camera;
class Scene;
} // namespace engine

namespace app
{

/// The autoplayer's eyes: what of the scene a player sees through the main camera. Only what is in view
/// counts, and only where a tap would land on it: a thing hidden behind another, under a button of the
/// interface or too near the screen's edge for a finger's error is not seen. Reads the scene (nodes, tags,
/// colliders, the camera's projection), never acts on it.
class ScreenSight
{
public:
    /// Pixels a tap's aim keeps from the screen's edges: a finger's largest error.
    static constexpr float EdgeMargin = 12.0f;

    /// One look at the scene through the main camera; nothing is seen without one.
    static Sight Look(engine::Scene& scene);

    /// The screen point of a world point in front of the camera at least `margin` pixels inside the screen.
    static std::optional<engine::Vec2> InView(const engine::Camera& camera, engine::Vec3 world,
                                              float margin = EdgeMargin);
    /// The button a tap at the screen point would press: the nearest one at or above the topmost widget under
    /// it; null when the point is clear of buttons.
    static engine::Button* ButtonAt(engine::Scene& scene, engine::Vec2 point);
};

} // namespace app
