/*
 * Builds the hopping wheel, the pendulum and the looping planes, and registers them together with
 * checks of their layout settings. Each builder adds nodes and drawn parts to a root, gives a
 * controller what it drives, and attaches a LayoutSettingsApplier that reads the settings and
 * passes them to that controller. The readers write into values the caller has already filled with
 * defaults, so absent fields change nothing, and they report bad input through the DataReader. The
 * registered checks run the same readers on values they then drop.
 */
#include "game/obstacles/moving_obstacle_templates.h"

#include <numbers>
#include <string>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/cylinder_collider.h"
#include "engine/physics/hinge_joint.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_cache.h"
#include "engine/rope/rope_body_proxy.h"
#include "game/controllers/layout_settings_applier.h"
#include "game/controllers/tags.h"
#include "game/controllers/template_settings.h"
#include "game/obstacles/model_kit.h"
#include "game/obstacles/pendulum_ball.h"
#include "game/obstacles/pendulum_controller.h"
#include "game/obstacles/plane_controller.h"
#include "game/obstacles/wheel_controller.h"

namespace game
{

namespace
{

using engine::Vec3;
using engine::Vec4;
using model_kit::Paint;
using model_kit::Part;

constexpr const char* WheelPath = "Moving Obstacles/Hopping Wheel";
constexpr const char* PendulumPath = "Moving Obstacles/Pendulum";
constexpr const char* PlanesPath = "Scenery/Plane Loops";

// The ball's centre hangs at 5 - 0.15 - 4 = 0.85, so with its radius of 0.55 the ball clears the
// ground by 0.3 at its lowest point, spikes not counted. Changing either length changes that gap.
constexpr float PendulumLength = 4.0f;
constexpr float BeamHeight = 5.0f;

// What a wheel gets when its layout says nothing: direction 1 and ground on layer 0 alone.
struct WheelValues
{
    float direction = 1.0f;
    engine::LayerMask layers = engine::LayerBit(0);
};

// Leaves the out parameter alone when the field is absent, the reader has already failed or the
// value is malformed. The element types are checked before get is called, because in nlohmann's
// library it throws when the type does not fit.
void ReadVec3(engine::DataReader& reader, std::string_view field, Vec3& out)
{
    if (!reader.Ok() || !reader.Has(field))
    {
        return;
    }
    const nlohmann::json& value = reader.Value().at(std::string(field));
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number())
    {
        reader.Fail(field, "expected an array of three numbers (x, y, z)");
        return;
    }
    out = Vec3(value[0].get<float>(), value[1].get<float>(), value[2].get<float>());
}

void ReadWheelSettings(engine::DataReader& settings, WheelValues& out)
{
    TemplateSettings::OnlyFields(settings, {"direction", "groundLayers"});
    settings.ReadOptional("direction", out.direction);
    if (settings.Ok() && out.direction != 1.0f && out.direction != -1.0f)
    {
        settings.Fail("direction", "must be 1 or -1");
    }
    if (!settings.Ok() || !settings.Has("groundLayers"))
    {
        return;
    }
    engine::DataReader layers = settings.Child("groundLayers");
    if (!layers.Value().is_array() || layers.Size() == 0)
    {
        settings.Fail("groundLayers", "expected a non-empty array of layer numbers (0 to 31)");
        return;
    }
    // A given list replaces the default instead of adding to it: [8] yields layer 8 alone, [0, 8]
    // yields both. A repeated number changes nothing, since the bits are or-ed together.
    out.layers = 0;
    for (std::size_t i = 0; i < layers.Size(); ++i)
    {
        const nlohmann::json& layer = layers.Value()[i];
        if (!layer.is_number_integer() || layer.get<int>() < 0 || layer.get<int>() > 31)
        {
            layers.At(i).Fail("", "expected a layer number from 0 to 31");
            return;
        }
        out.layers |= engine::LayerBit(layer.get<int>());
    }
}

// The limit is on the length of the whole vector, not on each axis: (2, 2, 1) is exactly 3 long
// and passes, (2, 2, 2) is 3.46 long and fails.
void ReadPendulumSettings(engine::DataReader& settings, Vec3& slide)
{
    TemplateSettings::OnlyFields(settings, {"slide"});
    ReadVec3(settings, "slide", slide);
    if (settings.Ok() && glm::length(slide) > 3.0f)
    {
        settings.Fail("slide", "the trolley slides at most 3 units");
    }
}

// A layout gives one loop per plane or none at all; it cannot replace a single one. The given flag
// lets the applier tell an absent field from loops that were read.
void ReadPlaneSettings(engine::DataReader& settings, std::array<std::vector<Vec3>, PlaneController::PlaneCount>& loops,
                       bool& given)
{
    TemplateSettings::OnlyFields(settings, {"loops"});
    if (!settings.Ok() || !settings.Has("loops"))
    {
        return;
    }
    engine::DataReader list = settings.Child("loops");
    if (!list.Value().is_array() || list.Size() != PlaneController::PlaneCount)
    {
        settings.Fail("loops", "expected an array of four loops");
        return;
    }
    for (std::size_t n = 0; n < list.Size() && settings.Ok(); ++n)
    {
        engine::DataReader loop = list.At(n);
        if (!loop.Value().is_array() || loop.Size() < 3)
        {
            loop.Fail("", "expected an array of at least three [x, y, z] waypoints");
            return;
        }
        loops[n].clear();
        for (std::size_t i = 0; i < loop.Size(); ++i)
        {
            const nlohmann::json& p = loop.Value()[i];
            if (!p.is_array() || p.size() != 3 || !p[0].is_number() || !p[1].is_number() || !p[2].is_number())
            {
                loop.At(i).Fail("", "expected an array of three numbers (x, y, z)");
                return;
            }
            loops[n].emplace_back(p[0].get<float>(), p[1].get<float>(), p[2].get<float>());
        }
    }
    // Set last, after the loops are in, so each return above leaves the flag as the caller set it.
    given = true;
}

/// A steel hub with a tyre of spikes, standing on its node's origin; it hops about, spikes first.
void HoppingWheel(engine::Node& root)
{
    constexpr float Radius = 0.6f;
    constexpr float HubWidth = 0.36f;
    root.SetTag(Tags::Deadly);
    auto* body = root.AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 5.0f,
                                  .isKinematic = true,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousSpeculative});
    root.AddComponent<engine::RopeBodyProxy>();
    // As wide as the hub; the tyre is a little narrower and the spike tips reach past the round.
    root.AddComponent<engine::CylinderCollider>(engine::CylinderColliderSettings{
        .center = Vec3(0.0f, Radius, 0.0f), .radius = Radius, .height = HubWidth, .axis = engine::CylinderAxis::X});
    // The root stays at the ground while this child sits at the axle, a radius higher, so the
    // parts below are placed round (0, 0, 0).
    engine::Node* model = engine::Node::Create("Model", &root);
    model->SetLocalPosition(Vec3(0.0f, Radius, 0.0f));
    // The ring's centre line at 0.45 plus its tube of 0.15 gives an outer radius of 0.6, the same
    // as the collider's. The quarter turn about z puts the ring's axis, like the hub's, along x.
    Part(*model, "Tyre", engine::MeshCache::Torus(Radius - 0.15f, 0.15f, 20, 8), Paint(Vec4(0.15f, 0.15f, 0.17f, 1)),
         Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f));
    Part(*model, "Hub", engine::MeshCache::Cylinder(0.28f, HubWidth, 14), Paint(Vec4(0.95f, 0.75f, 0.15f, 1.0f)),
         Vec3(0.0f), Vec3(0.0f, 0.0f, 90.0f));
    const auto spike = Paint(Vec4(0.85f, 0.87f, 0.9f, 1.0f));
    for (int i = 0; i < 10; ++i)
    {
        // Steps of 36 degrees about the axle. Turning each cone about x by the same angle that
        // places it keeps it pointing outward: spike 5, at 180 degrees, sits at the bottom and
        // points down.
        const float a = float(i) * 2.0f * std::numbers::pi_v<float> / 10.0f;
        Part(*model, "Spike", engine::MeshCache::Cone(0.08f, 0.22f, 6), spike,
             Vec3(0.0f, (Radius + 0.05f) * std::cos(a), (Radius + 0.05f) * std::sin(a)),
             Vec3(glm::degrees(a), 0.0f, 0.0f));
    }
    engine::ParticleEffectSettings dust;
    dust.duration = 0.1f;
    dust.burst = 14;
    dust.lifetime = {0.3f, 0.6f};
    dust.speed = {1.0f, 2.5f};
    dust.spreadDegrees = 80.0f;
    dust.drag = 3.0f;
    dust.startSize = {0.2f, 0.35f};
    dust.endSizeScale = 2.2f;
    dust.startColor = {0.85f, 0.82f, 0.76f, 0.8f};
    dust.endColor = {0.8f, 0.78f, 0.72f, 0.0f};
    dust.blend = engine::ParticleEffectSettings::Blend::Alpha;
    engine::ParticleEffect* puff = model_kit::Effect(root, "Landing Dust", Vec3(0.0f, 0.05f, 0.0f), std::move(dust));
    auto* wheel = root.AddComponent<WheelController>(WheelController::Settings{.rigidBody = body, .landingVfx = puff});
    root.AddComponent<LayoutSettingsApplier>(
        [wheel](engine::DataReader& settings)
        {
            WheelValues values;
            ReadWheelSettings(settings, values);
            wheel->SetDirection(values.direction);
            wheel->SetGroundLayers(values.layers);
        });
}

/// A gantry with a trolley on its beam; the spiked ball hangs from the trolley on a hinge.
void Pendulum(engine::Node& root)
{
    const auto frame = Paint(Vec4(0.95f, 0.72f, 0.15f, 1.0f));
    const auto steel = Paint(Vec4(0.3f, 0.32f, 0.36f, 1.0f));
    for (const float x : {-2.2f, 2.2f})
    {
        engine::Node* post =
            Part(root, "Post", engine::MeshCache::RoundedBox(Vec3(0.25f, BeamHeight, 0.25f), 0.04f, 1), frame,
                 Vec3(x, BeamHeight * 0.5f, 0.0f));
        post->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = Vec3(0.25f, BeamHeight, 0.25f)});
    }
    Part(root, "Beam", engine::MeshCache::RoundedBox(Vec3(4.7f, 0.25f, 0.3f), 0.04f, 1), frame,
         Vec3(0.0f, BeamHeight + 0.1f, 0.0f));
    engine::Node* trolley = Part(root, "Trolley", engine::MeshCache::RoundedBox(Vec3(0.5f, 0.25f, 0.45f), 0.05f, 1),
                                 steel, Vec3(0.0f, BeamHeight - 0.15f, 0.0f));
    // Kinematic, so the swinging ball cannot pull the trolley along through the hinge.
    auto* anchor = trolley->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.isKinematic = true});
    // The ball is a child of the root, not of the trolley: the hinge alone carries the trolley's
    // motion over to it, without the node hierarchy adding the same motion again.
    engine::Node* ball = engine::Node::Create("Ball", &root);
    ball->SetTag(Tags::Deadly);
    ball->SetLocalPosition(Vec3(0.0f, BeamHeight - 0.15f - PendulumLength, 0.0f));
    // Sleep thresholds of 0 keep the body from being put to sleep at the end of a swing, where it
    // is nearly still; the light damping lets the swing last.
    ball->AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = 6.0f,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic,
                                  .linearDamping = 0.01f,
                                  .angularDamping = 0.3f,
                                  .linearSleepThreshold = 0.0f,
                                  .angularSleepThreshold = 0.0f});
    ball->AddComponent<engine::RopeBodyProxy>();
    ball->AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = 0.55f});
    Part(*ball, "Sphere", engine::MeshCache::Sphere(0.55f, 16, 10), steel, Vec3(0.0f));
    const auto spike = Paint(Vec4(0.9f, 0.25f, 0.15f, 1.0f));
    // Each holder is turned about the ball's centre and carries its cone 0.6 along its own y, so
    // one offset serves six directions: up, front, back, both sides and, at 180 degrees, down.
    for (const Vec3 axis :
         {Vec3(0, 0, 0), Vec3(90, 0, 0), Vec3(-90, 0, 0), Vec3(0, 0, 90), Vec3(0, 0, -90), Vec3(180, 0, 0)})
    {
        engine::Node* holder = engine::Node::Create("Spike", ball);
        holder->SetLocalEulerAngles(axis);
        Part(*holder, "Cone", engine::MeshCache::Cone(0.12f, 0.3f, 6), spike, Vec3(0.0f, 0.6f, 0.0f));
    }
    Part(*ball, "Chain", engine::MeshCache::Cylinder(0.04f, PendulumLength, 6), steel,
         Vec3(0.0f, PendulumLength * 0.5f, 0.0f));
    // The anchor is in the ball's frame: 0.85 + 4 = 4.85, the trolley's own height. The axis along
    // z lets the ball swing in the x-y plane, along the beam. Both bodies must exist by now for
    // the hinge to join them.
    ball->AddComponent<engine::HingeJoint>(engine::HingeJointSettings{
        .connectedBody = anchor, .anchor = Vec3(0.0f, PendulumLength, 0.0f), .axis = Vec3(0.0f, 0.0f, 1.0f)});
    ball->AddComponent<PendulumBall>();
    // The same slide is the applier's starting value below; keep the two equal, or a pendulum
    // without settings would differ depending on whether the applier has run.
    auto* pendulum = root.AddComponent<PendulumController>(trolley, Vec3(1.0f, 0.0f, 0.0f));
    root.AddComponent<LayoutSettingsApplier>(
        [pendulum](engine::DataReader& settings)
        {
            Vec3 slide(1.0f, 0.0f, 0.0f);
            ReadPendulumSettings(settings, slide);
            pendulum->SetSlide(slide);
        });
}

/// A small propeller plane, nose along +z.
void PlaneModel(engine::Node& plane, const engine::MaterialPtr& livery)
{
    const auto white = Paint(Vec4(0.95f, 0.95f, 0.97f, 1.0f));
    Part(plane, "Fuselage", engine::MeshCache::Capsule(0.35f, 3.0f, 10, 2), white, Vec3(0.0f),
         Vec3(90.0f, 0.0f, 0.0f));
    Part(plane, "Wing", engine::MeshCache::RoundedBox(Vec3(4.2f, 0.1f, 0.8f), 0.04f, 1), livery,
         Vec3(0.0f, 0.05f, 0.2f));
    Part(plane, "Tailplane", engine::MeshCache::RoundedBox(Vec3(1.5f, 0.08f, 0.45f), 0.03f, 1), livery,
         Vec3(0.0f, 0.1f, -1.3f));
    Part(plane, "Fin", engine::MeshCache::RoundedBox(Vec3(0.08f, 0.7f, 0.5f), 0.03f, 1), livery,
         Vec3(0.0f, 0.45f, -1.3f));
    Part(plane, "Propeller", engine::MeshCache::Box(Vec3(1.0f, 0.1f, 0.04f)), Paint(Vec4(0.2f, 0.2f, 0.2f, 1)),
         Vec3(0.0f, 0.0f, 1.55f));
}

// Eight waypoints on a ring that rises and dips twice a lap. For n = 0 the radius is 12, the
// height 8 and the centre z = 24, so point 1, at 45 degrees, is (8.49, 11, 32.49). Later loops are
// wider, higher and farther off, yet the ring's near edge moves little: 24 - 12 = 12 for n = 0, 39
// - 24 = 15 for n = 3.
std::vector<Vec3> DefaultLoop(std::size_t n)
{
    // Close enough to cross a portrait view now and then, high enough to stay clear of the decks.
    const float radius = 12.0f + 4.0f * float(n);
    const float height = 8.0f + 2.5f * float(n);
    const Vec3 centre(0.0f, 0.0f, 24.0f + 5.0f * float(n));
    std::vector<Vec3> points;
    for (int i = 0; i < 8; ++i)
    {
        // Each loop starts half a step, 22.5 degrees, further round than the one before, and odd
        // ones run the other way, so the planes do not fly in parallel.
        const float a = (float(i) + 0.5f * float(n)) * std::numbers::pi_v<float> / 4.0f * (n % 2 ? -1.0f : 1.0f);
        points.push_back(centre + Vec3(radius * std::cos(a), height + 3.0f * std::sin(2.0f * a), radius * std::sin(a)));
    }
    return points;
}

void PlaneLoops(engine::Node& root)
{
    // Indexed by plane number below, so it needs at least PlaneCount entries.
    static const Vec4 Liveries[] = {
        {0.9f, 0.25f, 0.2f, 1.0f}, {0.2f, 0.5f, 0.9f, 1.0f}, {0.95f, 0.75f, 0.15f, 1.0f}, {0.3f, 0.7f, 0.4f, 1.0f}};
    PlaneController::Settings settings;
    for (std::size_t n = 0; n < PlaneController::PlaneCount; ++n)
    {
        engine::Node* loop = engine::Node::Create("Loop " + std::to_string(n + 1), &root);
        for (const Vec3& point : DefaultLoop(n))
        {
            engine::Node* wayPoint = engine::Node::Create("Way Point", loop);
            wayPoint->SetLocalPosition(point);
            settings.wayPoints[n].emplace_back(wayPoint);
        }
        engine::Node* plane = engine::Node::Create("Plane " + std::to_string(n + 1), &root);
        PlaneModel(*plane, Paint(Liveries[n]));
        settings.planes[n] = plane;
    }
    auto* planes = root.AddComponent<PlaneController>(std::move(settings));
    root.AddComponent<LayoutSettingsApplier>(
        [planes](engine::DataReader& reader)
        {
            // Without loops in the layout the flag stays false, SetLoop is not called and the
            // default waypoints remain.
            std::array<std::vector<Vec3>, PlaneController::PlaneCount> loops;
            bool given = false;
            ReadPlaneSettings(reader, loops, given);
            for (std::size_t n = 0; given && n < loops.size(); ++n)
            {
                planes->SetLoop(n, loops[n]);
            }
        });
}

} // namespace

void RegisterMovingObstacleTemplates()
{
    engine::Templates::Register(WheelPath, HoppingWheel);
    engine::Templates::Register(PendulumPath, Pendulum);
    engine::Templates::Register(PlanesPath, PlaneLoops);
    TemplateSettings::Register(WheelPath,
                               [](engine::DataReader& settings)
                               {
                                   WheelValues values;
                                   ReadWheelSettings(settings, values);
                               });
    TemplateSettings::Register(PendulumPath,
                               [](engine::DataReader& settings)
                               {
                                   // This start value only has to pass the length check when no
                                   // slide is given: (1, 1, 1) is 1.73 long. It never reaches a
                                   // pendulum.
                                   Vec3 slide(1.0f);
                                   ReadPendulumSettings(settings, slide);
                               });
    TemplateSettings::Register(PlanesPath,
                               [](engine::DataReader& settings)
                               {
                                   std::array<std::vector<Vec3>, PlaneController::PlaneCount> loops;
                                   bool given = false;
                                   ReadPlaneSettings(settings, loops, given);
                               });
}

} // namespace game
