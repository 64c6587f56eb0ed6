#include "engine/render/mesh_factory.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

using namespace engine;

namespace
{

// Transparent meshes are drawn with back faces culled, so every shape must wind its triangles
// counter-clockwise seen from outside, the side its normals point to.
TEST(MeshFactory, EveryShapeWindsItsTrianglesTowardsItsNormals)
{
    const struct
    {
        const char* name;
        Mesh mesh;
    } shapes[] = {
        {"box", MeshFactory::Box(Vec3(1, 2, 3))},
        {"rounded box", MeshFactory::RoundedBox(Vec3(1.0f), 0.2f)},
        {"sphere", MeshFactory::Sphere(0.5f)},
        {"capsule", MeshFactory::Capsule(0.3f, 1.2f)},
        {"cylinder", MeshFactory::Cylinder(0.4f, 1.0f)},
        {"cone", MeshFactory::Cone(0.4f, 1.0f)},
        {"plane", MeshFactory::Plane(2, 2, 3)},
        {"torus", MeshFactory::Torus(0.4f, 0.15f)},
        {"rounded box, one segment", MeshFactory::RoundedBox(Vec3(0.42f, 0.5f, 0.28f), 0.08f, 1)},
        {"rounded box, rounding the whole thin side", MeshFactory::RoundedBox(Vec3(2, 1, 0.4f), 0.2f, 3)},
        {"robot limb", MeshFactory::Capsule(0.07f, 0.34f, 8, 2)},
        {"large sphere", MeshFactory::Sphere(200.0f, 8, 5)},
    };
    for (const auto& [name, mesh] : shapes)
    {
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices();
        ASSERT_EQ(i.size() % 3, 0u) << name;
        int wrong = 0;
        int slivers = 0; // no area: still costs the driver a triangle, draws nothing
        for (std::size_t t = 0; t < i.size(); t += 3)
        {
            const Vec3 a = v[i[t]].position;
            const Vec3 face = glm::cross(v[i[t + 1]].position - a, v[i[t + 2]].position - a);
            if (glm::length(face) < 1e-7f)
            {
                ++slivers;
                continue;
            }
            const Vec3 normal = v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal;
            wrong += glm::dot(face, normal) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << name << ": of " << i.size() / 3 << " triangles";
        EXPECT_EQ(slivers, 0) << name;
    }
}

// Every vertex of a rounded box lies on its surface: at the radius from the inner box, with the
// normal pointing straight away from it; the band's vertices cut each rounded edge into equal angles
// and the flat middle of a face is one cell.
TEST(MeshFactory, RoundedBoxVerticesLieOnTheRoundingAtEqualAngles)
{
    const struct
    {
        Vec3 size;
        float radius;
        int segments;
    } cases[] = {
        {Vec3(1.0f), 0.2f, 1},       {Vec3(1.0f), 0.2f, 2}, {Vec3(0.34f, 0.2f, 0.22f), 0.05f, 1},
        {Vec3(2, 1, 0.4f), 0.2f, 3}, {Vec3(1.0f), 0.0f, 2}, // no rounding: a plain box
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << ", segments " << c.segments);
        const Mesh mesh = MeshFactory::RoundedBox(c.size, c.radius, c.segments);
        const Vec3 inner = c.size * 0.5f - Vec3(c.radius);
        std::vector<float> angles; // between the face's normal and the vertex's, along the +X face's Y edge
        for (const MeshVertex& v : mesh.Vertices())
        {
            const Vec3 core = glm::clamp(v.position, -inner, inner);
            EXPECT_NEAR(glm::length(v.position - core), c.radius, 1e-5f);
            if (c.radius > 0.0f)
            {
                EXPECT_LT(glm::length(glm::normalize(v.position - core) - v.normal), 1e-4f);
            }
            if (v.normal.z == 0.0f && v.normal.x >= 0.0f && v.normal.y >= 0.0f)
            {
                angles.push_back(glm::degrees(std::atan2(v.normal.y, v.normal.x)));
            }
        }
        if (c.radius == 0.0f)
        {
            EXPECT_EQ(mesh.Indices().size(), 36u) << "six faces of two triangles";
            continue;
        }
        std::sort(angles.begin(), angles.end());
        angles.erase(std::unique(angles.begin(), angles.end(), [](float a, float b) { return b - a < 1e-3f; }),
                     angles.end());
        ASSERT_EQ(angles.size(), std::size_t(2 * c.segments + 1)) << "0° to 90° from the +X face over the +Y edge";
        for (std::size_t i = 0; i < angles.size(); ++i)
        {
            EXPECT_NEAR(angles[i], 90.0f * float(i) / float(2 * c.segments), 1e-2f);
        }
        // Each face: segments cells over each band and one over the middle (none where the band meets itself).
        const auto cellsAcross = [&](float side) { return 2 * c.segments + (side > 2.0f * c.radius + 1e-5f ? 1 : 0); };
        std::size_t triangles = 0;
        for (int axis = 0; axis < 3; ++axis)
        {
            triangles += 2 * 2 * std::size_t(cellsAcross(c.size[(axis + 1) % 3]) * cellsAcross(c.size[(axis + 2) % 3]));
        }
        EXPECT_EQ(mesh.Indices().size() / 3, triangles);
    }
}

} // namespace
