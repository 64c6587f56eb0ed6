#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine
{

/// Draws a mesh at its node's world transform with a material, while the component is enabled and
/// its node active.
class MeshRenderer : public Component
{
public:
    MeshRenderer() = default;
    MeshRenderer(MeshPtr mesh, MaterialPtr material) : mesh(std::move(mesh)), sharedMaterial(std::move(material)) {}

    const MeshPtr& GetMesh() const { return mesh; }
    void SetMesh(MeshPtr value) { mesh = std::move(value); }

    /// The material as given, possibly shared with other renderers.
    const MaterialPtr& SharedMaterial() const { return sharedMaterial; }
    void SetSharedMaterial(MaterialPtr value);
    /// This renderer's own material: on first use a copy of the shared material is made and used
    /// from then on, so changing it changes this renderer only. Never null (a white material when
    /// none was given).
    Material& GetMaterial();
    /// Whether GetMaterial has made this renderer its own copy.
    bool HasInstanceMaterial() const { return ownsMaterial; }

private:
    MeshPtr mesh;
    MaterialPtr sharedMaterial;
    bool ownsMaterial = false;
};

} // namespace engine
