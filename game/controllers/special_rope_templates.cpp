#include "game/controllers/special_rope_templates.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"
#include "game/controllers/end_of_special_rope_dart.h"
#include "game/controllers/end_of_special_rope_electric.h"
#include "game/controllers/end_of_special_rope_fire.h"
#include "game/controllers/end_of_special_rope_ice.h"
#include "game/controllers/rope_crackle.h"
#include "game/controllers/rope_shedding.h"
#include "game/controllers/rope_templates.h"
#include "game/controllers/special_rope_dart.h"
#include "game/controllers/special_rope_electric.h"
#include "game/controllers/special_rope_fire.h"
#include "game/controllers/special_rope_ice.h"
#include "game/controllers/tags.h"
#include "game/obstacles/model_kit.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;
using model_kit::Paint;

/// Reach of the fire and electric ropes' explosions, units.
constexpr float ExplosionRadius = 1.5f;

/// Particles that live a short while where they are born: an end's trail, or what a rope sheds along itself.
engine::ParticleEffectSettings Shed(Vec4 start, Vec4 end, Vec2 lifetime, Vec2 speed, Vec2 size, Vec3 acceleration,
                                    engine::ParticleEffectSettings::Blend blend)
{
    engine::ParticleEffectSettings s;
    s.burst = 0;
    s.maxParticles = 160;
    s.lifetime = lifetime;
    s.speed = speed;
    s.startSize = size;
    s.startColor = start;
    s.endColor = end;
    s.acceleration = acceleration;
    s.blend = blend;
    return s;
}

/// The same particles streaming off an end at `rate` a second, as it flies and while it holds.
engine::ParticleEffectSettings Trail(engine::ParticleEffectSettings s, float rate)
{
    s.looping = true;
    s.rate = rate;
    s.maxParticles = 96;
    return s;
}

/// How one special rope looks: its line, what its ends are drawn as and what it sheds.
struct Look
{
    float radius = 0.03f;
    Vec4 colour{1.0f};
    /// A glowing line: drawn in its colour whatever the light.
    bool glows = false;
    /// Builds what an end is drawn as under the end's node.
    void (*dressEnd)(engine::Node& end) = nullptr;
    /// Streams off each end; none when `trailRate` is 0.
    engine::ParticleEffectSettings trail{};
    float trailRate = 0.0f;
    /// Shed along the whole line, per unit of its length each second; none when 0.
    engine::ParticleEffectSettings shed{};
    float shedPerUnit = 0.0f;
};

/// The explosion child: a kinematic trigger sphere tagged `tag`, off at rest.
engine::Node* BuildExplosion(engine::Node& root, const char* tag)
{
    engine::Node* blast = engine::Node::Create("Explosion", &root);
    blast->SetTag(tag);
    blast->AddComponent<engine::SphereCollider>(
        engine::SphereColliderSettings{.radius = ExplosionRadius, .isTrigger = true});
    blast->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.mass = 1.0f, .isKinematic = true});
    blast->SetActive(false);
    return blast;
}

template <typename Rope, typename End>
Rope& BuildSpecialRope(engine::Node& root, const Look& look)
{
    RopeController::Links links = BuildRopeLinks(root, AddEnd<End>, look.radius);
    links.ropeRenderer->SetColor(look.colour);
    links.ropeRenderer->SetUnlit(look.glows);
    for (EndOfRopeController* end : {links.endOfRopeControllerFirst.Get(), links.endOfRopeControllerSecond.Get()})
    {
        look.dressEnd(*end->GetNode());
        if (look.trailRate > 0.0f)
        {
            model_kit::Effect(*end->GetNode(), "Trail", Vec3(0.0f), Trail(look.trail, look.trailRate))->Play();
        }
    }
    if (look.shedPerUnit > 0.0f)
    {
        engine::ParticleEffect* shed = model_kit::Effect(root, "Shedding", Vec3(0.0f), look.shed);
        root.AddComponent<RopeShedding>(links.ropeRenderer, shed, look.shedPerUnit);
    }
    return *root.AddComponent<Rope>(std::move(links));
}

// ---- Dart: a thin dark line between two barbed steel darts with red flights ----

void DressDart(engine::Node& end)
{
    // Cones stand along their up axis; the end's forward is its flight, so a turn of 90 about x points one along it.
    const auto steel = Paint(Vec4(0.86f, 0.88f, 0.92f, 1.0f));
    const auto flight = Paint(Vec4(0.92f, 0.16f, 0.12f, 1.0f));
    model_kit::Part(end, "Head", engine::MeshCache::Cone(0.085f, 0.3f, 10), steel, Vec3(0.0f, 0.0f, 0.1f),
                    Vec3(90.0f, 0.0f, 0.0f));
    for (const float turn : {-55.0f, -125.0f})
    {
        // Barbs swept back from the head's base.
        const float y = turn > -90.0f ? 0.07f : -0.07f;
        model_kit::Part(end, "Barb", engine::MeshCache::Cone(0.03f, 0.16f, 6), steel, Vec3(0.0f, y, -0.06f),
                        Vec3(turn, 0.0f, 0.0f));
    }
    model_kit::Part(end, "Shaft", engine::MeshCache::Cylinder(0.022f, 0.3f, 8), steel, Vec3(0.0f, 0.0f, -0.18f),
                    Vec3(90.0f, 0.0f, 0.0f));
    model_kit::Part(end, "Flight", engine::MeshCache::Cone(0.09f, 0.16f, 4), flight, Vec3(0.0f, 0.0f, -0.3f),
                    Vec3(-90.0f, 0.0f, 0.0f));
}

Look DartLook()
{
    return Look{.radius = 0.012f, .colour = Vec4(0.16f, 0.15f, 0.14f, 1.0f), .dressEnd = DressDart};
}

// ---- Fire: a glowing orange line shedding embers, a burning coal at each end ----

void DressCoal(engine::Node& end)
{
    model_kit::Part(end, "Coal", engine::MeshCache::Sphere(0.09f, 12, 8), Paint(Vec4(1.0f, 0.62f, 0.15f, 1.0f), true),
                    Vec3(0.0f));
}

Look FireLook()
{
    const engine::ParticleEffectSettings embers =
        Shed(Vec4(1.0f, 0.85f, 0.35f, 1.0f), Vec4(1.0f, 0.18f, 0.02f, 0.0f), {0.35f, 0.8f}, {0.2f, 0.8f},
             {0.07f, 0.14f}, Vec3(0.0f, 1.8f, 0.0f), engine::ParticleEffectSettings::Blend::Additive);
    return Look{.radius = 0.05f,
                .colour = Vec4(1.0f, 0.45f, 0.08f, 1.0f),
                .glows = true,
                .dressEnd = DressCoal,
                .trail = embers,
                .trailRate = 40.0f,
                .shed = embers,
                .shedPerUnit = 20.0f};
}

// ---- Ice: a thick pale line under a fall of frost, an ice crystal at each end ----

void DressCrystal(engine::Node& end)
{
    model_kit::Part(end, "Crystal", engine::MeshCache::Sphere(0.1f, 6, 4),
                    Paint(Vec4(0.88f, 0.97f, 1.0f, 1.0f), true), Vec3(0.0f));
}

Look IceLook()
{
    const engine::ParticleEffectSettings frost =
        Shed(Vec4(0.97f, 1.0f, 1.0f, 1.0f), Vec4(0.55f, 0.85f, 1.0f, 0.0f), {0.6f, 1.2f}, {0.05f, 0.3f}, {0.08f, 0.15f},
             Vec3(0.0f, -0.7f, 0.0f), engine::ParticleEffectSettings::Blend::Alpha);
    return Look{.radius = 0.05f,
                .colour = Vec4(0.72f, 0.9f, 1.0f, 1.0f),
                .dressEnd = DressCrystal,
                .trail = frost,
                .trailRate = 24.0f,
                .shed = frost,
                .shedPerUnit = 18.0f};
}

// ---- Electric: a thin glowing blue core wound with crackling arcs, throwing sparks, a spark at each end ----

void DressSpark(engine::Node& end)
{
    model_kit::Part(end, "Spark", engine::MeshCache::Sphere(0.08f, 10, 6), Paint(Vec4(0.8f, 0.93f, 1.0f, 1.0f), true),
                    Vec3(0.0f));
}

Look ElectricLook()
{
    const engine::ParticleEffectSettings sparks =
        Shed(Vec4(0.9f, 0.97f, 1.0f, 1.0f), Vec4(0.3f, 0.55f, 1.0f, 0.0f), {0.1f, 0.25f}, {1.5f, 3.5f}, {0.03f, 0.06f},
             Vec3(0.0f), engine::ParticleEffectSettings::Blend::Additive);
    return Look{.radius = 0.022f,
                .colour = Vec4(0.45f, 0.8f, 1.0f, 1.0f),
                .glows = true,
                .dressEnd = DressSpark,
                .trail = sparks,
                .trailRate = 60.0f,
                .shed = sparks,
                .shedPerUnit = 10.0f};
}

/// Three arcs of current wound round the line.
void AddCrackle(engine::Node& root, const engine::Ref<engine::RopeRenderer>& line)
{
    std::vector<engine::Ref<engine::RopeRenderer>> arcs;
    for (const char* name : {"Arc", "Arc", "Arc"})
    {
        auto* arc = engine::Node::Create(name, &root)->AddComponent<engine::RopeRenderer>();
        arc->SetRadius(0.013f);
        arc->SetSides(4);
        arc->SetColor(Vec4(0.88f, 0.96f, 1.0f, 1.0f));
        arc->SetUnlit(true);
        arcs.emplace_back(arc);
    }
    root.AddComponent<RopeCrackle>(line, std::move(arcs), RopeCrackle::Settings{.reach = 0.18f});
}

void BuildDartRope(engine::Node& root)
{
    BuildSpecialRope<SpecialRopeDart, EndOfSpecialRopeDart>(root, DartLook());
}

void BuildFireRope(engine::Node& root)
{
    auto& rope = BuildSpecialRope<SpecialRopeFire, EndOfSpecialRopeFire>(root, FireLook());
    rope.SetExplosion(BuildExplosion(root, Tags::Deadly));
}

void BuildIceRope(engine::Node& root)
{
    BuildSpecialRope<SpecialRopeIce, EndOfSpecialRopeIce>(root, IceLook());
}

void BuildElectricRope(engine::Node& root)
{
    auto& rope = BuildSpecialRope<SpecialRopeElectric, EndOfSpecialRopeElectric>(root, ElectricLook());
    AddCrackle(root, rope.GetComponent<engine::RopeRenderer>());
    rope.SetExplosion(BuildExplosion(root, Tags::ElectricShock));
}

} // namespace

void RegisterSpecialRopeTemplates()
{
    engine::Templates::Register("Ropes/Dart Rope", BuildDartRope);
    engine::Templates::Register("Ropes/Fire Rope", BuildFireRope);
    engine::Templates::Register("Ropes/Ice Rope", BuildIceRope);
    engine::Templates::Register("Ropes/Electric Rope", BuildElectricRope);
}

} // namespace game
