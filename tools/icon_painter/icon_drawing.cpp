/*
 * Keeps a picture as a list of shapes and turns that list into either pixels or SVG text. The
 * drawing calls only append to the list; Render and Svg walk it later in the same order without
 * changing it, so one drawing can be output repeatedly and at several sizes. Render scales canvas
 * coordinates to the requested size, while Svg keeps them and flips the y axis. A new kind of
 * shape needs a case in both Render and SvgElement.
 */
#include "icon_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace iconpainter
{

namespace
{

// Rounds to two decimals, then drops trailing zeros and a bare point: 12.50 becomes "12.5" and 100
// becomes "100". The zeros of 100 survive because the loop stops at the point.
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", double(value));
    std::string s = text;
    while (s.back() == '0')
    {
        s.pop_back();
    }
    if (s.back() == '.')
    {
        s.pop_back();
    }
    return s;
}

std::string Paint(const char* attribute, engine::Vec4 color)
{
    // Clamping first keeps each channel within 0 to 255, so it fits two hex digits; 0.5 gives
    // 127.5, rounded to 128, written as 80.
    auto channel = [](float c) { return int(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); };
    char text[64];
    std::snprintf(text, sizeof text, "%s=\"#%02x%02x%02x\"", attribute, channel(color.r), channel(color.g),
                  channel(color.b));
    std::string paint = text;
    if (color.a < 1.0f)
    {
        paint += std::string(" ") + attribute + "-opacity=\"" + Number(color.a) + "\"";
    }
    return paint;
}

} // namespace

void IconDrawing::RoundedRect(engine::Vec2 min, engine::Vec2 max, float radius, engine::Vec4 color)
{
    // Both outputs read the corners by position, so min must stay first and max second.
    shapes.push_back({Kind::RoundedRect, {min, max}, radius, 0.0f, color});
}

void IconDrawing::Circle(engine::Vec2 centre, float radius, engine::Vec4 color)
{
    shapes.push_back({Kind::Circle, {centre}, radius, 0.0f, color});
}

void IconDrawing::Ring(engine::Vec2 centre, float radius, float thickness, engine::Vec4 color)
{
    shapes.push_back({Kind::Ring, {centre}, radius, thickness, color});
}

void IconDrawing::Polyline(std::vector<engine::Vec2> points, float width, engine::Vec4 color)
{
    shapes.push_back({Kind::Polyline, std::move(points), width, 0.0f, color});
}

void IconDrawing::Polygon(std::vector<engine::Vec2> corners, engine::Vec4 color)
{
    shapes.push_back({Kind::Polygon, std::move(corners), 0.0f, 0.0f, color});
}

engine::Raster IconDrawing::Render(int size) const
{
    // Points, radii and widths all take this one factor: a canvas of 512 rendered at 128 gives
    // 0.25, so a width of 8 becomes 2.
    const float scale = float(size) / canvas;
    engine::Raster raster(size, size);
    for (const Shape& shape : shapes)
    {
        std::vector<engine::Vec2> p;
        for (const engine::Vec2 point : shape.points)
        {
            p.push_back(point * scale);
        }
        const float s = shape.size * scale;
        switch (shape.kind)
        {
        case Kind::RoundedRect:
            raster.RoundedRect(p[0], p[1], s, shape.color);
            break;
        case Kind::Circle:
            raster.Circle(p[0], s, shape.color);
            break;
        case Kind::Ring:
            raster.Ring(p[0], s, shape.thickness * scale, shape.color);
            break;
        case Kind::Polyline:
            // Round caps on every segment make the round joins.
            for (std::size_t i = 1; i < p.size(); ++i)
            {
                raster.Line(p[i - 1], p[i], s, shape.color);
            }
            break;
        case Kind::Polygon:
            raster.Polygon(p, shape.color);
            break;
        }
    }
    return raster;
}

std::string IconDrawing::SvgElement(const Shape& shape) const
{
    // SVG's y axis points down.
    auto x = [](engine::Vec2 p) { return Number(p.x); };
    auto y = [this](engine::Vec2 p) { return Number(canvas - p.y); };
    auto points = [&]
    {
        std::string list;
        for (const engine::Vec2 p : shape.points)
        {
            list += (list.empty() ? "" : " ") + x(p) + "," + y(p);
        }
        return list;
    };
    switch (shape.kind)
    {
    case Kind::RoundedRect:
    {
        const engine::Vec2 min = shape.points[0];
        const engine::Vec2 max = shape.points[1];
        // An SVG rect starts at its top edge, which is max.y here: on a canvas of 100, a rect from
        // y 10 to 40 gets y 60 and height 30.
        return "<rect x=\"" + Number(min.x) + "\" y=\"" + Number(canvas - max.y) + "\" width=\"" +
               Number(max.x - min.x) + "\" height=\"" + Number(max.y - min.y) + "\" rx=\"" + Number(shape.size) +
               "\" " + Paint("fill", shape.color) + "/>";
    }
    case Kind::Circle:
        return "<circle cx=\"" + x(shape.points[0]) + "\" cy=\"" + y(shape.points[0]) + "\" r=\"" + Number(shape.size) +
               "\" " + Paint("fill", shape.color) + "/>";
    case Kind::Ring:
        // SVG centres a stroke on its path, so radius 10 with thickness 4 covers 8 to 12.
        return "<circle cx=\"" + x(shape.points[0]) + "\" cy=\"" + y(shape.points[0]) + "\" r=\"" + Number(shape.size) +
               "\" fill=\"none\" " + Paint("stroke", shape.color) + " stroke-width=\"" + Number(shape.thickness) +
               "\"/>";
    case Kind::Polyline:
        // Without fill="none" SVG would fill the area the line encloses.
        return "<polyline points=\"" + points() + "\" fill=\"none\" " + Paint("stroke", shape.color) +
               " stroke-width=\"" + Number(shape.size) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\"/>";
    case Kind::Polygon:
        return "<polygon points=\"" + points() + "\" fill-rule=\"evenodd\" " + Paint("fill", shape.color) + "/>";
    }
    return {};
}

std::string IconDrawing::Svg() const
{
    const std::string side = Number(canvas);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      side + "\" height=\"" + side + "\" viewBox=\"0 0 " + side + " " + side + "\">\n";
    // SVG paints later elements over earlier ones, so list order keeps the stacking.
    for (const Shape& shape : shapes)
    {
        svg += "  " + SvgElement(shape) + "\n";
    }
    return svg + "</svg>\n";
}

} // namespace iconpainter
