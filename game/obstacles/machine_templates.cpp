/*
 * Builds launchers, traps and their projectiles from primitive meshes, colliders and controllers,
 * and registers a builder under each template path. A builder receives a root node, adds parts in
 * the root's frame, and creates bodies, effects and helper nodes before the controller that takes
 * references to them. Settings go through one reader function from two places: a check registered
 * with TemplateSettings, which drops the value, and a LayoutSettingsApplier on the built object,
 * which hands it to the controller. The catapult names its core and the mini-gun its bullet by
 * path, so those paths must be registered too.
 */
#include "game/obstacles/machine_templates.h"

#include <numbers>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_cache.h"
#include "engine/rope/rope_body_proxy.h"
#include "game/controllers/effect_looks.h"
#include "game/controllers/layout_settings_applier.h"
#include "game/controllers/tags.h"
#include "game/controllers/template_settings.h"
#include "game/obstacles/bullet_controller.h"
#include "game/obstacles/catapult_controller.h"
#include "game/obstacles/core_controller.h"
#include "game/obstacles/gas_bottle_controller.h"
#include "game/obstacles/mini_gun_controller.h"
#include "game/obstacles/model_kit.h"
#include "game/obstacles/tesla.h"
#include "game/obstacles/trash_controller.h"

namespace game
{

namespace
{

using engine::Vec3;
using engine::Vec4;
using model_kit::Effect;
using model_kit::Paint;
using model_kit::Part;

constexpr const char* CatapultPath = "Machines/Catapult";
constexpr const char* CorePath = "Machines/Core";
constexpr const char* MiniGunPath = "Machines/Mini-Gun";
constexpr const char* BulletPath = "Machines/Bullet";
constexpr const char* GasBottlePath = "Machines/Gas Bottle";
constexpr const char* TrashBinPath = "Machines/Trash Bin";
constexpr const char* TeslaCoilPath = "Scenery/Tesla Coil";

// Each default serves the built object, the applier and the registered check, so a layout that
// leaves the field out gets the value the template was built with.
constexpr float DefaultAim = 30.0f;
constexpr float DefaultBlastRadius = 3.0f;

// The caller passes aim holding the default, which stands when the field is absent. Both limits
// are allowed: 0 and 80 pass, 80.5 fails. The range is tested only while the reader is still Ok,
// so an earlier failure does not get a second one on top.
void ReadCatapultSettings(engine::DataReader& settings, float& aim)
{
    TemplateSettings::OnlyFields(settings, {"aim"});
    settings.ReadOptional("aim", aim);
    if (settings.Ok() && (aim < 0.0f || aim > 80.0f))
    {
        settings.Fail("aim", "must be between 0 and 80 degrees");
    }
}

// Same pattern as the catapult's reader; the range keeps zero and negative radii away from
// SetBlastRadius.
void ReadGasBottleSettings(engine::DataReader& settings, float& blastRadius)
{
    TemplateSettings::OnlyFields(settings, {"blastRadius"});
    settings.ReadOptional("blastRadius", blastRadius);
    if (settings.Ok() && (blastRadius < 1.0f || blastRadius > 8.0f))
    {
        settings.Fail("blastRadius", "must be between 1 and 8 units");
    }
}

// An empty list of allowed fields, for templates that take no settings at all.
void NoSettings(engine::DataReader& settings)
{
    TemplateSettings::OnlyFields(settings, {});
}

// One short puff. The particles double in size, from 0.3-0.5 to 0.6-1.0, while their alpha goes
// from 0.9 to 0, so the cloud thins out instead of vanishing at once.
engine::ParticleEffectSettings PuffLook()
{
    engine::ParticleEffectSettings look;
    look.duration = 0.2f;
    look.burst = 24;
    look.lifetime = {0.4f, 0.8f};
    look.speed = {2.0f, 4.5f};
    look.spreadDegrees = 50.0f;
    look.drag = 2.5f;
    look.startSize = {0.3f, 0.5f};
    look.endSizeScale = 2.0f;
    look.startColor = {0.92f, 0.88f, 0.8f, 0.9f};
    look.endColor = {0.8f, 0.78f, 0.72f, 0.0f};
    look.blend = engine::ParticleEffectSettings::Blend::Alpha;
    return look;
}

// Loops, so it burns until it is stopped. At 90 particles a second living 0.35 s on average, about
// 31 are alive at a time; the burst of 6 gives the flame some body at the start.
engine::ParticleEffectSettings ExhaustLook()
{
    engine::ParticleEffectSettings look;
    look.duration = 1.0f;
    look.looping = true;
    look.burst = 6;
    look.rate = 90.0f;
    look.lifetime = {0.25f, 0.45f};
    look.speed = {4.0f, 7.0f};
    look.spreadDegrees = 14.0f;
    look.startSize = {0.25f, 0.4f};
    look.endSizeScale = 0.2f;
    look.startColor = {1.0f, 0.9f, 0.45f, 1.0f};
    look.endColor = {1.0f, 0.3f, 0.05f, 0.0f};
    return look;
}

/// A wooden base with a throwing arm; the cup at the arm's end is where cores appear.
void Catapult(engine::Node& root)
{
    const auto wood = Paint(Vec4(0.62f, 0.4f, 0.22f, 1.0f));
    const auto iron = Paint(Vec4(0.28f, 0.3f, 0.34f, 1.0f));
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.3f, 0.0f), .size = Vec3(1.4f, 0.6f, 2.0f)});
    Part(root, "Base", engine::MeshCache::RoundedBox(Vec3(1.4f, 0.4f, 2.0f), 0.06f, 1), wood, Vec3(0, 0.2f, 0));
    for (const float x : {-0.55f, 0.55f})
    {
        Part(root, "Upright", engine::MeshCache::RoundedBox(Vec3(0.16f, 1.0f, 0.2f), 0.03f, 1), wood,
             Vec3(x, 0.8f, 0.45f));
        // Cylinders stand along y, so a quarter turn about z lays them along x as wheels. At x =
        // 0.55 the wheel's centre comes to 0.80, outside the base's half width of 0.7.
        Part(root, "Wheel", engine::MeshCache::Cylinder(0.3f, 0.12f, 14), iron, Vec3(x * 1.45f, 0.3f, -0.6f),
             Vec3(0, 0, 90));
        Part(root, "Wheel", engine::MeshCache::Cylinder(0.3f, 0.12f, 14), iron, Vec3(x * 1.45f, 0.3f, 0.6f),
             Vec3(0, 0, 90));
    }
    Part(root, "Crossbar", engine::MeshCache::Cylinder(0.07f, 1.3f, 8), iron, Vec3(0.0f, 1.2f, 0.45f),
         Vec3(0, 0, 90));
    // The arm pivots at the front axle and rests leaning back, its cup over the base's rear.
    engine::Node* arm = engine::Node::Create("Arm", &root);
    arm->SetLocalPosition(Vec3(0.0f, 0.45f, 0.55f));
    engine::Node* beam = Part(*arm, "Beam", engine::MeshCache::RoundedBox(Vec3(0.18f, 0.14f, 1.5f), 0.03f, 1), wood,
                              Vec3(0.0f, 0.35f, -0.65f), Vec3(-25.0f, 0.0f, 0.0f));
    (void)beam;
    // In the root's frame the resting cup is at (0, 1.15, -0.75): the arm's (0, 0.45, 0.55) plus
    // this offset. If the arm or the cup is moved, the spawn node below must be moved by hand.
    Part(*arm, "Cup", engine::MeshCache::Torus(0.3f, 0.07f, 14, 6), iron, Vec3(0.0f, 0.7f, -1.3f));
    // A child of the root, not of the arm, so it keeps its place and aim when the arm moves. It
    // lies 0.4 above the cup, which is the core's radius, so a new core rests in the ring.
    engine::Node* spawn = engine::Node::Create("Core Spawn", &root);
    spawn->SetLocalPosition(Vec3(0.0f, 1.55f, -0.75f));
    // A negative turn about x lifts the node's forward, +z: at 30 degrees it becomes (0, 0.5,
    // 0.87).
    spawn->SetLocalEulerAngles(Vec3(-DefaultAim, 0.0f, 0.0f));
    engine::ParticleEffect* puff = Effect(root, "Launch Puff", Vec3(0.0f, 1.3f, -0.4f), PuffLook());
    auto* catapult = root.AddComponent<CatapultController>(
        CatapultController::Settings{.coreTemplate = CorePath, .spawnTarget = spawn, .vfx = puff, .arm = arm});
    root.AddComponent<LayoutSettingsApplier>(
        [catapult](engine::DataReader& settings)
        {
            // Starting from the default on each call means a layout without an aim gives 30
            // degrees and not whatever was set before.
            float aim = DefaultAim;
            ReadCatapultSettings(settings, aim);
            catapult->SetAim(aim);
        });
}

/// A dark iron ball with a glowing band, kinematic: it moves where it is put and drags its ropes' ends.
void Core(engine::Node& root)
{
    // Collider, ball and band share this radius so that they stay one size. The catapult's spawn
    // height counts on it as well: 0.4 above the cup.
    constexpr float Radius = 0.4f;
    auto* body = root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 4.0f,
                                  .isKinematic = true,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative});
    root.AddComponent<engine::RopeBodyProxy>(engine::RopeBodyProxySettings{.kinematicForParticles = true});
    root.AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = Radius});
    Part(root, "Ball", engine::MeshCache::Sphere(Radius, 16, 10), Paint(Vec4(0.22f, 0.22f, 0.25f, 1.0f)), Vec3(0));
    Part(root, "Band", engine::MeshCache::Torus(Radius, 0.05f, 18, 6), Paint(Vec4(1.0f, 0.55f, 0.15f, 1.0f), true),
         Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f));
    root.AddComponent<CoreController>(body);
}

/// A gun on a tripod: six barrels round the muzzle's axis, two of them firing.
void MiniGun(engine::Node& root)
{
    const auto gunmetal = Paint(Vec4(0.24f, 0.26f, 0.3f, 1.0f));
    const auto steel = Paint(Vec4(0.6f, 0.62f, 0.66f, 1.0f));
    const auto stripe = Paint(Vec4(1.0f, 0.78f, 0.15f, 1.0f));
    // The box ends at z = 0.6 while the bullet spawns lie at 1.25, so bullets start outside the
    // gun's own collider.
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.7f, 0.0f), .size = Vec3(0.8f, 1.4f, 1.2f)});
    for (int i = 0; i < 3; ++i)
    {
        const float a = float(i) * 2.0f * std::numbers::pi_v<float> / 3.0f;
        Part(root, "Leg", engine::MeshCache::Cylinder(0.05f, 1.0f, 6), gunmetal,
             Vec3(0.3f * std::sin(a), 0.45f, 0.3f * std::cos(a)),
             Vec3(20.0f * std::cos(a), 0.0f, -20.0f * std::sin(a)));
    }
    Part(root, "Housing", engine::MeshCache::RoundedBox(Vec3(0.5f, 0.45f, 0.7f), 0.08f, 1), gunmetal,
         Vec3(0.0f, 1.05f, -0.1f));
    Part(root, "Stripe", engine::MeshCache::Box(Vec3(0.52f, 0.08f, 0.5f)), stripe, Vec3(0.0f, 1.2f, -0.1f));
    engine::Node* muzzle = engine::Node::Create("Muzzle", &root);
    muzzle->SetLocalPosition(Vec3(0.0f, 1.05f, 0.25f));
    for (int i = 0; i < 6; ++i)
    {
        // Steps of 60 degrees round a circle of 0.11: barrel 0 is at x = 0.11 and barrel 3 at x =
        // -0.11, level with the axis. The quarter turn about x lays each along z, reaching 0.9
        // past the muzzle node, which is z = 1.15 in the root.
        const float a = float(i) * std::numbers::pi_v<float> / 3.0f;
        Part(*muzzle, "Barrel", engine::MeshCache::Cylinder(0.045f, 0.9f, 8), steel,
             Vec3(0.11f * std::cos(a), 0.11f * std::sin(a), 0.45f), Vec3(90.0f, 0.0f, 0.0f));
    }
    Part(*muzzle, "Collar", engine::MeshCache::Torus(0.13f, 0.035f, 12, 6), gunmetal, Vec3(0.0f, 0.0f, 0.8f),
         Vec3(90.0f, 0.0f, 0.0f));
    std::vector<engine::Ref<engine::Node>> spawns;
    for (const float x : {-0.11f, 0.11f})
    {
        // The spawns are in line with barrels 0 and 3 as built, 0.1 beyond their ends. As children
        // of the root they stay there when the barrels spin, so the lines of fire do not circle
        // with the muzzle.
        engine::Node* spawn = engine::Node::Create("Bullet Spawn", &root);
        spawn->SetLocalPosition(Vec3(x, 1.05f, 1.25f));
        spawns.emplace_back(spawn);
    }
    root.AddComponent<MiniGunController>(
        MiniGunController::Settings{.bulletTemplate = BulletPath, .spawnTargets = std::move(spawns), .muzzle = muzzle});
}

// A glowing streak laid along z, and its controller. No body or collider is added here, so moving
// and hitting are left to BulletController.
void Bullet(engine::Node& root)
{
    Part(root, "Tracer", engine::MeshCache::Capsule(0.06f, 0.6f, 6, 1), Paint(Vec4(1.0f, 0.85f, 0.35f, 1.0f), true),
         Vec3(0.0f), Vec3(90.0f, 0.0f, 0.0f));
    root.AddComponent<BulletController>();
}

/// A red gas bottle with a white band and a brass valve; its exhaust points down, its blast reach is a
/// see-through orange sphere of radius 1, scaled to the blast's radius.
void GasBottle(engine::Node& root)
{
    auto* body = root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 2.0f,
                                  .isKinematic = true,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative});
    auto* proxy =
        root.AddComponent<engine::RopeBodyProxy>(engine::RopeBodyProxySettings{.kinematicForParticles = true});
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.75f, 0.0f), .size = Vec3(0.66f, 1.5f, 0.66f)});
    const auto red = Paint(Vec4(0.9f, 0.18f, 0.15f, 1.0f));
    Part(root, "Bottle", engine::MeshCache::Cylinder(0.32f, 1.1f, 16), red, Vec3(0.0f, 0.6f, 0.0f));
    Part(root, "Shoulder", engine::MeshCache::Sphere(0.32f, 16, 8), red, Vec3(0.0f, 1.15f, 0.0f));
    Part(root, "Band", engine::MeshCache::Cylinder(0.33f, 0.16f, 16), Paint(Vec4(0.95f, 0.95f, 0.92f, 1.0f)),
         Vec3(0.0f, 0.75f, 0.0f));
    Part(root, "Valve", engine::MeshCache::Cylinder(0.09f, 0.25f, 8), Paint(Vec4(0.85f, 0.68f, 0.25f, 1.0f)),
         Vec3(0.0f, 1.5f, 0.0f));
    Part(root, "Foot", engine::MeshCache::Cylinder(0.28f, 0.08f, 16), Paint(Vec4(0.25f, 0.25f, 0.28f, 1.0f)),
         Vec3(0.0f, 0.04f, 0.0f));
    engine::ParticleEffect* fire = Effect(root, "Exhaust", Vec3(0.0f, 0.0f, 0.0f), ExhaustLook());
    // Effect takes no rotation, so the node is turned afterwards. Half a turn about x points the
    // flame down, away from the bottle that stands on the same origin.
    fire->GetNode()->SetLocalEulerAngles(Vec3(180.0f, 0.0f, 0.0f));
    // The alpha of 0.35 needs the transparent blend set next; a material of its own keeps that
    // blend off the opaque parts.
    auto glow = Paint(Vec4(1.0f, 0.55f, 0.15f, 0.35f), true);
    glow->SetBlend(engine::Material::Blend::Transparent);
    engine::Node* reach =
        Part(root, "Blast Reach", engine::MeshCache::Sphere(1.0f, 20, 12), glow, Vec3(0.0f, 0.75f, 0.0f));
    // Scale and radius are the same number only while the mesh has radius 1 and the root is
    // unscaled: scale 3 then draws a reach of 3 units. This default holds until a layout's
    // settings are applied.
    reach->SetLocalScale(Vec3(DefaultBlastRadius));
    reach->SetActive(false);
    auto* bottle = root.AddComponent<GasBottleController>(GasBottleController::Settings{
        .rigidBody = body, .ropeBodyProxy = proxy, .fireVfx = fire, .explosionRange = reach});
    root.AddComponent<LayoutSettingsApplier>(
        [bottle](engine::DataReader& settings)
        {
            float radius = DefaultBlastRadius;
            ReadGasBottleSettings(settings, radius);
            bottle->SetBlastRadius(radius);
        });
}

/// A green wheelie bin with its lid shut.
void TrashBin(engine::Node& root)
{
    auto* body = root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 1.5f,
                                  .isKinematic = true,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative});
    auto* proxy =
        root.AddComponent<engine::RopeBodyProxy>(engine::RopeBodyProxySettings{.kinematicForParticles = true});
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 0.55f, 0.0f), .size = Vec3(0.7f, 1.1f, 0.8f)});
    const auto green = Paint(Vec4(0.2f, 0.5f, 0.3f, 1.0f));
    Part(root, "Bin", engine::MeshCache::RoundedBox(Vec3(0.66f, 1.0f, 0.76f), 0.06f, 1), green,
         Vec3(0.0f, 0.5f, 0.0f));
    Part(root, "Lid", engine::MeshCache::RoundedBox(Vec3(0.72f, 0.08f, 0.84f), 0.03f, 1),
         Paint(Vec4(0.15f, 0.38f, 0.22f, 1.0f)), Vec3(0.0f, 1.04f, 0.02f));
    Part(root, "Recycle Mark", engine::MeshCache::Torus(0.15f, 0.03f, 12, 4), Paint(Vec4(0.95f, 0.95f, 0.9f, 1.0f)),
         Vec3(0.0f, 0.55f, 0.385f), Vec3(90.0f, 0.0f, 0.0f));
    for (const float x : {-0.26f, 0.26f})
    {
        Part(root, "Wheel", engine::MeshCache::Cylinder(0.09f, 0.06f, 10), Paint(Vec4(0.1f, 0.1f, 0.1f, 1.0f)),
             Vec3(x, 0.09f, -0.36f), Vec3(0.0f, 0.0f, 90.0f));
    }
    root.AddComponent<TrashController>(TrashController::Settings{.rigidBody = body, .ropeBodyProxy = proxy});
}

/// A coil of copper rings on a base under a glowing torus; live (tagged "Electricity") and marked Tesla.
void TeslaCoil(engine::Node& root)
{
    root.SetTag(Tags::Electricity);
    root.AddComponent<engine::BoxCollider>(
        engine::BoxColliderSettings{.center = Vec3(0.0f, 1.1f, 0.0f), .size = Vec3(0.9f, 2.2f, 0.9f)});
    Part(root, "Base", engine::MeshCache::Cylinder(0.42f, 0.3f, 14), Paint(Vec4(0.25f, 0.26f, 0.3f, 1.0f)),
         Vec3(0.0f, 0.15f, 0.0f));
    Part(root, "Core", engine::MeshCache::Cylinder(0.16f, 1.5f, 10), Paint(Vec4(0.9f, 0.9f, 0.85f, 1.0f)),
         Vec3(0.0f, 1.05f, 0.0f));
    const auto copper = Paint(Vec4(0.85f, 0.5f, 0.25f, 1.0f));
    // Nine rings 0.14 apart run from 0.45 to 0.45 + 0.14 * 8 = 1.57, inside the core's span of 0.3
    // to 1.8.
    for (int i = 0; i < 9; ++i)
    {
        Part(root, "Winding", engine::MeshCache::Torus(0.2f, 0.04f, 12, 4), copper,
             Vec3(0.0f, 0.45f + 0.14f * float(i), 0.0f));
    }
    Part(root, "Crown", engine::MeshCache::Torus(0.36f, 0.12f, 16, 8), Paint(Vec4(0.6f, 0.85f, 1.0f, 1.0f), true),
         Vec3(0.0f, 1.95f, 0.0f));
    // Effects come unstarted from the kit. The launch puff and the exhaust are handed to
    // controllers, but no controller receives the sparks, so they are started here.
    engine::ParticleEffect* sparks = Effect(root, "Sparks", Vec3(0.0f, 2.0f, 0.0f), SparksLook(0.5f, 35.0f));
    sparks->Play();
    root.AddComponent<Tesla>();
}

} // namespace

// Ties each path to its builder, then five of the paths to a settings check. The core and the
// bullet, which the machines name by path, get a builder only.
void RegisterMachineTemplates()
{
    engine::Templates::Register(CatapultPath, Catapult);
    engine::Templates::Register(CorePath, Core);
    engine::Templates::Register(MiniGunPath, MiniGun);
    engine::Templates::Register(BulletPath, Bullet);
    engine::Templates::Register(GasBottlePath, GasBottle);
    engine::Templates::Register(TrashBinPath, TrashBin);
    engine::Templates::Register(TeslaCoilPath, TeslaCoil);
    // The value is read into a local and dropped; what counts is a failure recorded in the reader.
    // Sharing the function with the applier keeps the check and the applied settings in agreement.
    TemplateSettings::Register(CatapultPath,
                               [](engine::DataReader& settings)
                               {
                                   float aim = DefaultAim;
                                   ReadCatapultSettings(settings, aim);
                               });
    TemplateSettings::Register(GasBottlePath,
                               [](engine::DataReader& settings)
                               {
                                   float radius = DefaultBlastRadius;
                                   ReadGasBottleSettings(settings, radius);
                               });
    for (const char* path : {MiniGunPath, TrashBinPath, TeslaCoilPath})
    {
        TemplateSettings::Register(path, NoSettings);
    }
}

} // namespace game
