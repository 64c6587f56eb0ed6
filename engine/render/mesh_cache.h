#pragma once

#include "engine/render/mesh.h"

namespace engine
{

/// The procedural shapes of MeshFactory, each made once per process for its exact parameters and shared
/// from then on: a template instantiated again, or a scene loaded again, draws the meshes the last one drew
/// (and the renderer, which keeps an uploaded mesh while it lives, uploads each only once). A shared mesh
/// is const: whoever needs to change one makes a Mesh of their own from MeshFactory.
///
/// Parameters are matched exactly, bit for bit (a shape of radius 0.3 and one of 0.30000001 are two
/// meshes), so that a shared mesh is always the very one MeshFactory would have made.
class MeshCache
{
public:
    static MeshPtr Box(Vec3 size);
    static MeshPtr RoundedBox(Vec3 size, float radius, int segments = 2);
    static MeshPtr Sphere(float radius, int segments = 16, int rings = 10);
    static MeshPtr Capsule(float radius, float height, int segments = 16, int capRings = 3);
    static MeshPtr Cylinder(float radius, float height, int segments = 16);
    static MeshPtr Cone(float radius, float height, int segments = 16);
    static MeshPtr Plane(float width, float depth, int cells = 1);
    static MeshPtr Torus(float majorRadius, float minorRadius, int segments = 18, int sides = 8);

    /// How many distinct meshes have been made so far (for tests).
    static std::size_t Size();
};

} // namespace engine
