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
    h = h * 1000003u ^ std::hash<float>()(k.scale.x) ^ (std::hash<float>()(k.scale.y) << 1) ^ std::size_t(k.unlit);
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
}

void RenderQueue::Build(Scene& scene, const Camera& camera)
{
    Clear();
    const Vec3 eye = camera.GetNode()->Position();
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
        ++meshCount;
        if (m.GetBlend() != Material::Blend::Opaque)
        {
            Batch batch{renderer->GetMesh(), m.MainTexture(), m.TextureScale(), m.Unlit(), m.GetBlend(), {instance}};
            batch.distance = glm::length(Vec3(instance.model[3]) - eye);
            transparent.push_back(std::move(batch));
            continue;
        }
        const Key key{renderer->GetMesh()->Id(), m.MainTexture() ? m.MainTexture()->Id() : 0, m.Unlit(),
                      m.TextureScale()};
        auto [slot, added] = batchOf.try_emplace(key, opaque.size());
        if (added)
        {
            opaque.push_back({renderer->GetMesh(), m.MainTexture(), m.TextureScale(), m.Unlit(), m.GetBlend(), {}});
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
