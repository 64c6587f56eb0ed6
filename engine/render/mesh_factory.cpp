/*
 * Builds triangle meshes from formulas. Round shapes describe a profile of radii, heights and
 * normals that Lathe sweeps around Y, with Disc closing flat ends; boxes are six grids whose
 * vertices are pushed out onto the rounding; the plane and the tube write their grids directly.
 * Lathe and Disc append to the caller's vectors and offset their indices by the vertices already
 * there, so parts can be added one after another. Triangles run counter-clockwise seen from the
 * side their normals point to, and a change of vertex order must keep that.
 */
#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace engine
{

namespace
{

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

/// A count for reserve(): no room for a negative one.
std::size_t Count(int n)
{
    return std::size_t(std::max(n, 0));
}

/// Profile point of a surface of revolution: distance from the Y axis, height, and the normal's
/// outward and upward parts.
struct ProfilePoint
{
    float radius;
    float y;
    float normalOut;
    float normalUp;
};

/// Sweeps a profile around Y; consecutive profile points are joined by quads.
void Lathe(std::span<const ProfilePoint> profile, int segments, std::vector<MeshVertex>& v,
           std::vector<std::uint32_t>& idx)
{
    const std::uint32_t base = std::uint32_t(v.size());
    v.reserve(v.size() + profile.size() * Count(segments + 1));
    // With an empty profile, size() - 1 would wrap around to a huge number.
    if (profile.size() > 1 && segments > 0)
    {
        idx.reserve(idx.size() + (profile.size() - 1) * std::size_t(segments) * 6);
    }
    for (std::size_t i = 0; i < profile.size(); ++i)
    {
        const ProfilePoint& p = profile[i];
        // The last column repeats the first at a full turn with u = 1 instead of 0, so the texture
        // doesn't run backwards across the closing quad. A row therefore has segments + 1
        // vertices.
        for (int s = 0; s <= segments; ++s)
        {
            const float a = Tau * float(s) / float(segments);
            const Vec3 out(std::cos(a), 0.0f, std::sin(a));
            // The tiny offset keeps normalize from dividing by zero when both normal parts are 0.
            const Vec3 normal = glm::normalize(out * p.normalOut + Vec3(0, p.normalUp, 0) + Vec3(1e-9f));
            v.push_back({out * p.radius + Vec3(0, p.y, 0), normal,
                         Vec2(float(s) / float(segments), float(i) / float(profile.size() - 1))});
        }
    }
    const std::uint32_t row = std::uint32_t(segments + 1);
    float largest = 0.0f;
    for (const ProfilePoint& p : profile)
    {
        largest = std::max(largest, std::abs(p.radius) + std::abs(p.y));
    }
    // Relative to the shape's size, because the cosine of 90° in floats is about -4e-8, not 0, and
    // a test for exact zero would miss a sphere's poles.
    const float tiny = 1e-6f * largest;
    for (std::uint32_t i = 0; i + 1 < profile.size(); ++i)
    {
        // At a pole (a ring of no radius) one triangle of each quad has no area: left out.
        const bool poleBelow = std::abs(profile[i].radius) <= tiny;
        const bool poleAbove = std::abs(profile[i + 1].radius) <= tiny;
        for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s)
        {
            // a and a + 1 lie on ring i, b and b + 1 on ring i + 1. With 16 segments a row is 17
            // vertices, so the first quad joins 0, 1, 17 and 18.
            const std::uint32_t a = base + i * row + s;
            const std::uint32_t b = a + row;
            // This triangle has its base on ring i and the next one on ring i + 1, so a pole drops
            // the one based on it. A sphere of 16 segments and 10 rings gets 8 × 32 + 2 × 16 = 288
            // triangles.
            if (!poleBelow)
            {
                idx.insert(idx.end(), {a, b, a + 1});
            }
            if (!poleAbove)
            {
                idx.insert(idx.end(), {a + 1, b, b + 1});
            }
        }
    }
}

/// A flat disc at height y facing up (or down).
void Disc(float radius, float y, bool up, int segments, std::vector<MeshVertex>& v, std::vector<std::uint32_t>& idx)
{
    // The rim has vertices of its own even where a wall ends there: a vertex carries one normal,
    // and the edge has to stay sharp.
    const std::uint32_t centre = std::uint32_t(v.size());
    const Vec3 normal(0, up ? 1.0f : -1.0f, 0);
    v.reserve(v.size() + Count(segments + 2));
    idx.reserve(idx.size() + Count(segments) * 3);
    v.push_back({Vec3(0, y, 0), normal, Vec2(0.5f)});
    for (int s = 0; s <= segments; ++s)
    {
        const float a = Tau * float(s) / float(segments);
        v.push_back({Vec3(std::cos(a) * radius, y, std::sin(a) * radius), normal,
                     Vec2(0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a))});
    }
    for (std::uint32_t s = 0; s < std::uint32_t(segments); ++s)
    {
        const std::uint32_t a = centre + 1 + s;
        // The rim runs from +X towards +Z, which is clockwise seen from above, so the upward disc
        // takes its rim vertices in reverse.
        if (up)
        {
            idx.insert(idx.end(), {centre, a + 1, a});
        }
        else
        {
            idx.insert(idx.end(), {centre, a, a + 1});
        }
    }
}

/// Where the grid lines cross one side of a box face, as fractions 0..1 of the side: `segments` cells
/// over each rounded band (spaced so that, once pushed out onto the rounding, they cut its arc into
/// equal angles) and one cell over the flat middle, which needs no more.
std::vector<float> GridSteps(float half, float round, int segments)
{
    // A sharp side needs only its two ends. Returning here also avoids dividing by `segments`,
    // which Box passes as 0, and by `half`.
    if (round <= 0.0f || half <= 0.0f)
    {
        return {0.0f, 1.0f};
    }
    const float inner = std::max(half - round, 0.0f);
    // The k-th line of a band lies at inner + round·tan(45°·k/segments) from the middle.
    auto at = [&](int k, float side)
    {
        // For half 1, round 0.2 and 2 segments, c is 0.8, 0.883 and 1, and the steps come out as
        // 0, 0.059, 0.1, 0.9, 0.941, 1.
        const float c = inner + round * std::tan(0.25f * std::numbers::pi_v<float> * float(k) / float(segments));
        return 0.5f + 0.5f * side * c / half;
    };
    std::vector<float> steps;
    steps.reserve(Count(2 * segments + 2));
    // Counting down on the negative side and up on the positive one gives the steps in rising
    // order.
    for (int k = segments; k >= 0; --k)
    {
        steps.push_back(at(k, -1.0f));
    }
    // With no flat middle both bands meet at 0.5; starting at 1 keeps that line from appearing
    // twice and making a row of empty cells.
    for (int k = inner > 1e-6f * half ? 0 : 1; k <= segments; ++k)
    {
        steps.push_back(at(k, 1.0f));
    }
    return steps;
}

/// The six faces of a box, each a grid of cells; `round` pushes every vertex out to a rounded box of
/// that radius with `segments` cells over each rounded band (0: a sharp box with flat normals).
Mesh GridBox(Vec3 size, float round, int segments)
{
    const Vec3 half = size * 0.5f;
    const Vec3 inner = half - Vec3(round);
    const std::vector<float> steps[3] = {GridSteps(half.x, round, segments), GridSteps(half.y, round, segments),
                                         GridSteps(half.z, round, segments)};
    // Counted beforehand so the vectors are allocated once. A sharp box has 2 × 2 vertices on a
    // face, 24 in all, and 36 indices.
    std::size_t vertexCount = 0;
    std::size_t indexCount = 0;
    for (int axis = 0; axis < 3; ++axis)
    {
        const std::size_t nu = steps[(axis + 1) % 3].size();
        const std::size_t nw = steps[(axis + 2) % 3].size();
        vertexCount += 2 * nu * nw;
        indexCount += 2 * 6 * (nu - 1) * (nw - 1);
    }
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    v.reserve(vertexCount);
    idx.reserve(indexCount);
    for (int axis = 0; axis < 3; ++axis)
    {
        // Taking the axes in cyclic order makes u × w point along +axis.
        const int u = (axis + 1) % 3;
        const int w = (axis + 2) % 3;
        const std::vector<float>& stepsU = steps[u];
        const std::vector<float>& stepsW = steps[w];
        for (float sign : {1.0f, -1.0f})
        {
            Vec3 normal(0.0f);
            normal[axis] = sign;
            const std::uint32_t base = std::uint32_t(v.size());
            for (float tw : stepsW)
            {
                for (float tu : stepsU)
                {
                    const Vec2 t(tu, tw);
                    Vec3 p(0.0f);
                    p[axis] = sign * half[axis];
                    // Mirroring u on the negative face turns u × w round to -axis, so one index
                    // pattern faces outwards on both sides.
                    p[u] = (t.x * 2.0f - 1.0f) * half[u] * sign;
                    p[w] = (t.y * 2.0f - 1.0f) * half[w];
                    Vec3 n3 = normal;
                    if (round > 0.0f)
                    {
                        // The nearest point of the inner box, from which the rounding is measured.
                        // On a face, p is at least `round` away from it along `axis`, so normalize
                        // never gets a zero vector.
                        const Vec3 core = glm::clamp(p, -inner, inner);
                        n3 = glm::normalize(p - core);
                        // Over the flat middle this gives p back. At an edge both faces start from
                        // the same p and get the same 45° normal, so they join without a visible
                        // seam.
                        p = core + n3 * round;
                    }
                    v.push_back({p, n3, t});
                }
            }
            const std::uint32_t row = std::uint32_t(stepsU.size());
            for (std::uint32_t j = 0; j + 1 < std::uint32_t(stepsW.size()); ++j)
            {
                for (std::uint32_t i = 0; i + 1 < row; ++i)
                {
                    const std::uint32_t a = base + j * row + i;
                    idx.insert(idx.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
                }
            }
        }
    }
    return Mesh(std::move(v), std::move(idx));
}

} // namespace

Mesh MeshFactory::Box(Vec3 size)
{
    return GridBox(size, 0.0f, 0);
}

Mesh MeshFactory::RoundedBox(Vec3 size, float radius, int segments)
{
    // A larger radius would make the inner box negative, with its clamp limits crossed. A size of
    // (2, 1, 0.4) with radius 0.5 gets 0.2.
    radius = std::clamp(radius, 0.0f, 0.5f * std::min({size.x, size.y, size.z}));
    return GridBox(size, radius, std::max(segments, 1));
}

Mesh MeshFactory::Sphere(float radius, int segments, int rings)
{
    std::vector<ProfilePoint> profile;
    profile.reserve(Count(rings + 1));
    for (int r = 0; r <= rings; ++r)
    {
        // Latitude from -90° to 90°. Lathe needs the profile from bottom to top, or its triangles
        // would face inwards. With 10 rings the step is 18°.
        const float a = std::numbers::pi_v<float> * (float(r) / float(rings) - 0.5f);
        profile.push_back({std::cos(a) * radius, std::sin(a) * radius, std::cos(a), std::sin(a)});
    }
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    Lathe(profile, segments, v, idx);
    return Mesh(std::move(v), std::move(idx));
}

Mesh MeshFactory::Capsule(float radius, float height, int segments, int capRings)
{
    // Half the straight part. Radius 0.5 and height 2 give 0.5, so the caps end at ±1; a height
    // below 2 × radius gives 0, which leaves a sphere.
    const float half = std::max(height * 0.5f - radius, 0.0f);
    std::vector<ProfilePoint> profile;
    profile.reserve(Count(2 * capRings + 2));
    for (int r = 0; r <= capRings; ++r)
    {
        const float a = 0.5f * std::numbers::pi_v<float> * (float(r) / float(capRings) - 1.0f);
        profile.push_back({std::cos(a) * radius, -half + std::sin(a) * radius, std::cos(a), std::sin(a)});
    }
    // The upper cap starts at the equator radius, where the lower one ended. The quads between
    // those two rings are the straight wall.
    for (int r = 0; r <= capRings; ++r)
    {
        const float a = 0.5f * std::numbers::pi_v<float> * float(r) / float(capRings);
        profile.push_back({std::cos(a) * radius, half + std::sin(a) * radius, std::cos(a), std::sin(a)});
    }
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    Lathe(profile, segments, v, idx);
    return Mesh(std::move(v), std::move(idx));
}

Mesh MeshFactory::Cylinder(float radius, float height, int segments)
{
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    const std::size_t ring = Count(segments + 1);
    // Two wall rings, then two discs with a centre each: 34 + 36 = 70 vertices for 16 segments.
    // Reserving the total here spares the helpers from growing the vectors part by part.
    v.reserve(2 * ring + 2 * (ring + 1));
    idx.reserve(Count(segments) * (6 + 2 * 3));
    const float h = height * 0.5f;
    const ProfilePoint side[] = {{radius, -h, 1, 0}, {radius, h, 1, 0}};
    Lathe(side, segments, v, idx);
    Disc(radius, h, true, segments, v, idx);
    Disc(radius, -h, false, segments, v, idx);
    return Mesh(std::move(v), std::move(idx));
}

Mesh MeshFactory::Cone(float radius, float height, int segments)
{
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    const std::size_t ring = Count(segments + 1);
    v.reserve(2 * ring + ring + 1);
    idx.reserve(Count(segments) * (6 + 3));
    const float h = height * 0.5f;
    // The normal (1, slope) is perpendicular to the slanted side (-radius, height): for radius 1
    // and height 2, -1 + 2 × 0.5 = 0. The lower limit avoids dividing by a zero height.
    const float slope = radius / std::max(height, 1e-6f);
    // The apex is a whole ring of radius 0, so that each segment keeps its own normal there; Lathe
    // leaves out the empty triangles.
    const ProfilePoint side[] = {{radius, -h, 1, slope}, {0.0f, h, 1, slope}};
    Lathe(side, segments, v, idx);
    Disc(radius, -h, false, segments, v, idx);
    return Mesh(std::move(v), std::move(idx));
}

Mesh MeshFactory::Plane(float width, float depth, int cells)
{
    cells = std::max(cells, 1);
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    v.reserve(Count(cells + 1) * Count(cells + 1));
    idx.reserve(Count(cells) * Count(cells) * 6);
    for (int j = 0; j <= cells; ++j)
    {
        for (int i = 0; i <= cells; ++i)
        {
            const Vec2 t(float(i) / float(cells), float(j) / float(cells));
            v.push_back({Vec3((t.x - 0.5f) * width, 0.0f, (t.y - 0.5f) * depth), Vec3(0, 1, 0), t});
        }
    }
    const std::uint32_t row = std::uint32_t(cells + 1);
    for (std::uint32_t j = 0; j < std::uint32_t(cells); ++j)
    {
        for (std::uint32_t i = 0; i < std::uint32_t(cells); ++i)
        {
            const std::uint32_t a = j * row + i;
            // Going along Z before X makes the face point to +Y. A single cell gives 0, 2, 1 and
            // 1, 2, 3.
            idx.insert(idx.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
    return Mesh(std::move(v), std::move(idx));
}

Mesh MeshFactory::Torus(float majorRadius, float minorRadius, int segments, int sides)
{
    std::vector<ProfilePoint> profile;
    profile.reserve(Count(sides + 1));
    for (int s = 0; s <= sides; ++s)
    {
        // Starts at the outermost point and goes upwards, the direction Lathe needs for outward
        // faces. The last point repeats the first with v = 1.
        const float a = Tau * float(s) / float(sides);
        profile.push_back(
            {majorRadius + std::cos(a) * minorRadius, std::sin(a) * minorRadius, std::cos(a), std::sin(a)});
    }
    std::vector<MeshVertex> v;
    std::vector<std::uint32_t> idx;
    Lathe(profile, segments, v, idx);
    return Mesh(std::move(v), std::move(idx));
}

void MeshFactory::Tube(const std::vector<Vec3>& points, float radius, int sides, std::vector<MeshVertex>& v,
                       std::vector<std::uint32_t>& idx)
{
    // Clearing keeps the capacity, so a caller that rebuilds a moving rope into the same vectors
    // seldom allocates. It also means indices can start from 0.
    v.clear();
    idx.clear();
    if (points.size() < 2)
    {
        return;
    }
    sides = std::max(sides, 3);
    // Parallel transport of a side vector along the polyline keeps the tube from twisting.
    Vec3 tangent = glm::normalize(points[1] - points[0] + Vec3(1e-9f));
    // The cross product with Y shrinks to nothing as the tangent nears vertical, so a steep start
    // uses X instead.
    Vec3 side = std::abs(tangent.y) < 0.9f ? glm::cross(tangent, Vec3(0, 1, 0)) : glm::cross(tangent, Vec3(1, 0, 0));
    side = glm::normalize(side);
    float along = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        // The tangent at a point is the sum of the segments before and after it; an end point has
        // only one segment and uses it for both.
        const Vec3 next = i + 1 < points.size() ? points[i + 1] - points[i] : points[i] - points[i - 1];
        const Vec3 prev = i > 0 ? points[i] - points[i - 1] : next;
        const Vec3 t = prev + next;
        // The sum vanishes where points coincide or the line folds straight back. The previous
        // frame is kept there.
        if (glm::dot(t, t) > 1e-12f)
        {
            const Vec3 newTangent = glm::normalize(t);
            // Removes the part of `side` along the new tangent, which turns it no more than the
            // bend requires.
            side = glm::normalize(side - newTangent * glm::dot(side, newTangent) + Vec3(1e-9f));
            tangent = newTangent;
        }
        const Vec3 up = glm::cross(tangent, side);
        if (i > 0)
        {
            along += glm::length(points[i] - points[i - 1]);
        }
        for (int s = 0; s <= sides; ++s)
        {
            const float a = Tau * float(s) / float(sides);
            const Vec3 normal = side * std::cos(a) + up * std::sin(a);
            // v is a distance in the units of the points, not a fraction: for (0,0,0), (1,0,0),
            // (1,1,0) it is 0, 1, 2.
            v.push_back({points[i] + normal * radius, normal, Vec2(float(s) / float(sides), along)});
        }
    }
    const std::uint32_t row = std::uint32_t(sides + 1);
    for (std::uint32_t i = 0; i + 1 < points.size(); ++i)
    {
        for (std::uint32_t s = 0; s < std::uint32_t(sides); ++s)
        {
            const std::uint32_t a = i * row + s;
            // Rows lie around the tube here, and the ends stay open.
            idx.insert(idx.end(), {a, a + 1, a + row, a + 1, a + row + 1, a + row});
        }
    }
}

} // namespace engine
