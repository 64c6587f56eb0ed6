#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine
{

class Scene;
class Camera;
class RopeRenderer;
class ParticleEffect;

/// What one frame draws in 3D, gathered from the scene (meshes whose bounds lie outside the view
/// are left out): opaque meshes grouped into batches of
/// instances that share a mesh, a texture and a facing (so that they can be drawn in one call), transparent
/// meshes one by one from far to near, ropes and particle effects. Shared by the backends, so the
/// null renderer does the same gathering as the real one.
class RenderQueue
{
public:
    struct Instance
    {
        Mat4 model;
        Vec4 color;
    };

    struct Batch
    {
        MeshPtr mesh;
        TexturePtr texture;
        Vec2 textureScale{1.0f};
        bool unlit = false;
        Material::Blend blend = Material::Blend::Opaque;
        bool doubleSided = false;
        /// Placed by a mirroring model matrix (negative determinant): its triangles wind the other way.
        bool mirrored = false;
        std::vector<Instance> instances;
        /// Distance from the camera (transparent batches only).
        float distance = 0.0f;
    };

    /// Gathers what is active and enabled in the scene as seen from `camera`.
    void Build(Scene& scene, const Camera& camera);
    void Clear();

    const std::vector<Batch>& Opaque() const { return opaque; }
    const std::vector<Batch>& Transparent() const { return transparent; }
    const std::vector<const RopeRenderer*>& Ropes() const { return ropes; }
    const std::vector<const ParticleEffect*>& Particles() const { return particles; }
    /// Meshes drawn this frame.
    std::size_t MeshCount() const { return meshCount; }
    /// Meshes left out because their bounds lie outside the camera's view.
    std::size_t CulledCount() const { return culledCount; }
    std::size_t ParticleCount() const;

private:
    struct Key
    {
        std::uint64_t mesh;
        std::uint64_t texture;
        bool unlit;
        bool doubleSided;
        bool mirrored;
        Vec2 scale;
        friend bool operator==(const Key&, const Key&) = default;
    };
    struct KeyHash
    {
        std::size_t operator()(const Key& k) const;
    };

    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
    std::vector<const RopeRenderer*> ropes;
    std::vector<const ParticleEffect*> particles;
    std::unordered_map<Key, std::size_t, KeyHash> batchOf;
    std::size_t meshCount = 0;
    std::size_t culledCount = 0;
};

} // namespace engine
