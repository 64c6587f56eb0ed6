#include "engine/render/mesh_cache.h"

#include <cmath>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/render/mesh_factory.h"

using namespace engine;

namespace
{

// Whoever holds a shared mesh cannot change it for the others: changing triangles takes a Mesh of one's own.
static_assert(std::is_const_v<MeshPtr::element_type>);

float Up(float value)
{
    return std::nextafter(value, 1e9f);
}

bool SameTriangles(const Mesh& a, const Mesh& b)
{
    if (a.Vertices().size() != b.Vertices().size() || a.Indices() != b.Indices())
    {
        return false;
    }
    for (std::size_t i = 0; i < a.Vertices().size(); ++i)
    {
        const MeshVertex& u = a.Vertices()[i];
        const MeshVertex& v = b.Vertices()[i];
        if (u.position != v.position || u.normal != v.normal || u.uv != v.uv)
        {
            return false;
        }
    }
    return true;
}

struct Case
{
    std::string name;
    std::function<MeshPtr()> shared;
    std::function<Mesh()> made;
};

// Each shape, and beside it the same shape with one parameter changed by the least step there is.
std::vector<Case> Cases()
{
    using C = MeshCache;
    using F = MeshFactory;
    const float r = 0.3f;
    return {
        {"box", [=] { return C::Box(Vec3(1, 2, r)); }, [=] { return F::Box(Vec3(1, 2, r)); }},
        {"box, deeper", [=] { return C::Box(Vec3(1, 2, Up(r))); }, [=] { return F::Box(Vec3(1, 2, Up(r))); }},
        {"box, wider", [=] { return C::Box(Vec3(Up(1), 2, r)); }, [=] { return F::Box(Vec3(Up(1), 2, r)); }},
        {"rounded box", [=] { return C::RoundedBox(Vec3(1, 2, 3), r, 1); },
         [=] { return F::RoundedBox(Vec3(1, 2, 3), r, 1); }},
        {"rounded box, rounder", [=] { return C::RoundedBox(Vec3(1, 2, 3), Up(r), 1); },
         [=] { return F::RoundedBox(Vec3(1, 2, 3), Up(r), 1); }},
        {"rounded box, two segments", [=] { return C::RoundedBox(Vec3(1, 2, 3), r, 2); },
         [=] { return F::RoundedBox(Vec3(1, 2, 3), r, 2); }},
        {"sphere", [=] { return C::Sphere(r, 10, 6); }, [=] { return F::Sphere(r, 10, 6); }},
        {"sphere, more rings", [=] { return C::Sphere(r, 10, 7); }, [=] { return F::Sphere(r, 10, 7); }},
        {"sphere, more segments", [=] { return C::Sphere(r, 11, 6); }, [=] { return F::Sphere(r, 11, 6); }},
        {"capsule", [=] { return C::Capsule(r, 1, 8, 2); }, [=] { return F::Capsule(r, 1, 8, 2); }},
        {"capsule, taller", [=] { return C::Capsule(r, Up(1), 8, 2); }, [=] { return F::Capsule(r, Up(1), 8, 2); }},
        {"capsule, rounder caps", [=] { return C::Capsule(r, 1, 8, 3); }, [=] { return F::Capsule(r, 1, 8, 3); }},
        {"cylinder", [=] { return C::Cylinder(r, 1, 8); }, [=] { return F::Cylinder(r, 1, 8); }},
        {"cylinder, wider", [=] { return C::Cylinder(Up(r), 1, 8); }, [=] { return F::Cylinder(Up(r), 1, 8); }},
        {"cone", [=] { return C::Cone(r, 1, 8); }, [=] { return F::Cone(r, 1, 8); }},
        {"cone, taller", [=] { return C::Cone(r, Up(1), 8); }, [=] { return F::Cone(r, Up(1), 8); }},
        {"cone, more segments", [=] { return C::Cone(r, 1, 9); }, [=] { return F::Cone(r, 1, 9); }},
        {"plane", [=] { return C::Plane(r, 1, 2); }, [=] { return F::Plane(r, 1, 2); }},
        {"plane, more cells", [=] { return C::Plane(r, 1, 3); }, [=] { return F::Plane(r, 1, 3); }},
        {"torus", [=] { return C::Torus(1, r, 12, 6); }, [=] { return F::Torus(1, r, 12, 6); }},
        {"torus, fatter", [=] { return C::Torus(1, Up(r), 12, 6); }, [=] { return F::Torus(1, Up(r), 12, 6); }},
        {"torus, more sides", [=] { return C::Torus(1, r, 12, 7); }, [=] { return F::Torus(1, r, 12, 7); }},
    };
}

// A shared mesh is the very mesh the factory makes for those numbers, the same one every time it is asked for,
// and never the mesh of other numbers or of another shape given the same numbers (a cylinder and a cone of one
// radius, height and segment count).
TEST(MeshCache, SharesOneMeshPerShapeAndExactParameters)
{
    const std::vector<Case> cases = Cases();
    std::vector<MeshPtr> meshes;
    for (const Case& c : cases)
    {
        const MeshPtr mesh = c.shared();
        ASSERT_TRUE(mesh) << c.name;
        EXPECT_EQ(c.shared(), mesh) << c.name << ": asked again";
        EXPECT_TRUE(SameTriangles(*mesh, c.made())) << c.name;
        meshes.push_back(mesh);
    }
    for (std::size_t i = 0; i < meshes.size(); ++i)
    {
        for (std::size_t j = i + 1; j < meshes.size(); ++j)
        {
            EXPECT_NE(meshes[i], meshes[j]) << cases[i].name << " and " << cases[j].name;
        }
    }
}

} // namespace
