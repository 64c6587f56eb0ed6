#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math.h"

namespace engine
{

struct MeshVertex
{
    Vec3 position;
    Vec3 normal;
    Vec2 uv;
};

/// Triangles in memory: vertices with normals and texture coordinates, and indices, three per
/// triangle. The renderer uploads a mesh when it first draws it and again after every change
/// (Revision). Shared by pointer.
class Mesh
{
public:
    Mesh() = default;
    Mesh(std::vector<MeshVertex> meshVertices, std::vector<std::uint32_t> meshIndices);

    const std::vector<MeshVertex>& Vertices() const { return vertices; }
    const std::vector<std::uint32_t>& Indices() const { return indices; }
    /// Replaces the triangles; the renderer uploads them again.
    void Set(std::vector<MeshVertex> meshVertices, std::vector<std::uint32_t> meshIndices);
    /// Local axis-aligned bounds.
    Vec3 BoundsMin() const { return boundsMin; }
    Vec3 BoundsMax() const { return boundsMax; }

    std::uint64_t Id() const { return id; }
    std::uint64_t Revision() const { return revision; }

private:
    void ComputeBounds();

    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    Vec3 boundsMin{0.0f};
    Vec3 boundsMax{0.0f};
    std::uint64_t id = NextId();
    std::uint64_t revision = 1;

    static std::uint64_t NextId();
};

using MeshPtr = std::shared_ptr<const Mesh>;

} // namespace engine
