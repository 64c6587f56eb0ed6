#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine
{

/// Draws a rope as a tube through world-space points in one colour, lit by the scene's light unless unlit (a
/// glowing rope). Whatever simulates the rope hands it the particle positions each frame (SetPoints); fewer than
/// two points draw nothing.
class RopeRenderer : public Component
{
public:
    const std::vector<Vec3>& Points() const { return points; }
    /// Copied into the renderer's own list, which keeps its memory from frame to frame.
    void SetPoints(const std::vector<Vec3>& value) { points.assign(value.begin(), value.end()); }
    Vec4 Color() const { return color; }
    void SetColor(Vec4 value) { color = value; }
    float Radius() const { return radius; }
    void SetRadius(float value) { radius = value; }
    /// Vertices around the tube.
    int Sides() const { return sides; }
    void SetSides(int value) { sides = value; }
    bool Unlit() const { return unlit; }
    void SetUnlit(bool value) { unlit = value; }

private:
    std::vector<Vec3> points;
    Vec4 color{0.9f, 0.75f, 0.3f, 1.0f};
    float radius = 0.05f;
    int sides = 8;
    bool unlit = false;
};

} // namespace engine
