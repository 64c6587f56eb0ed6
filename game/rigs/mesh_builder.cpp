/*
 * Merges several placed shapes into one mesh, by appending transformed copies of their vertices
 * and indices.
 */
#include "game/rigs/mesh_builder.h"

#include <memory>

namespace game
{

MeshBuilder& MeshBuilder::Add(const engine::Mesh& shape, engine::Vec3 offset, engine::Quat rotation, engine::Vec3 scale)
{
    // Indices of the new shape are shifted past the vertices already stored: with 24 present, its
    // index 3 becomes 27. This must be read before any vertex is pushed.
    const auto base = std::uint32_t(vertices.size());
    // No component of the scale may be zero. Points are scaled first, then rotated, then moved.
    const engine::Vec3 inverseScale = 1.0f / scale;
    for (const engine::MeshVertex& vertex : shape.Vertices())
    {
        // Normals go through the inverse scale so that squashed shapes stay lit correctly.
        vertices.push_back({offset + rotation * (vertex.position * scale),
                            glm::normalize(rotation * (vertex.normal * inverseScale)), vertex.uv});
    }
    for (const std::uint32_t index : shape.Indices())
    {
        indices.push_back(base + index);
    }
    return *this;
}

engine::MeshPtr MeshBuilder::Build() const
{
    // The builder keeps its data, so more shapes can be added and a further mesh built.
    return std::make_shared<engine::Mesh>(vertices, indices);
}

} // namespace game
