#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh.h"

namespace game
{

/// Welds procedural shapes into one mesh, each placed by an offset, a rotation and a scale: the
/// way a rig's part (a forearm with its cuff, a head with its visor) becomes one draw.
class MeshBuilder
{
public:
    /// Adds `shape` turned by `rotation`, scaled by `scale` and then moved to `offset`.
    MeshBuilder& Add(const engine::Mesh& shape, engine::Vec3 offset, engine::Quat rotation = engine::IdentityRotation,
                     engine::Vec3 scale = engine::Vec3(1.0f));
    std::size_t TriangleCount() const { return indices.size() / 3; }
    engine::MeshPtr Build() const;

private:
    std::vector<engine::MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace game
