/*
 * Turns an image's rectangle, sprite and fill settings into triangles on an overlay list. Draw
 * picks one of three paths by type; the sliced path falls back to the simple one when there is no
 * texture or border to slice by, and the filled path takes its outline from FillPolygon. Corners
 * are worked out in the widget's own frame and only then taken to pixels by toScreen.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/overlay_draw_list.h"

namespace engine
{

namespace
{

Vec2 Apply(const glm::mat3& m, Vec2 p)
{
    return Vec2(m * Vec3(p, 1.0f));
}

/// Texture coordinates of a point of the rectangle, through the sprite's uv rectangle.
Vec2 UvAt(const Rect2D& rect, Vec4 uvRect, Vec2 p)
{
    // The floor on the size keeps a rectangle of no width or height from dividing by zero.
    const Vec2 t = (p - rect.min) / glm::max(rect.size, Vec2(1e-6f));
    return glm::mix(Vec2(uvRect.x, uvRect.y), Vec2(uvRect.z, uvRect.w), t);
}

// Degrees counter-clockwise from the x axis with y up, as EdgePoint's cosine and sine expect.
float StartAngle(Image::FillOrigin origin)
{
    switch (origin)
    {
    case Image::FillOrigin::Right:
        return 0.0f;
    case Image::FillOrigin::Top:
        return 90.0f;
    case Image::FillOrigin::Left:
        return 180.0f;
    case Image::FillOrigin::Bottom:
        break;
    }
    return 270.0f;
}

/// Where the ray from the centre at `degrees` leaves the rectangle.
Vec2 EdgePoint(const Rect2D& rect, float degrees)
{
    const float a = glm::radians(degrees);
    const Vec2 d(std::cos(a), std::sin(a));
    const Vec2 half = rect.size * 0.5f;
    // Distances along the ray to the upright and the level sides; the nearer one is the exit. A
    // ray parallel to a pair of sides never meets them, hence the huge value. For a 200 by 100
    // rectangle at 0 degrees, tx is 100 and ty is huge, so the point lies 100 right of the centre.
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : std::numeric_limits<float>::max();
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : std::numeric_limits<float>::max();
    return rect.Centre() + d * std::min(tx, ty);
}

} // namespace

void Image::SetFillAmount(float value)
{
    fillAmount = std::clamp(value, 0.0f, 1.0f);
}

void Image::Draw(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect)
{
    switch (type)
    {
    case Type::Simple:
        DrawSimple(list, toScreen, rect);
        break;
    case Type::Sliced:
        DrawSliced(list, toScreen, rect);
        break;
    case Type::Filled:
        DrawFilled(list, toScreen, rect);
        break;
    }
}

void Image::DrawSimple(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect)
{
    const Vec4 uv = sprite ? sprite->uvRect : Vec4(0, 0, 1, 1);
    const Vec4 c = DrawColor();
    const Vec2 max = rect.Max();
    const OverlayVertex quad[4] = {
        {Apply(toScreen, rect.min), Vec2(uv.x, uv.y), c},
        {Apply(toScreen, Vec2(max.x, rect.min.y)), Vec2(uv.z, uv.y), c},
        {Apply(toScreen, max), Vec2(uv.z, uv.w), c},
        {Apply(toScreen, Vec2(rect.min.x, max.y)), Vec2(uv.x, uv.w), c},
    };
    list.AddQuad(sprite ? sprite->texture : nullptr, false, quad);
}

void Image::DrawSliced(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect)
{
    if (!sprite || !sprite->texture || sprite->border == Vec4(0.0f))
    {
        DrawSimple(list, toScreen, rect);
        return;
    }
    const Vec2 texSize(float(sprite->texture->Width()), float(sprite->texture->Height()));
    const Vec4 uv = sprite->uvRect;
    const Vec4 b = sprite->border;
    // Border widths in canvas units, shrunk together when the rectangle is smaller than both.
    Vec2 low = Vec2(b.x, b.y) / sprite->pixelsPerUnit;
    Vec2 high = Vec2(b.z, b.w) / sprite->pixelsPerUnit;
    for (int axis = 0; axis < 2; ++axis)
    {
        // Borders of 20 and 40 in a width of 30: the total is 60 and k is 0.5, leaving 10 and 20
        // with a middle slice of no width.
        const float total = low[axis] + high[axis];
        if (total > rect.size[axis] && total > 0)
        {
            const float k = rect.size[axis] / total;
            low[axis] *= k;
            high[axis] *= k;
        }
    }
    const float xs[4] = {rect.min.x, rect.min.x + low.x, rect.Max().x - high.x, rect.Max().x};
    const float ys[4] = {rect.min.y, rect.min.y + low.y, rect.Max().y - high.y, rect.Max().y};
    // The cuts use the full borders even when the drawn widths were shrunk, so a squeezed border
    // is scaled down and not cropped. A left border of 16 on a texture 64 wide cuts 0.25 in from
    // uv.x.
    const float us[4] = {uv.x, uv.x + b.x / texSize.x, uv.z - b.z / texSize.x, uv.z};
    const float vs[4] = {uv.y, uv.y + b.y / texSize.y, uv.w - b.w / texSize.y, uv.w};
    const Vec4 c = DrawColor();
    for (int j = 0; j < 3; ++j)
    {
        for (int i = 0; i < 3; ++i)
        {
            const OverlayVertex quad[4] = {
                {Apply(toScreen, Vec2(xs[i], ys[j])), Vec2(us[i], vs[j]), c},
                {Apply(toScreen, Vec2(xs[i + 1], ys[j])), Vec2(us[i + 1], vs[j]), c},
                {Apply(toScreen, Vec2(xs[i + 1], ys[j + 1])), Vec2(us[i + 1], vs[j + 1]), c},
                {Apply(toScreen, Vec2(xs[i], ys[j + 1])), Vec2(us[i], vs[j + 1]), c},
            };
            list.AddQuad(sprite->texture, false, quad);
        }
    }
}

// Replaces what points held. A bar gives its four corners; a radial fill gives the centre first,
// then edge points in sweep order, so both can be drawn as a fan around point 0.
void Image::FillPolygon(const Rect2D& rect, FillMethod method, FillOrigin origin, bool clockwise, float amount,
                        std::vector<Vec2>& points)
{
    points.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0.0f)
    {
        return;
    }
    const Vec2 min = rect.min;
    const Vec2 max = rect.Max();
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical)
    {
        Vec2 lo = min;
        Vec2 hi = max;
        const int axis = method == FillMethod::Horizontal ? 0 : 1;
        // Only the opposite side flips the direction: a horizontal fill whose origin is Bottom
        // still grows from the left.
        const bool fromLow = method == FillMethod::Horizontal ? origin != FillOrigin::Right : origin != FillOrigin::Top;
        if (fromLow)
        {
            // A quarter fill of x 0 to 200 ends at 50 from this side, or starts at 150 from the
            // other.
            hi[axis] = min[axis] + rect.size[axis] * amount;
        }
        else
        {
            lo[axis] = max[axis] - rect.size[axis] * amount;
        }
        points = {lo, Vec2(hi.x, lo.y), hi, Vec2(lo.x, hi.y)};
        return;
    }
    // Radial: a fan from the centre along the rectangle's edge, through every corner it passes.
    const float start = StartAngle(origin);
    // Negative is clockwise, as y points up. Amount 0 has already returned, so the divisions by
    // sweep below have a non-zero divisor.
    const float sweep = 360.0f * amount * (clockwise ? -1.0f : 1.0f);
    std::vector<float> angles;
    constexpr int Steps = 48;
    for (int i = 0; i <= Steps; ++i)
    {
        angles.push_back(start + sweep * float(i) / float(Steps));
    }
    const Vec2 half = rect.size * 0.5f;
    // Even steps alone would cut across a corner lying between two of them, so the corners' own
    // angles are added: 45, 135, 225 and 315 for a square.
    const float corner = glm::degrees(std::atan2(half.y, half.x));
    for (float c : {corner, 180.0f - corner, 180.0f + corner, 360.0f - corner})
    {
        // The sweep may run below 0 or beyond 360, so each corner is also tried a turn either way.
        // A clockwise half from Top runs from 90 to -90: a square's corner at 315 counts as -45,
        // at t 0.75.
        for (float turn : {-360.0f, 0.0f, 360.0f})
        {
            const float a = c + turn;
            const float t = (a - start) / sweep;
            if (t > 0.0f && t < 1.0f)
            {
                angles.push_back(a);
            }
        }
    }
    // Ordering by the fraction of the sweep, not by the angle, keeps clockwise fills in order too,
    // where angles fall.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    points.push_back(rect.Centre());
    for (float a : angles)
    {
        points.push_back(EdgePoint(rect, a));
    }
}

void Image::DrawFilled(OverlayDrawList& list, const glm::mat3& toScreen, const Rect2D& rect)
{
    // Scratch buffers that keep their memory between calls, one set per thread; each is emptied
    // before it is refilled.
    static thread_local std::vector<Vec2> points;
    static thread_local std::vector<OverlayVertex> vertices;
    static thread_local std::vector<std::uint32_t> indices;
    FillPolygon(rect, fillMethod, fillOrigin, fillClockwise, fillAmount, points);
    if (points.size() < 3)
    {
        return;
    }
    const Vec4 uv = sprite ? sprite->uvRect : Vec4(0, 0, 1, 1);
    const Vec4 c = DrawColor();
    vertices.clear();
    indices.clear();
    for (Vec2 p : points)
    {
        vertices.push_back({Apply(toScreen, p), UvAt(rect, uv, p), c});
    }
    // Four points give the triangles 0, 1, 2 and 0, 2, 3.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i)
    {
        indices.insert(indices.end(), {0, i, i + 1});
    }
    list.AddTriangles(sprite ? sprite->texture : nullptr, false, vertices, indices);
}

} // namespace engine
