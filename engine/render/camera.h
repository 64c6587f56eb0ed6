#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/ray.h"

namespace engine
{

/// A perspective camera looking along its node's forward axis (+Z), up along the node's +Y.
/// Screen points are in pixels of the Screen, origin at the bottom left; viewport points run 0..1
/// over the screen; depths are world units along the camera's forward axis.
class Camera : public Component
{
public:
    /// Vertical field of view in degrees.
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees) { fieldOfView = degrees; }
    float NearClip() const { return nearClip; }
    float FarClip() const { return farClip; }
    void SetClipPlanes(float nearDistance, float farDistance);

    /// The camera that draws the scene: the first active camera tagged "MainCamera", else the first
    /// active camera; null when there is none.
    static Camera* Main();

    /// World to view space (GL convention: the camera looks down −Z in view space).
    Mat4 ViewMatrix() const;
    /// View to clip space for the Screen's aspect ratio.
    Mat4 ProjectionMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    /// The ray from the near plane through a screen point, pointing away from the camera.
    Ray ScreenPointToRay(Vec2 screenPoint) const;
    /// x and y in 0..1 across the screen (outside for points off screen), z the depth in world
    /// units (negative behind the camera).
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// As WorldToViewportPoint, with x and y in screen pixels.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The world point under screen point (x, y) at depth z in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screenPointAndDepth) const;
    Vec3 ViewportToWorldPoint(Vec3 viewportPointAndDepth) const;

private:
    float fieldOfView = 60.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

} // namespace engine
