/*
 * Turns a scene into the lists a backend draws in one frame. Build empties the previous frame's
 * lists, drops meshes outside the frustum, and files each remaining mesh under an opaque batch
 * found through a hash table or under a transparent batch of its own. The visible instances wait
 * in a temporary list until the batch sizes are known; they are then copied into one contiguous
 * array, and each batch gets a span into it. Ropes and particle effects are gathered last and are
 * not tested against the frustum.
 */
#include "engine/render/render_queue.h"

#include <algorithm>
#include <utility>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"

namespace engine
{

// Equal keys give equal hashes, which the probing relies on. The y scale is shifted by one bit
// because an equal x and y, such as 2 and 2, would otherwise cancel out in the xor. The three
// flags go into bits 0, 1 and 2.
std::size_t RenderQueue::Hash(const Key& k)
{
    std::size_t h = std::hash<std::uint64_t>()(k.mesh);
    h = h * 1000003u ^ std::hash<std::uint64_t>()(k.texture);
    h = h * 1000003u ^ std::hash<float>()(k.scale.x) ^ (std::hash<float>()(k.scale.y) << 1) ^ std::size_t(k.unlit) ^
        std::size_t(k.doubleSided) << 1 ^ std::size_t(k.mirrored) << 2;
    return h;
}

void RenderQueue::Clear()
{
    // Clearing keeps the capacity but destroys the batches, so the queue holds on to last frame's
    // meshes and textures until this point.
    opaque.clear();
    transparent.clear();
    ropes.clear();
    particles.clear();
    drawn.clear();
    instances.clear();
    ++frame; // every slot of the table is empty again
    meshCount = 0;
    culledCount = 0;
}

void RenderQueue::Reserve(std::size_t renderers)
{
    if (renderers <= reserved)
    {
        return;
    }
    // Growing at least twofold keeps a slowly growing scene from reallocating every frame: after
    // room for 100, a 101st renderer makes room for 200.
    reserved = std::max(renderers, reserved * 2);
    opaque.reserve(reserved);
    transparent.reserve(reserved);
    drawn.reserve(reserved);
    instances.reserve(reserved);
    firstInstance.reserve(reserved + 1);
    fill.reserve(reserved);
    std::size_t slots = 64;
    // Two slots per possible batch keep the table within its half-full limit even if no two
    // renderers share a batch. Doubling from 64 keeps the size a power of two, as the index mask
    // requires: 100 renderers get 256 slots.
    while (slots < reserved * 2)
    {
        slots *= 2;
    }
    Rehash(slots);
}

// Empties the table, growing it if needed but never shrinking it, and files the current opaque
// batches again. `slots` must be a power of two.
void RenderQueue::Rehash(std::size_t slots)
{
    // A fresh slot has frame 0, which counts as empty because Clear has already raised the frame
    // number to at least 1.
    table.assign(std::max(slots, table.size()), Slot{});
    const std::size_t mask = table.size() - 1;
    for (std::size_t b = 0; b < opaque.size(); ++b)
    {
        const Batch& batch = opaque[b];
        // Must be built from the same fields as the key in Build, or a batch filed again here
        // would not be found and a second one would be made for the same look.
        const Key key{batch.mesh->Id(),     batch.texture ? batch.texture->Id() : 0,
                      batch.unlit,          batch.doubleSided,
                      batch.mirrored,       batch.textureScale};
        std::size_t i = Hash(key) & mask;
        while (table[i].frame == frame)
        {
            i = (i + 1) & mask;
        }
        table[i] = {key, b, frame};
    }
}

// Probes linearly from the hashed slot until it meets the key or an empty slot. An empty slot
// proves the key is new this frame, because slots are not freed one by one within a frame. `look`
// is used only for a new batch.
std::size_t RenderQueue::OpaqueBatch(const Key& key, Batch look)
{
    // At most half full, so that probes stay short and always end.
    if ((opaque.size() + 1) * 2 > table.size())
    {
        Rehash(std::max<std::size_t>(64, table.size() * 2));
    }
    const std::size_t mask = table.size() - 1;
    std::size_t i = Hash(key) & mask;
    for (; table[i].frame == frame; i = (i + 1) & mask)
    {
        if (table[i].key == key)
        {
            return table[i].batch;
        }
    }
    // The slot takes the index the batch is about to get, so it is written before the push.
    table[i] = {key, opaque.size(), frame};
    opaque.push_back(std::move(look));
    return opaque.size() - 1;
}

namespace
{

/// The six planes of a view-projection matrix (Gribb and Hartmann), each (normal, distance) with
/// the normal pointing into the frustum.
void FrustumPlanes(const Mat4& m, Vec4 (&planes)[6])
{
    // glm indexes a matrix by column first, so a row has to be collected across the four columns.
    const Vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    planes[0] = row3 + row0;
    planes[1] = row3 - row0;
    planes[2] = row3 + row1;
    planes[3] = row3 - row1;
    planes[4] = row3 + row2;
    planes[5] = row3 - row2;
    for (Vec4& p : planes)
    {
        // Dividing by the normal's length turns plane values into true distances, which Visible
        // compares with a radius.
        p /= glm::length(Vec3(p));
    }
}

/// Whether a mesh's bounding sphere, placed by `model`, reaches into the frustum.
bool Visible(const Vec4 (&planes)[6], const Mesh& mesh, const Mat4& model)
{
    const Vec3 centre = Vec3(model * Vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
    // Under uneven scaling the longest axis decides: scales of 1, 1 and 3 enlarge the sphere
    // threefold.
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale;
    for (const Vec4& p : planes)
    {
        // The sphere is rejected only when it lies wholly behind one plane. One near a corner of
        // the frustum can pass all six tests and still be out of view.
        if (glm::dot(Vec3(p), centre) + p.w < -radius)
        {
            return false;
        }
    }
    return true;
}

} // namespace

void RenderQueue::Build(Scene& scene, const Camera& camera)
{
    Clear();
    const Vec3 eye = camera.GetNode()->Position();
    Vec4 planes[6];
    FrustumPlanes(camera.ProjectionMatrix() * camera.ViewMatrix(), planes);
    // Stands in for a missing material; created at the first Build and shared from then on.
    static const MaterialPtr plain = Material::Create();
    const std::vector<MeshRenderer*>& renderers = scene.Components<MeshRenderer>();
    Reserve(renderers.size());
    // First every visible mesh and its batch, then the instances laid out batch by batch, in the order met.
    for (MeshRenderer* renderer : renderers)
    {
        if (!renderer->Enabled() || !renderer->GetMesh())
        {
            continue;
        }
        const MaterialPtr& material = renderer->SharedMaterial();
        const Material& m = material ? *material : *plain;
        const Instance instance{renderer->GetNode()->LocalToWorld(), m.Color()};
        if (!Visible(planes, *renderer->GetMesh(), instance.model))
        {
            ++culledCount;
            continue;
        }
        ++meshCount;
        // A negative scale on one axis or on all three flips the winding, while on two axes the
        // flips cancel out, so the determinant's sign is what counts.
        const bool mirrored = glm::determinant(glm::mat3(instance.model)) < 0.0f;
        Batch look{renderer->GetMesh(), m.MainTexture(), m.TextureScale(), m.Unlit(), m.GetBlend(),
                   m.DoubleSided(),     mirrored,        {},               0.0f};
        if (m.GetBlend() != Material::Blend::Opaque)
        {
            // Measured to the model's origin, not to the centre of its bounds.
            look.distance = glm::length(Vec3(instance.model[3]) - eye);
            transparent.push_back(std::move(look));
            drawn.push_back({transparent.size() - 1, true, instance});
            continue;
        }
        // The colour is not part of the key, since every instance carries its own: meshes that
        // differ only in colour share a batch. The key is built before `look` is moved away.
        const Key key{look.mesh->Id(), look.texture ? look.texture->Id() : 0, look.unlit, look.doubleSided, mirrored,
                      look.textureScale};
        drawn.push_back({OpaqueBatch(key, std::move(look)), false, instance});
    }
    LayOutInstances();
    for (RopeRenderer* rope : scene.Components<RopeRenderer>())
    {
        if (rope->Enabled() && rope->Points().size() >= 2)
        {
            ropes.push_back(rope);
        }
    }
    for (ParticleEffect* effect : scene.Components<ParticleEffect>())
    {
        if (effect->Enabled() && effect->ParticleCount() > 0)
        {
            particles.push_back(effect);
        }
    }
}

std::size_t RenderQueue::ParticleCount() const
{
    std::size_t count = 0;
    for (const ParticleEffect* effect : particles)
    {
        count += effect->ParticleCount();
    }
    return count;
}

// A counting sort by batch: count the instances, sum the counts into start offsets, then copy each
// instance to its place. With opaque batches of 2 and 3 instances, firstInstance goes from {0, 2,
// 3} to {0, 2, 5}, and the transparent instances start at 5.
void RenderQueue::LayOutInstances()
{
    // Opaque batches first, each its instances together; then one instance for each transparent batch.
    firstInstance.assign(opaque.size() + 1, 0);
    for (const Drawn& d : drawn)
    {
        if (!d.transparent)
        {
            // Counting one place further on makes the running sum give each batch's start rather
            // than its end.
            ++firstInstance[d.batch + 1];
        }
    }
    for (std::size_t b = 1; b < firstInstance.size(); ++b)
    {
        firstInstance[b] += firstInstance[b - 1];
    }
    const std::size_t opaqueCount = firstInstance.back();
    fill.assign(firstInstance.begin(), firstInstance.end() - 1);
    instances.resize(drawn.size());
    for (const Drawn& d : drawn)
    {
        // fill moves on with each copy, so instances of one batch keep the order in which they
        // were met.
        instances[d.transparent ? opaqueCount + d.batch : fill[d.batch]++] = d.instance;
    }
    for (std::size_t b = 0; b < opaque.size(); ++b)
    {
        // The spans are taken only after the resize, which may move the array.
        opaque[b].instances = {instances.data() + firstInstance[b], firstInstance[b + 1] - firstInstance[b]};
    }
    for (std::size_t b = 0; b < transparent.size(); ++b)
    {
        transparent[b].instances = {instances.data() + opaqueCount + b, 1};
    }
    // Sorting must come last: until here `drawn` refers to transparent batches by their unsorted
    // position. Each batch takes its span along when it moves.
    std::sort(transparent.begin(), transparent.end(),
              [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
}

} // namespace engine
