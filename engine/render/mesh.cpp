/*
 * Holds a mesh's triangles and keeps the bounds and revision in step with them. Both the
 * constructor and Set recompute the bounds, and Set alone raises the revision.
 */
#include "engine/render/mesh.h"

#include <atomic>

namespace engine
{

std::uint64_t Mesh::NextId()
{
    // Atomic, so meshes made on different threads still get different ids; 0 is not handed out.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

Mesh::Mesh(std::vector<MeshVertex> meshVertices, std::vector<std::uint32_t> meshIndices)
    : vertices(std::move(meshVertices)), indices(std::move(meshIndices))
{
    ComputeBounds();
}

void Mesh::Set(std::vector<MeshVertex> meshVertices, std::vector<std::uint32_t> meshIndices)
{
    vertices = std::move(meshVertices);
    indices = std::move(meshIndices);
    ComputeBounds();
    ++revision;
}

void Mesh::ComputeBounds()
{
    if (vertices.empty())
    {
        boundsMin = boundsMax = Vec3(0.0f);
        return;
    }
    // Starting from zero instead would pull the origin into the bounds of a mesh lying away from
    // it.
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices)
    {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

} // namespace engine
