#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
class ParticleEffect;
} // namespace engine

namespace game
{

/// The scene's one-shot visual effects. Each kind is one effect placed in the scene in advance (a child of
/// the manager's node); playing a kind moves that instance to the place and starts it again, so a second
/// request moves the effect of the first. The effects are published class-wide when the manager wakes, so
/// that the static operations reach them; with no manager in the scene they do nothing.
class VfxManager : public engine::Component
{
public:
    /// A rope end hooking: plain, fire, ice and electric.
    static void Hit(engine::Vec3 position);
    static void HitFire(engine::Vec3 position);
    static void HitIce(engine::Vec3 position);
    static void HitElectric(engine::Vec3 position);
    /// An enemy's death, a dangerous obstacle's arrival, a destructible obstacle or a gas bottle.
    static void Explosion(engine::Vec3 position);
    static void ExplosionFire(engine::Vec3 position);
    static void ExplosionElectric(engine::Vec3 position);
    /// A frozen enemy's piece breaking off: exactly 3 shards, without restarting the effect.
    static void BodyIce(engine::Vec3 position);
    /// An armor plate coming off.
    static void ArmorExplosion(engine::Vec3 position);
    /// The boss-death show: 15 bursts, 0.2 s apart in real time, over and in front of the given platform.
    /// Nothing without a platform.
    static void Firework(engine::Node* finishPlatform);

    static VfxManager* Current() { return current.Get(); }

    static inline engine::Ref<engine::ParticleEffect> hitVfx, hitFireVFX, hitIceVFX, hitElectricVFX, explosionVfx,
        explosionFireVFX, explosionElectricVFX, bodyIceVFX, armorExplosionVfx;
    static inline std::vector<engine::Ref<engine::ParticleEffect>> fireworksVfx;

    /// Forgets the published effects (registered with engine::ResetRegistry).
    static void ResetForTests();

    void Awake() override;
    void OnDestroy() override;

    /// Bursts started by Firework so far in this scene.
    int FireworkBursts() const { return fireworkBursts; }

private:
    void FireworkBurst(engine::Node* platform, int index);

    int fireworkBursts = 0;
    static inline engine::Ref<VfxManager> current;
};

} // namespace game
