#include "game/controllers/special_rope_templates.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"
#include "game/controllers/end_of_special_rope_dart.h"
#include "game/controllers/end_of_special_rope_electric.h"
#include "game/controllers/end_of_special_rope_fire.h"
#include "game/controllers/end_of_special_rope_ice.h"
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

/// A trail that each end sheds as it flies and while it holds.
engine::ParticleEffectSettings Trail(Vec4 start, Vec4 end, float rate, Vec2 speed, Vec2 size, Vec3 acceleration)
{
    engine::ParticleEffectSettings s;
    s.looping = true;
    s.burst = 0;
    s.rate = rate;
    s.maxParticles = 96;
    s.lifetime = {0.25f, 0.6f};
    s.speed = speed;
    s.startSize = size;
    s.startColor = start;
    s.endColor = end;
    s.acceleration = acceleration;
    s.blend = engine::ParticleEffectSettings::Blend::Additive;
    return s;
}

/// Draws the end as `mesh` in `material`, with its trail playing.
void DressEnd(EndOfRopeController& end, const engine::Mesh& mesh, const engine::MaterialPtr& material,
              const engine::ParticleEffectSettings* trail, Vec3 eulerDegrees)
{
    engine::Node& node = *end.GetNode();
    model_kit::Part(node, "Hook", mesh, material, Vec3(0.0f), eulerDegrees);
    if (trail)
    {
        model_kit::Effect(node, "Trail", Vec3(0.0f), *trail)->Play();
    }
}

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
Rope& BuildSpecialRope(engine::Node& root, float radius, Vec4 colour, const engine::Mesh& endMesh,
                       const engine::MaterialPtr& endMaterial, const engine::ParticleEffectSettings* trail,
                       Vec3 endEulerDegrees = Vec3(0.0f))
{
    RopeController::Links links = BuildRopeLinks(root, AddEnd<End>, radius);
    links.ropeRenderer->SetColor(colour);
    for (EndOfRopeController* end : {links.endOfRopeControllerFirst.Get(), links.endOfRopeControllerSecond.Get()})
    {
        DressEnd(*end, endMesh, endMaterial, trail, endEulerDegrees);
    }
    return *root.AddComponent<Rope>(std::move(links));
}

void BuildDartRope(engine::Node& root)
{
    // A barb: a steel cone turned to point along the flight.
    BuildSpecialRope<SpecialRopeDart, EndOfSpecialRopeDart>(root, 0.014f, Vec4(0.2f, 0.18f, 0.16f, 1.0f),
                                                           engine::MeshFactory::Cone(0.07f, 0.22f, 8),
                                                           Paint(Vec4(0.78f, 0.8f, 0.84f, 1.0f)), nullptr,
                                                           Vec3(90.0f, 0.0f, 0.0f));
}

void BuildFireRope(engine::Node& root)
{
    const engine::Mesh coal = engine::MeshFactory::Sphere(0.08f, 12, 8);
    const engine::ParticleEffectSettings embers =
        Trail(Vec4(1.0f, 0.75f, 0.25f, 1.0f), Vec4(1.0f, 0.2f, 0.05f, 0.0f), 40.0f, {0.3f, 1.0f}, {0.06f, 0.12f},
              Vec3(0.0f, 1.5f, 0.0f));
    auto& rope = BuildSpecialRope<SpecialRopeFire, EndOfSpecialRopeFire>(
        root, 0.04f, Vec4(1.0f, 0.42f, 0.08f, 1.0f), coal, Paint(Vec4(1.0f, 0.55f, 0.1f, 1.0f), true), &embers);
    rope.SetExplosion(BuildExplosion(root, Tags::Deadly));
}

void BuildIceRope(engine::Node& root)
{
    const engine::Mesh crystal = engine::MeshFactory::Sphere(0.08f, 6, 4);
    const engine::ParticleEffectSettings frost =
        Trail(Vec4(0.9f, 0.97f, 1.0f, 0.9f), Vec4(0.6f, 0.85f, 1.0f, 0.0f), 24.0f, {0.1f, 0.4f}, {0.05f, 0.1f},
              Vec3(0.0f, -0.8f, 0.0f));
    BuildSpecialRope<SpecialRopeIce, EndOfSpecialRopeIce>(root, 0.04f, Vec4(0.82f, 0.93f, 1.0f, 1.0f), crystal,
                                                         Paint(Vec4(0.85f, 0.95f, 1.0f, 1.0f), true), &frost);
}

void BuildElectricRope(engine::Node& root)
{
    const engine::Mesh spark = engine::MeshFactory::Sphere(0.07f, 10, 6);
    const engine::ParticleEffectSettings crackle =
        Trail(Vec4(0.85f, 0.95f, 1.0f, 1.0f), Vec4(0.3f, 0.55f, 1.0f, 0.0f), 60.0f, {2.0f, 4.0f}, {0.03f, 0.06f},
              Vec3(0.0f));
    auto& rope = BuildSpecialRope<SpecialRopeElectric, EndOfSpecialRopeElectric>(
        root, 0.035f, Vec4(0.4f, 0.75f, 1.0f, 1.0f), spark, Paint(Vec4(0.75f, 0.9f, 1.0f, 1.0f), true), &crackle);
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
