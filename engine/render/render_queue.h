#pragma once

#include <cstdint>
#include <span>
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
/// null renderer does the same gathering as the real one. The queue keeps its memory from frame to frame, sized
/// to the most mesh renderers the scene has had (the batches, every instance in one list, the batch table): a
/// frame allocates only when the scene has grown.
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
        /// In the queue's own storage: valid until the next Build or Clear.
        std::span<const Instance> instances;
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
    /// A slot of the open-addressing table from key to opaque batch; a slot of an older frame counts as empty.
    struct Slot
    {
        Key key{};
        std::size_t batch = 0;
        std::uint64_t frame = 0;
    };
    /// A visible mesh, before the instances are laid out batch by batch.
    struct Drawn
    {
        std::size_t batch;
        bool transparent;
        Instance instance;
    };

    static std::size_t Hash(const Key& k);
    /// The index of the opaque batch of that key, made when the frame has none yet.
    std::size_t OpaqueBatch(const Key& key, Batch look);
    /// Room for `renderers` mesh renderers, so that frames allocate nothing until the scene grows past it.
    void Reserve(std::size_t renderers);
    /// Lays the drawn instances out batch by batch (opaque first) and points every batch at its own.
    void LayOutInstances();
    void Rehash(std::size_t slots);

    std::vector<Batch> opaque;
    std::vector<Batch> transparent;
    std::vector<const RopeRenderer*> ropes;
    std::vector<const ParticleEffect*> particles;
    std::vector<Drawn> drawn;
    std::vector<Instance> instances;
    /// Where each opaque batch's instances begin (one more: where they all end), and the next free place of each.
    std::vector<std::size_t> firstInstance;
    std::vector<std::size_t> fill;
    std::vector<Slot> table;
    std::uint64_t frame = 0;
    std::size_t reserved = 0;
    std::size_t meshCount = 0;
    std::size_t culledCount = 0;
};

} // namespace engine
