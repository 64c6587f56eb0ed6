#pragma once

#include <vector>

#include "engine/render/mesh.h"

namespace engine
{

/// The procedural shapes every piece of 3D art is made of, centred on the origin with Y up, with
/// smooth normals where the surface is round and texture coordinates in 0..1.
class MeshFactory
{
public:
    static Mesh Box(Vec3 size);
    /// A box whose edges and corners are rounded with `radius` (clamped to half the smallest side).
    static Mesh RoundedBox(Vec3 size, float radius, int segments = 2);
    static Mesh Sphere(float radius, int segments = 16, int rings = 10);
    /// A capsule standing on Y: total `height` including both caps (at least 2 × radius).
    static Mesh Capsule(float radius, float height, int segments = 16, int capRings = 3);
    static Mesh Cylinder(float radius, float height, int segments = 16);
    /// Base at −height/2, apex at +height/2.
    static Mesh Cone(float radius, float height, int segments = 16);
    /// A horizontal plane (normal +Y) of width (X) by depth (Z), cut into cells × cells quads.
    static Mesh Plane(float width, float depth, int cells = 1);
    /// A ring around Y: `majorRadius` to the tube's centre, `minorRadius` of the tube.
    static Mesh Torus(float majorRadius, float minorRadius, int segments = 18, int sides = 8);
    /// A tube along a polyline (a rope), `sides` vertices around; fewer than two points give an
    /// empty mesh. The texture's v runs along the tube by length.
    static void Tube(const std::vector<Vec3>& points, float radius, int sides, std::vector<MeshVertex>& vertices,
                     std::vector<std::uint32_t>& indices);
};

} // namespace engine
