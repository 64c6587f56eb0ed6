/*
 * Builds scenery and rolling dangers from nodes, colliders and painted mesh parts, and registers
 * the builders under the names they are asked for by. A builder fills in the root node it is
 * given: the fixed obstacles put a tag and a box collider on it and hang parts below, while the
 * barrel and the tyre go through Rolling, which adds a body, a cylinder collider and the
 * controller that moves them. In the fixed obstacles, colliders and parts are sized by separate
 * numbers, so a change to one has to be carried over to the other.
 */
#include "game/obstacles/obstacle_templates.h"

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include <nlohmann/json.hpp>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/controllers/effect_looks.h"
#include "game/controllers/i_layout_settings.h"
#include "game/controllers/tags.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "game/obstacles/model_kit.h"
#include "game/obstacles/spinner.h"
#include "game/obstacles/trampoline_controller.h"
#include "game/rigs/trampoline_rig.h"

namespace game
{

namespace
{

using engine::Vec3;
using engine::Vec4;
using model_kit::Paint;
using model_kit::Part;

// Puts the effect on a child node of its own, so that position is an offset from the obstacle, and
// starts it at once, as the builders here do nothing further with the effect.
engine::ParticleEffect* Looping(engine::Node& parent, const char* name, Vec3 position, engine::ParticleEffectSettings s)
{
    engine::Node* node = engine::Node::Create(name, &parent);
    node->SetLocalPosition(position);
    auto* effect = node->AddComponent<engine::ParticleEffect>(std::move(s));
    effect->Play();
    return effect;
}

/// A circular saw on a steel frame; the blade spins, the whole saw is deadly.
void SpinningSaw(engine::Node& root)
{
    root.SetTag(Tags::Deadly);
    // The collider sits on the root, not on the blade, so it keeps still while the blade turns.
    // Centred half its height up, it covers y from 0 to 1.5.
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.75f, 0.0f), .size = Vec3(0.4f, 1.5f, 1.5f)});
    const auto steel = Paint(Vec4(0.3f, 0.32f, 0.36f, 1.0f));
    Part(root, "Frame", engine::MeshCache::RoundedBox(Vec3(0.3f, 0.35f, 1.3f), 0.05f, 1), steel,
         Vec3(0.0f, 0.17f, 0.0f));
    engine::Node* blade = engine::Node::Create("Blade", &root);
    blade->SetLocalPosition(Vec3(0.0f, 0.8f, 0.0f));
    blade->AddComponent<Spinner>(Vec3(1.0f, 0.0f, 0.0f), 540.0f);
    const auto bright = Paint(Vec4(0.85f, 0.87f, 0.9f, 1.0f));
    Part(*blade, "Disc", engine::MeshCache::Cylinder(0.65f, 0.05f, 24), bright, Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f));
    const auto warning = Paint(Vec4(0.95f, 0.25f, 0.15f, 1.0f));
    for (int i = 0; i < 12; ++i)
    {
        const float a = float(i) * 2.0f * std::numbers::pi_v<float> / 12.0f;
        // The tooth is turned about x by the same angle that places it, so it points away from the
        // hub. For i = 3 the angle is 90 degrees: the tooth sits at z = 0.7 and lies along z.
        Part(*blade, "Tooth", engine::MeshCache::Cone(0.07f, 0.16f, 6), warning,
             Vec3(0.0f, 0.7f * std::cos(a), 0.7f * std::sin(a)), Vec3(glm::degrees(a), 0.0f, 0.0f));
    }
    Part(*blade, "Hub", engine::MeshCache::Cylinder(0.15f, 0.12f, 12), steel, Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f));
}

/// A steel bed of spikes, low enough to drag a robot over.
void SpikeBed(engine::Node& root)
{
    root.SetTag(Tags::Deadly);
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.25f, 0.0f), .size = Vec3(2.0f, 0.5f, 1.4f)});
    Part(root, "Bed", engine::MeshCache::RoundedBox(Vec3(2.0f, 0.12f, 1.4f), 0.03f, 1),
         Paint(Vec4(0.25f, 0.26f, 0.3f, 1.0f)), Vec3(0.0f, 0.06f, 0.0f));
    const auto spike = Paint(Vec4(0.82f, 0.84f, 0.88f, 1.0f));
    for (int x = 0; x < 6; ++x)
    {
        for (int z = 0; z < 4; ++z)
        {
            // Odd rows shift by 0.16, half the 0.32 spacing, to stagger the spikes: even rows run
            // from x = -0.8 to 0.8, odd rows from -0.64 to 0.96, both with their centres inside
            // the bed's half width of 1.
            Part(root, "Spike", engine::MeshCache::Cone(0.08f, 0.38f, 6), spike,
                 Vec3(-0.8f + 0.32f * float(x) + (z % 2 ? 0.16f : 0.0f), 0.31f, -0.5f + 0.33f * float(z)));
        }
    }
}

/// A ring of stones round glowing coals and flames: its rim and the volume over the flames are deadly.
void FirePit(engine::Node& root)
{
    root.SetTag(Tags::Deadly);
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.2f, 0.0f), .size = Vec3(1.8f, 0.4f, 1.8f)});
    engine::Node* flames = engine::Node::Create("Flames", &root);
    // The flames need a node of their own because their volume is a trigger while the rim is
    // solid; being a separate node, it carries its own tag. The trigger spans y from 0.4 to 1.4,
    // starting where the rim's collider ends.
    flames->SetTag(Tags::Deadly);
    flames->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{
        .center = Vec3(0.0f, 0.9f, 0.0f), .size = Vec3(1.4f, 1.0f, 1.4f), .isTrigger = true});
    Part(root, "Stones", engine::MeshCache::Torus(0.75f, 0.18f, 16, 6), Paint(Vec4(0.42f, 0.4f, 0.38f, 1.0f)),
         Vec3(0.0f, 0.18f, 0.0f));
    Part(root, "Coals", engine::MeshCache::Cylinder(0.65f, 0.2f, 16), Paint(Vec4(1.0f, 0.42f, 0.1f, 1.0f), true),
         Vec3(0.0f, 0.12f, 0.0f));
    Looping(root, "Fire", Vec3(0.0f, 0.3f, 0.0f), FlamesLook(0.45f, 60.0f));
}

/// Two posts and three live wires.
void ElectricFence(engine::Node& root)
{
    root.SetTag(Tags::Electricity);
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.7f, 0.0f), .size = Vec3(2.4f, 1.4f, 0.25f)});
    const auto post = Paint(Vec4(0.95f, 0.8f, 0.2f, 1.0f));
    const auto wire = Paint(Vec4(0.55f, 0.8f, 1.0f, 1.0f), true);
    for (const float x : {-1.15f, 1.15f})
    {
        Part(root, "Post", engine::MeshCache::RoundedBox(Vec3(0.14f, 1.5f, 0.14f), 0.03f, 1), post,
             Vec3(x, 0.75f, 0.0f));
    }
    // Each wire is 2.3 long, the distance between the post centres at -1.15 and 1.15, so its ends
    // are hidden inside the posts.
    for (const float y : {0.4f, 0.8f, 1.2f})
    {
        Part(root, "Wire", engine::MeshCache::Cylinder(0.025f, 2.3f, 6), wire, Vec3(0.0f, y, 0.0f),
             Vec3(0.0f, 0.0f, 90.0f));
    }
    Looping(root, "Sparks", Vec3(0.0f, 0.8f, 0.0f), SparksLook(1.0f, 30.0f));
}

/// A glowing floor plate: walking in shocks a robot.
void ShockField(engine::Node& root)
{
    root.SetTag(Tags::ElectricShock);
    // A trigger, so that a robot can walk into the volume instead of being stopped at its edge.
    root.AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{
        .center = Vec3(0.0f, 0.75f, 0.0f), .size = Vec3(2.0f, 1.5f, 2.0f), .isTrigger = true});
    auto glow = Paint(Vec4(0.35f, 0.65f, 1.0f, 0.55f), true);
    // The colour's alpha of 0.55 needs transparent blending to let the floor show through.
    glow->SetBlend(engine::Material::Blend::Transparent);
    Part(root, "Plate", engine::MeshCache::RoundedBox(Vec3(2.0f, 0.04f, 2.0f), 0.02f, 1), glow,
         Vec3(0.0f, 0.02f, 0.0f));
    // With only four segments the ring is a square whose corners lie 1.35 from the centre, giving
    // sides of about 1.91. The 45 degree turn lines those sides up with the edges of the plate.
    Part(root, "Frame", engine::MeshCache::Torus(1.35f, 0.05f, 4, 4), Paint(Vec4(0.2f, 0.22f, 0.3f, 1.0f)),
         Vec3(0.0f, 0.04f, 0.0f), Vec3(0.0f, 45.0f, 0.0f));
    Looping(root, "Sparks", Vec3(0.0f, 0.15f, 0.0f), SparksLook(0.9f, 25.0f));
}

/// The model of a rolling danger lies along x and spins about it.
class RollingSettings final : public engine::Component, public ILayoutSettings
{
public:
    // Overrides the speed that Rolling worked out from the radius. If the key is missing or not a
    // number, or the settings are not an object, that speed stays.
    void ApplyLayoutSettings(const nlohmann::json& settings) override
    {
        auto* obstacle = GetNode()->GetComponent<DangerousObstacleController>();
        if (obstacle && settings.contains("rotationSpeed") && settings["rotationSpeed"].is_number())
        {
            obstacle->SetRotationSpeed(settings["rotationSpeed"].get<float>());
        }
    }
};

// The root's origin is the point where the obstacle touches the ground, and the axle lies along x,
// one radius above it. buildModel places its parts relative to the axle, so turning the model node
// spins them in place. The body and the model are made first because the controller is given
// pointers to both.
void Rolling(engine::Node& root, float radius, float width, const std::function<void(engine::Node&)>& buildModel)
{
    // Kinematic, so the body goes where code moves it and is not pushed by forces or collisions.
    auto* body = root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 3.0f,
                                  .isKinematic = true,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative});
    root.AddComponent<engine::CylinderCollider>(engine::CylinderColliderSettings{
        .center = Vec3(0.0f, radius, 0.0f), .radius = radius, .height = width, .axis = engine::CylinderAxis::X});
    engine::Node* model = engine::Node::Create("Model", &root);
    model->SetLocalPosition(Vec3(0.0f, radius, 0.0f));
    buildModel(*model);
    // One over the circumference is the number of turns per unit of distance when rolling without
    // slipping: about 0.354 for the barrel's radius of 0.45 and 0.289 for the tyre's 0.55.
    root.AddComponent<DangerousObstacleController>(DangerousObstacleController::Settings{
        .rigidBody = body, .model = model, .rotationSpeed = 1.0f / (2.0f * std::numbers::pi_v<float> * radius)});
    root.AddComponent<RollingSettings>();
}

void RollingBarrel(engine::Node& root)
{
    // Being constexpr, it can be read in the lambda below without a capture.
    constexpr float Radius = 0.45f;
    // As wide as the drum between its lids; the bands stand out by a hair.
    Rolling(root, Radius, 1.0f,
            [](engine::Node& model)
            {
                const auto red = Paint(Vec4(0.85f, 0.2f, 0.15f, 1.0f));
                const auto band = Paint(Vec4(0.25f, 0.25f, 0.28f, 1.0f));
                Part(model, "Drum", engine::MeshCache::Cylinder(Radius, 1.0f, 18), red, Vec3(0.0f),
                     Vec3(0.0f, 0.0f, 90.0f));
                for (const float x : {-0.3f, 0.3f})
                {
                    Part(model, "Band", engine::MeshCache::Cylinder(Radius + 0.02f, 0.06f, 18), band,
                         Vec3(x, 0.0f, 0.0f), Vec3(0.0f, 0.0f, 90.0f));
                }
                // A hazard stripe shows the spin.
                Part(model, "Stripe", engine::MeshCache::Box(Vec3(1.02f, 0.12f, 0.08f)),
                     Paint(Vec4(1.0f, 0.85f, 0.2f, 1.0f)), Vec3(0.0f, 0.0f, Radius - 0.02f));
            });
}

void RollingTyre(engine::Node& root)
{
    constexpr float Tube = 0.17f;
    // The outer radius, 0.38 to the middle of the tube plus 0.17 for the tube itself, makes 0.55.
    // The torus takes the middle radius, hence Radius - Tube below.
    constexpr float Radius = 0.38f + Tube;
    Rolling(root, Radius, 2.0f * Tube,
            [](engine::Node& model)
            {
                Part(model, "Tyre", engine::MeshCache::Torus(Radius - Tube, Tube, 20, 10),
                     Paint(Vec4(0.12f, 0.12f, 0.13f, 1.0f)), Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f));
                // The hole in the tyre has a radius of 0.38 - 0.17 = 0.21, so a rim of 0.25
                // reaches into the rubber and leaves no gap.
                Part(model, "Rim", engine::MeshCache::Cylinder(0.25f, 0.2f, 12),
                     Paint(Vec4(0.75f, 0.76f, 0.8f, 1.0f)), Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f));
                // Slightly wider than the rim, 0.22 against 0.2, so the bar stands out on both
                // sides and makes the spin visible.
                Part(model, "Spoke", engine::MeshCache::Box(Vec3(0.22f, 0.5f, 0.08f)),
                     Paint(Vec4(1.0f, 0.85f, 0.2f, 1.0f)), Vec3(0.0f));
            });
}

} // namespace

void RegisterObstacleTemplates()
{
    engine::Templates::Register("Obstacles/Spinning Saw", SpinningSaw);
    engine::Templates::Register("Obstacles/Spike Bed", SpikeBed);
    engine::Templates::Register("Obstacles/Fire Pit", FirePit);
    engine::Templates::Register("Obstacles/Electric Fence", ElectricFence);
    engine::Templates::Register("Obstacles/Shock Field", ShockField);
    engine::Templates::Register("Obstacles/Trampoline",
                                [](engine::Node& root)
                                {
                                    // The rig comes first, since the controller is built with its
                                    // animator.
                                    TrampolineRig& rig = TrampolineRig::Build(root);
                                    root.AddComponent<TrampolineController>(rig.GetAnimator());
                                });
    engine::Templates::Register("Dangerous Obstacles/Rolling Barrel", RollingBarrel);
    engine::Templates::Register("Dangerous Obstacles/Rolling Tyre", RollingTyre);
}

} // namespace game
