#include "game/controllers/vfx_manager.h"

#include <array>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_manager.h"

namespace game
{

namespace
{

constexpr int FireworkBurstCount = 15;
constexpr float FireworkInterval = 0.2f;

engine::ParticleEffectSettings FireworkSettings(int index)
{
    static constexpr std::array<engine::Vec4, 5> Colours{{{1.0f, 0.35f, 0.3f, 1.0f},
                                                           {1.0f, 0.85f, 0.25f, 1.0f},
                                                           {0.35f, 0.9f, 1.0f, 1.0f},
                                                           {0.6f, 1.0f, 0.4f, 1.0f},
                                                           {1.0f, 0.5f, 0.95f, 1.0f}}};
    engine::ParticleEffectSettings s;
    s.duration = 0.1f;
    s.burst = 60;
    s.maxParticles = 80;
    s.lifetime = {0.8f, 1.3f};
    s.speed = {3.0f, 5.0f};
    s.spreadDegrees = 180.0f;
    s.acceleration = {0.0f, -3.0f, 0.0f};
    s.drag = 1.2f;
    s.startSize = {0.25f, 0.4f};
    s.endSizeScale = 0.2f;
    s.startColor = Colours[std::size_t(index) % Colours.size()];
    s.endColor = engine::Vec4(glm::vec3(s.startColor), 0.0f);
    s.blend = engine::ParticleEffectSettings::Blend::Additive;
    return s;
}

} // namespace

void VfxManager::Awake()
{
    current = this;
}

void VfxManager::OnDestroy()
{
    if (current.Get() == this)
    {
        current.Reset();
    }
}

void VfxManager::Firework(engine::Node* platform)
{
    VfxManager* manager = current.Get();
    if (!manager || !platform)
    {
        return;
    }
    const engine::Ref<engine::Node> target(platform);
    for (int i = 0; i < FireworkBurstCount; ++i)
    {
        engine::TweenManager::Current().Call(
            FireworkInterval * float(i),
            [manager, target, i]
            {
                if (engine::Node* p = target.Get())
                {
                    manager->FireworkBurst(p, i);
                }
            },
            {.target = engine::Ref<engine::Object>(manager)});
    }
}

void VfxManager::FireworkBurst(engine::Node* platform, int index)
{
    ++fireworkBursts;
    // Spread the bursts round the platform in a fixed pattern, high enough to read against the sky.
    const float angle = 2.39996f * float(index);
    const engine::Vec3 offset(3.0f * std::cos(angle), 5.0f + float(index % 3), 3.0f * std::sin(angle) + 2.0f);
    engine::Node* burst = engine::Node::Create("Firework", GetNode());
    burst->SetPosition(platform->Position() + offset);
    auto* effect = burst->AddComponent<engine::ParticleEffect>(FireworkSettings(index));
    effect->SetSeed(std::uint32_t(1000 + index));
    effect->Play();
    engine::TweenManager::Current().Call(2.0f, [node = engine::Ref<engine::Node>(burst)]
                                         {
                                             if (engine::Node* n = node.Get())
                                             {
                                                 n->GetScene().Destroy(n);
                                             }
                                         });
}

} // namespace game
