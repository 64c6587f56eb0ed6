#include "game/controllers/rope_templates.h"

#include <memory>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"
#include "engine/rope/rope_body_proxy.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/initialize_rope_color.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/rope_controller.h"

namespace game
{

namespace
{

/// The hook's collider, and the smaller knot drawn for it (it sits in the fist until the second shot).
constexpr float EndRadius = 0.12f;
constexpr float KnotRadius = 0.05f;
/// A heavy hook: the rope pulls a held object through its end, at most MaxPullAcceleration × this mass.
constexpr float EndMass = 2.0f;
/// What the rope does once both ends hold: reels in hard (the pull of a 2 kg end is then up to 800 N) and
/// draws its two ends together at up to 30 units a second, which throws two robots into each other.
constexpr float MaxPullAcceleration = 400.0f;
constexpr float MaxPullSpeed = 30.0f;
/// Rope paid out before the first shot: the two ends sit together in the hand.
constexpr float StartLength = 0.5f;
/// Each end's damage: one rope knocks a robot down (a robot takes 4), a second finishes it wherever it lies.
constexpr int RopeDamage = 2;

engine::Ref<EndOfRopeController> BuildEnd(engine::Node& rope, const char* name, AddEndController addEnd)
{
    engine::Node* end = engine::Node::Create(name, &rope);
    end->SetTag(EndOfRopeController::Tag);
    EndOfRopeController::Links links;
    links.sphereCollider = end->AddComponent<engine::SphereCollider>(
        engine::SphereColliderSettings{.radius = EndRadius, .isTrigger = true});
    links.rigidBody = end->AddComponent<engine::RigidBody>(
        engine::RigidBodySettings{.mass = EndMass,
                                  .isKinematic = true,
                                  .collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic,
                                  .linearDamping = 0.0f,
                                  .angularDamping = 0.5f});
    links.ropeBodyProxy =
        end->AddComponent<engine::RopeBodyProxy>(engine::RopeBodyProxySettings{.kinematicForParticles = true});
    return addEnd(*end, std::move(links));
}

void BuildRope(engine::Node& root)
{
    static const engine::MeshPtr hookMesh =
        std::make_shared<engine::Mesh>(engine::MeshFactory::Sphere(KnotRadius, 12, 8));
    RopeController::Links links = BuildRopeLinks(root, AddEnd<EndOfRopeController>, 0.03f);
    std::vector<engine::Ref<engine::MeshRenderer>> hooks;
    hooks.reserve(2);
    for (EndOfRopeController* end : {links.endOfRopeControllerFirst.Get(), links.endOfRopeControllerSecond.Get()})
    {
        hooks.emplace_back(end->GetNode()->AddComponent<engine::MeshRenderer>(hookMesh, engine::Material::Create()));
    }
    engine::Ref<engine::RopeRenderer> drawing = links.ropeRenderer;
    root.AddComponent<RopeController>(std::move(links));
    root.AddComponent<InitializeRopeColor>(std::move(hooks), std::vector<engine::Ref<engine::RopeRenderer>>{drawing});
}

} // namespace

void RegisterRopeTemplates()
{
    engine::Templates::Register(PlayerShootController::RopeTemplatePath, BuildRope);
}

RopeController::Links BuildRopeLinks(engine::Node& root, AddEndController addEnd, float radius)
{
    RopeController::Links links;
    links.endOfRopeControllerFirst = BuildEnd(root, "End Of Rope First", addEnd);
    links.endOfRopeControllerSecond = BuildEnd(root, "End Of Rope Second", addEnd);
    engine::RopeSettings settings;
    settings.restLength = StartLength;
    settings.spacing = 0.12f;
    settings.particleRadius = 0.04f;
    settings.maxPullAcceleration = MaxPullAcceleration;
    settings.maxPullSpeed = MaxPullSpeed;
    auto* rope = root.AddComponent<engine::Rope>(settings);
    rope->Attach(engine::RopeEnd::First, links.endOfRopeControllerFirst->Body());
    rope->Attach(engine::RopeEnd::Second, links.endOfRopeControllerSecond->Body());
    links.simulatedRope = rope;
    auto* drawing = root.AddComponent<engine::RopeRenderer>();
    drawing->SetRadius(radius);
    links.ropeRenderer = drawing;
    links.damage = RopeDamage;
    return links;
}

} // namespace game
