#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/raster.h"

namespace iconpainter
{

/// A picture kept as its shapes, so the same drawing comes out as pixels (through the engine's raster
/// helper) and as SVG. Coordinates as the raster helper takes them: pixels of a square canvas, origin at the
/// bottom left. Shapes are drawn in the order they were added, each over what is there.
class IconDrawing
{
public:
    explicit IconDrawing(float canvasSize) : canvas(canvasSize) {}

    void RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Vec4 color);
    void Circle(engine::Vec2 centre, float radius, engine::Vec4 color);
    void Ring(engine::Vec2 centre, float radius, float thickness, engine::Vec4 color);
    /// Round-capped, round-joined line through the points.
    void Polyline(std::vector<engine::Vec2> points, float width, engine::Vec4 color);
    void Polygon(std::vector<engine::Vec2> corners, engine::Vec4 color);

    /// The drawing at `size` × `size` pixels.
    engine::Raster Render(int size) const;
    /// The drawing as a standalone SVG document.
    std::string Svg() const;

private:
    enum class Kind
    {
        RoundedRect,
        Circle,
        Ring,
        Polyline,
        Polygon,
    };
    struct Shape
    {
        Kind kind;
        std::vector<engine::Vec2> points;
        /// Corner radius, radius, or line width.
        float size = 0.0f;
        float thickness = 0.0f;
        engine::Vec4 color{1.0f};
    };

    std::string SvgElement(const Shape& shape) const;

    float canvas;
    std::vector<Shape> shapes;
};

} // namespace iconpainter
