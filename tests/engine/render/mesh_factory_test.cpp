#include "engine/render/mesh_factory.h"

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
        {"box", MeshFactory::Box(Vec3(1, 2, 3))},        {"rounded box", MeshFactory::RoundedBox(Vec3(1.0f), 0.2f)},
        {"sphere", MeshFactory::Sphere(0.5f)},           {"capsule", MeshFactory::Capsule(0.3f, 1.2f)},
        {"cylinder", MeshFactory::Cylinder(0.4f, 1.0f)}, {"cone", MeshFactory::Cone(0.4f, 1.0f)},
        {"plane", MeshFactory::Plane(2, 2, 3)},          {"torus", MeshFactory::Torus(0.4f, 0.15f)},
    };
    for (const auto& [name, mesh] : shapes)
    {
        const auto& v = mesh.Vertices();
        const auto& i = mesh.Indices();
        ASSERT_EQ(i.size() % 3, 0u) << name;
        int wrong = 0;
        for (std::size_t t = 0; t < i.size(); t += 3)
        {
            const Vec3 a = v[i[t]].position;
            const Vec3 face = glm::cross(v[i[t + 1]].position - a, v[i[t + 2]].position - a);
            if (glm::length(face) < 1e-6f)
            {
                continue; // a sliver at a pole (its ring has a radius of float rounding) covers no pixel
            }
            const Vec3 normal = v[i[t]].normal + v[i[t + 1]].normal + v[i[t + 2]].normal;
            wrong += glm::dot(face, normal) <= 0.0f ? 1 : 0;
        }
        EXPECT_EQ(wrong, 0) << name << ": of " << i.size() / 3 << " triangles";
    }
}

} // namespace
