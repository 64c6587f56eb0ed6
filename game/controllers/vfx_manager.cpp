/*
 * Builds a fixed set of particle effects when the manager wakes and replays them wherever they are
 * asked for. Small helpers fill in particle settings, recipes combine them into a main effect with
 * optional layers, and Build turns a recipe into a node with one child per layer. The static calls
 * reach these instances through class-wide references, so Awake must have run before they show
 * anything. A request normally moves and restarts its effect, while body ice only adds particles
 * to it. Fireworks are queued on the tween manager and pick their place when each burst fires.
 */
#include "game/controllers/vfx_manager.h"

#include <array>
#include <iterator>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/gather.h"

namespace game
{

namespace
{

using engine::ParticleEffectSettings;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using Blend = ParticleEffectSettings::Blend;

// With 0.2 s between them, the 15 bursts start from 0 s to 2.8 s after the call.
constexpr int FireworkBurstCount = 15;
constexpr float FireworkInterval = 0.2f;
constexpr int BodyIceShards = 3;
const Vec3 Gravity(0.0f, -9.81f, 0.0f);

/// A short burst: everything leaves at once.
ParticleEffectSettings Burst(int count, Vec2 lifetime, Vec2 speed, Vec2 size, Vec4 from, Vec4 to, Blend blend)
{
    ParticleEffectSettings s;
    s.duration = 0.1f;
    s.burst = count;
    // Room for two bursts: 18 sparks allow 36 particles. A count of 0 would allow none, so the
    // body ice recipe sets its own limit.
    s.maxParticles = count * 2;
    s.lifetime = lifetime;
    s.speed = speed;
    s.startSize = size;
    s.startColor = from;
    s.endColor = to;
    s.blend = blend;
    return s;
}

/// The bright core every impact starts with: one large dot that shrinks away fast.
ParticleEffectSettings Flash(float size, Vec4 colour)
{
    // Both ends of each range are equal, so the dot always lives 0.12 s and stands still. It keeps
    // its colour while its alpha runs to 0.
    ParticleEffectSettings s =
        Burst(1, {0.12f, 0.12f}, {0.0f, 0.0f}, {size, size}, colour, Vec4(Vec3(colour), 0.0f), Blend::Additive);
    s.endSizeScale = 1.4f;
    return s;
}

// The end colour is 60% of the start colour with alpha 0, so (1, 0.55, 0.1) darkens to (0.6, 0.33,
// 0.06) as it fades. The caller's acceleration sets the character: downwards for falling sparks,
// upwards for embers, zero for electricity.
ParticleEffectSettings Sparks(int count, Vec4 colour, Vec2 speed, Vec2 lifetime, Vec2 size, Vec3 acceleration)
{
    ParticleEffectSettings s =
        Burst(count, lifetime, speed, size, colour, Vec4(Vec3(colour) * 0.6f, 0.0f), Blend::Additive);
    s.drag = 2.5f;
    s.acceleration = acceleration;
    s.endSizeScale = 0.3f;
    return s;
}

// Particles start between half and full size, 0.6 to 1.2 for a size of 1.2. The alpha of the outer
// colour is ignored, since the end colour is always transparent.
ParticleEffectSettings Fireball(int count, float size, Vec4 inner, Vec4 outer)
{
    // Blended, not added: a burst of many particles stays orange instead of washing out to white.
    ParticleEffectSettings s =
        Burst(count, {0.35f, 0.65f}, {1.5f, 4.5f}, {0.5f * size, size}, inner, Vec4(Vec3(outer), 0.0f), Blend::Alpha);
    s.shapeRadius = 0.25f;
    s.drag = 3.5f;
    s.endSizeScale = 1.8f;
    s.acceleration = Vec3(0.0f, 1.5f, 0.0f);
    return s;
}

// Alpha blending is needed because added light cannot darken what lies behind it. The lifetime of
// 0.9 to 1.5 s outlasts the fireball's 0.35 to 0.65 s, so smoke remains once the fire is gone.
ParticleEffectSettings Smoke(int count, float size, Vec4 colour)
{
    ParticleEffectSettings s = Burst(count, {0.9f, 1.5f}, {0.8f, 2.2f}, {0.4f * size, 0.7f * size}, colour,
                                     Vec4(Vec3(colour), 0.0f), Blend::Alpha);
    s.shapeRadius = 0.3f;
    s.drag = 2.0f;
    s.endSizeScale = 3.2f;
    s.acceleration = Vec3(0.0f, 1.2f, 0.0f);
    return s;
}

// The main settings go on the effect's own node and each layer on a child node, because one
// particle component takes one set of settings.
struct EffectRecipe
{
    // Must stay declared before layerName, whose initialiser reads it. Only the pointer is kept,
    // so the name has to be a string literal or live as long as the recipe.
    const char* name;
    ParticleEffectSettings main;
    std::vector<ParticleEffectSettings> layers;
    /// The name of the layers' nodes ("Hit Layer").
    std::string layerName = std::string(name) + " Layer";
};

/// Every effect is sized for a portrait phone: a hit reads at 10 units, an explosion fills a robot's height.
EffectRecipe HitRecipe()
{
    return {"Hit",
            Sparks(18, {1.0f, 0.95f, 0.7f, 1.0f}, {3.0f, 6.0f}, {0.2f, 0.4f}, {0.12f, 0.2f}, Gravity * 0.5f),
            {Flash(0.7f, {1.0f, 1.0f, 0.9f, 1.0f})}};
}

EffectRecipe HitFireRecipe()
{
    // The positive vertical acceleration makes these embers rise, where the plain hit's sparks
    // fall at half gravity.
    ParticleEffectSettings embers =
        Sparks(24, {1.0f, 0.55f, 0.1f, 1.0f}, {2.0f, 5.0f}, {0.35f, 0.7f}, {0.15f, 0.28f}, {0.0f, 2.5f, 0.0f});
    return {"Hit Fire",
            embers,
            {Flash(0.8f, {1.0f, 0.6f, 0.2f, 1.0f}),
             Fireball(6, 0.5f, {1.0f, 0.7f, 0.2f, 1.0f}, {0.9f, 0.15f, 0.05f, 1.0f})}};
}

EffectRecipe HitIceRecipe()
{
    // Built on Burst and not on Sparks, which would make the shards additive: ice is blended so
    // that it looks solid.
    ParticleEffectSettings shards = Burst(20, {0.4f, 0.8f}, {2.5f, 5.0f}, {0.12f, 0.22f}, {0.8f, 0.97f, 1.0f, 1.0f},
                                          {0.55f, 0.85f, 1.0f, 0.0f}, Blend::Alpha);
    shards.acceleration = Gravity * 0.7f;
    shards.drag = 1.0f;
    return {"Hit Ice", shards, {Flash(0.8f, {0.7f, 0.95f, 1.0f, 1.0f})}};
}

EffectRecipe HitElectricRecipe()
{
    // Without acceleration the sparks fly straight. They are the fastest and shortest-lived of the
    // four hits, which makes them read as a discharge.
    return {"Hit Electric",
            Sparks(26, {0.55f, 0.8f, 1.0f, 1.0f}, {5.0f, 9.0f}, {0.12f, 0.3f}, {0.1f, 0.18f}, Vec3(0.0f)),
            {Flash(0.9f, {0.8f, 0.9f, 1.0f, 1.0f})}};
}

// The three explosions share counts, sizes and speeds, and differ only in name and in the four
// colours passed in. The flash colour is the same for all.
EffectRecipe ExplosionRecipe(const char* name, Vec4 inner, Vec4 outer, Vec4 smoke, Vec4 sparks)
{
    return {name,
            Fireball(40, 1.2f, inner, outer),
            {Flash(1.8f, Vec4(1.0f, 0.9f, 0.7f, 0.8f)), Smoke(14, 0.9f, smoke),
             Sparks(30, sparks, {5.0f, 10.0f}, {0.4f, 0.8f}, {0.1f, 0.18f}, Gravity)}};
}

EffectRecipe BodyIceRecipe()
{
    // Played three shards at a time, once per piece of a shattered statue: large enough to read alone.
    ParticleEffectSettings s = Burst(0, {0.7f, 1.1f}, {2.0f, 4.0f}, {0.3f, 0.45f}, {0.85f, 0.97f, 1.0f, 1.0f},
                                     {0.6f, 0.85f, 1.0f, 0.0f}, Blend::Alpha);
    // With a burst of 0, playing this effect releases nothing: its particles come from Emit alone.
    // The limit of 96 leaves room for 32 calls of three shards at once.
    s.maxParticles = 96;
    s.acceleration = Gravity * 0.8f;
    s.endSizeScale = 0.4f;
    return {"Body Ice", s, {}};
}

EffectRecipe ArmorExplosionRecipe()
{
    ParticleEffectSettings chips = Burst(16, {0.5f, 0.9f}, {3.0f, 6.0f}, {0.14f, 0.26f}, {0.75f, 0.78f, 0.82f, 1.0f},
                                         {0.45f, 0.47f, 0.5f, 0.0f}, Blend::Alpha);
    chips.acceleration = Gravity;
    chips.endSizeScale = 0.7f;
    return {"Armor Explosion",
            chips,
            {Flash(1.0f, {1.0f, 0.9f, 0.55f, 1.0f}),
             Sparks(14, {1.0f, 0.85f, 0.4f, 1.0f}, {4.0f, 7.0f}, {0.15f, 0.3f}, {0.08f, 0.14f}, Gravity * 0.5f)}};
}

ParticleEffectSettings FireworkSettings(Vec4 colour)
{
    ParticleEffectSettings s =
        Burst(60, {0.8f, 1.3f}, {3.0f, 5.0f}, {0.25f, 0.4f}, colour, Vec4(Vec3(colour), 0.0f), Blend::Additive);
    // Replaces the 120 that Burst would allow for 60 particles. A restart stops the effect first,
    // so one burst and some spare room are enough.
    s.maxParticles = 80;
    s.acceleration = {0.0f, -3.0f, 0.0f};
    s.drag = 1.2f;
    s.endSizeScale = 0.2f;
    return s;
}

/// The one-shot effects in the order the manager publishes them (the order of their seeds): the same for every
/// scene, so made once per process.
const std::array<EffectRecipe, 9>& Recipes()
{
    // The order must match the list of references in Awake, which pairs the two by index.
    static const std::array<EffectRecipe, 9> recipes = {
        HitRecipe(),
        HitFireRecipe(),
        HitIceRecipe(),
        HitElectricRecipe(),
        ExplosionRecipe("Explosion", {1.0f, 0.85f, 0.35f, 1.0f}, {0.95f, 0.3f, 0.05f, 1.0f},
                        {0.35f, 0.33f, 0.32f, 0.45f}, {1.0f, 0.7f, 0.25f, 1.0f}),
        ExplosionRecipe("Explosion Fire", {1.0f, 0.6f, 0.1f, 1.0f}, {0.85f, 0.1f, 0.02f, 1.0f},
                        {0.22f, 0.16f, 0.12f, 0.5f}, {1.0f, 0.45f, 0.1f, 1.0f}),
        ExplosionRecipe("Explosion Electric", {0.7f, 0.9f, 1.0f, 1.0f}, {0.2f, 0.35f, 1.0f, 1.0f},
                        {0.2f, 0.22f, 0.3f, 0.7f}, {0.6f, 0.85f, 1.0f, 1.0f}),
        BodyIceRecipe(),
        ArmorExplosionRecipe(),
    };
    return recipes;
}

/// The boss-death show's bursts, one per colour.
const std::array<EffectRecipe, 5>& FireworkRecipes()
{
    static const std::array<EffectRecipe, 5> recipes = {
        EffectRecipe{"Firework", FireworkSettings({1.0f, 0.35f, 0.3f, 1.0f}), {}},
        EffectRecipe{"Firework", FireworkSettings({1.0f, 0.85f, 0.25f, 1.0f}), {}},
        EffectRecipe{"Firework", FireworkSettings({0.35f, 0.9f, 1.0f, 1.0f}), {}},
        EffectRecipe{"Firework", FireworkSettings({0.6f, 1.0f, 0.4f, 1.0f}), {}},
        EffectRecipe{"Firework", FireworkSettings({1.0f, 0.5f, 0.95f, 1.0f}), {}},
    };
    return recipes;
}

// The main effect takes the given seed and its layers the ones after it: an explosion seeded 2050
// has layers 2051, 2052 and 2053. Awake steps seeds by 10, so a recipe can have up to nine layers
// before seeds overlap.
engine::ParticleEffect* Build(engine::Node* parent, const EffectRecipe& recipe, std::uint32_t seed)
{
    engine::Node* node = engine::Node::Create(recipe.name, parent);
    auto* effect = node->AddComponent<engine::ParticleEffect>(recipe.main);
    effect->SetSeed(seed);
    for (std::size_t i = 0; i < recipe.layers.size(); ++i)
    {
        engine::Node* layer = engine::Node::Create(recipe.layerName, node);
        auto* part = layer->AddComponent<engine::ParticleEffect>(recipe.layers[i]);
        part->SetSeed(seed + 1 + std::uint32_t(i));
    }
    return effect;
}

/// Moves the effect there and starts it again from its first burst (its layers with it).
void PlayAt(const engine::Ref<engine::ParticleEffect>& ref, Vec3 position)
{
    // Null before a manager has woken or once the effect's node is gone, and the request is then
    // dropped.
    engine::ParticleEffect* effect = ref.Get();
    if (!effect)
    {
        return;
    }
    // The move comes before the restart, so that the first burst leaves from the new place.
    effect->GetNode()->SetPosition(position);
    ForEachInChildren<engine::ParticleEffect>(*effect->GetNode(),
                                              [](engine::ParticleEffect& part)
                                              {
                                                  part.Stop();
                                                  part.Play();
                                              });
}

} // namespace

void VfxManager::Awake()
{
    // The last manager to wake takes over, and its effects replace those published by an earlier
    // one.
    current = this;
    engine::Node* node = GetNode();
    std::uint32_t seed = 2000;
    // Entry i receives recipe i, so a new effect needs the same position in both lists. The
    // assertion below compares only their lengths: swapping two entries still compiles but plays
    // the wrong effect.
    engine::Ref<engine::ParticleEffect>* const published[] = {
        &hitVfx,           &hitFireVFX,           &hitIceVFX,  &hitElectricVFX,   &explosionVfx,
        &explosionFireVFX, &explosionElectricVFX, &bodyIceVFX, &armorExplosionVfx};
    static_assert(std::size(published) == std::tuple_size_v<std::decay_t<decltype(Recipes())>>);
    // The seed is raised before each use, giving 2010 for the first effect and 2090 for the ninth.
    // The fireworks carry on from 2100 to 2140.
    for (std::size_t i = 0; i < std::size(published); ++i)
    {
        *published[i] = Build(node, Recipes()[i], seed += 10);
    }
    // The list is static and may still hold an earlier manager's effects, to which the new ones
    // would otherwise be appended.
    fireworksVfx.clear();
    for (const EffectRecipe& recipe : FireworkRecipes())
    {
        fireworksVfx.emplace_back(Build(node, recipe, seed += 10));
    }
}

void VfxManager::OnDestroy()
{
    // When a new manager wakes before the old one is destroyed, current already points to the new
    // one and must be left alone.
    if (current.Get() == this)
    {
        current.Reset();
    }
}

// The references are static and outlive a scene, so they are emptied by hand. The effect nodes
// themselves are not destroyed here.
void VfxManager::ResetForTests()
{
    for (engine::Ref<engine::ParticleEffect>* effect :
         {&hitVfx, &hitFireVFX, &hitIceVFX, &hitElectricVFX, &explosionVfx, &explosionFireVFX, &explosionElectricVFX,
          &bodyIceVFX, &armorExplosionVfx})
    {
        effect->Reset();
    }
    fireworksVfx.clear();
    current.Reset();
}

void VfxManager::Hit(Vec3 position)
{
    PlayAt(hitVfx, position);
}

void VfxManager::HitFire(Vec3 position)
{
    PlayAt(hitFireVFX, position);
}

void VfxManager::HitIce(Vec3 position)
{
    PlayAt(hitIceVFX, position);
}

void VfxManager::HitElectric(Vec3 position)
{
    PlayAt(hitElectricVFX, position);
}

void VfxManager::Explosion(Vec3 position)
{
    PlayAt(explosionVfx, position);
}

void VfxManager::ExplosionFire(Vec3 position)
{
    PlayAt(explosionFireVFX, position);
}

void VfxManager::ExplosionElectric(Vec3 position)
{
    PlayAt(explosionElectricVFX, position);
}

void VfxManager::ArmorExplosion(Vec3 position)
{
    PlayAt(armorExplosionVfx, position);
}

void VfxManager::BodyIce(Vec3 position)
{
    if (engine::ParticleEffect* effect = bodyIceVFX.Get())
    {
        // There is no Stop or Play here: pieces of one statue can break off in quick succession,
        // and a restart would cut short the shards of the piece before.
        effect->GetNode()->SetPosition(position);
        effect->Emit(BodyIceShards);
    }
}

void VfxManager::Firework(engine::Node* finishPlatform)
{
    VfxManager* manager = current.Get();
    if (!manager || !finishPlatform || fireworksVfx.empty())
    {
        return;
    }
    // Bursts fire up to 2.8 s later, when the platform may be gone. The reference lets each
    // callback find that out, which a plain pointer could not.
    const engine::Ref<engine::Node> platform(finishPlatform);
    for (int i = 0; i < FireworkBurstCount; ++i)
    {
        // The colour is drawn now, the place only when the burst fires. Each colour has a single
        // instance, so drawing one twice running restarts it 0.2 s after its first burst.
        const int k = engine::Random::Range(0, int(fireworksVfx.size()));
        // The callback uses the manager pointer without a check and relies on the target given
        // with the call to tie it to the manager's life. Real time keeps the pace even when game
        // time is slowed.
        engine::TweenManager::Current().Call(FireworkInterval * float(i),
                                             [manager, platform, k]
                                             {
                                                 if (engine::Node* p = platform.Get())
                                                 {
                                                     manager->FireworkBurst(p, k);
                                                 }
                                             },
                                             {.realTime = true, .target = engine::Ref<engine::Object>(manager)});
    }
}

void VfxManager::FireworkBurst(engine::Node* platform, int index)
{
    ++fireworkBursts;
    // Between 4 and 10 units above the platform.
    const float height = 7.0f + engine::Random::Range(-3.0f, 3.0f);
    const int side = engine::Random::Range(0, 2);
    // Either side is equally likely, but the 2 units on both sides of the centre line stay free,
    // so no burst covers the middle of the view along the platform.
    const float across = side == 0 ? engine::Random::Range(2.0f, 6.0f) : engine::Random::Range(-6.0f, -2.0f);
    const float depth = engine::Random::Range(3.0f, 12.0f);
    // Height follows the world's up, the other two offsets the platform's own axes. With a height
    // of 8, across -4 and depth 5, the burst appears 8 above, 4 to the left and 5 ahead of the
    // platform.
    const Vec3 position =
        platform->Position() + Vec3(0.0f, height, 0.0f) + platform->Right() * across + platform->Forward() * depth;
    PlayAt(fireworksVfx[std::size_t(index)], position);
}

namespace
{
// Exists for the side effect of its initialiser, which registers the reset during static
// initialisation before any manager is created.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::VfxManager", &VfxManager::ResetForTests);
} // namespace

} // namespace game
