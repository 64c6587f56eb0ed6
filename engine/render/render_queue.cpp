#include "engine/render/render_queue.h"

#include <algorithm>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"

namespace engine
{

std::size_t RenderQueue::KeyHash::operator()(const Key& k) const
{
    std::size_t h = std::hash<std::uint64_t>()(k.mesh);
    h = h * 1000003u ^ std::hash<std::uint64_t>()(k.texture);
    h = h * 1000003u ^ std::hash<float>()(k.scale.x) ^ (std::hash<float>()(k.scale.y) << 1) ^ std::size_t(k.unlit) ^
        std::size_t(k.doubleSided) << 1 ^ std::size_t(k.mirrored) << 2;
    return h;
}

void RenderQueue::Clear()
{
    opaque.clear();
    transparent.clear();
    ropes.clear();
    particles.clear();
    batchOf.clear();
    meshCount = 0;
    culledCount = 0;
}

namespace
{

/// The six planes of a view-projection matrix (Gribb and Hartmann), each (normal, distance) with
/// the normal pointing into the frustum.
void FrustumPlanes(const Mat4& m, Vec4 (&planes)[6])
{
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
        p /= glm::length(Vec3(p));
    }
}

/// Whether a mesh's bounding sphere, placed by `model`, reaches into the frustum.
bool Visible(const Vec4 (&planes)[6], const Mesh& mesh, const Mat4& model)
{
    const Vec3 centre = Vec3(model * Vec4((mesh.BoundsMin() + mesh.BoundsMax()) * 0.5f, 1.0f));
    const float scale =
        std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
    const float radius = glm::length(mesh.BoundsMax() - mesh.BoundsMin()) * 0.5f * scale;
    for (const Vec4& p : planes)
    {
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
    for (MeshRenderer* renderer : scene.FindComponents<MeshRenderer>())
    {
        if (!renderer->Enabled() || !renderer->GetMesh())
        {
            continue;
        }
        const MaterialPtr& material = renderer->SharedMaterial();
        static const MaterialPtr plain = Material::Create();
        const Material& m = material ? *material : *plain;
        const Instance instance{renderer->GetNode()->LocalToWorld(), m.Color()};
        if (!Visible(planes, *renderer->GetMesh(), instance.model))
        {
            ++culledCount;
            continue;
        }
        ++meshCount;
        const bool mirrored = glm::determinant(glm::mat3(instance.model)) < 0.0f;
        if (m.GetBlend() != Material::Blend::Opaque)
        {
            Batch batch{renderer->GetMesh(), m.MainTexture(), m.TextureScale(), m.Unlit(),
                        m.GetBlend(),        m.DoubleSided(), mirrored,         {instance}};
            batch.distance = glm::length(Vec3(instance.model[3]) - eye);
            transparent.push_back(std::move(batch));
            continue;
        }
        const Key key{renderer->GetMesh()->Id(),
                      m.MainTexture() ? m.MainTexture()->Id() : 0,
                      m.Unlit(),
                      m.DoubleSided(),
                      mirrored,
                      m.TextureScale()};
        auto [slot, added] = batchOf.try_emplace(key, opaque.size());
        if (added)
        {
            opaque.push_back({renderer->GetMesh(),
                              m.MainTexture(),
                              m.TextureScale(),
                              m.Unlit(),
                              m.GetBlend(),
                              m.DoubleSided(),
                              mirrored,
                              {}});
        }
        opaque[slot->second].instances.push_back(instance);
    }
    std::sort(transparent.begin(), transparent.end(),
              [](const Batch& a, const Batch& b) { return a.distance > b.distance; });
    for (RopeRenderer* rope : scene.FindComponents<RopeRenderer>())
    {
        if (rope->Enabled() && rope->Points().size() >= 2)
        {
            ropes.push_back(rope);
        }
    }
    for (ParticleEffect* effect : scene.FindComponents<ParticleEffect>())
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

} // namespace engine
