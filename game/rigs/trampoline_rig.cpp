/*
 * Builds a trampoline from shared meshes and materials and animates its pad with a small two-state
 * graph. Build puts the collider and the Animator on the root and hangs the frame and the pad
 * below it as separate nodes, so a bounce moves the pad alone. The clips find the pad by the node
 * name "Pad", so the name in Build and in the clip keys must stay the same.
 */
#include "game/rigs/trampoline_rig.h"

#include <memory>

#include "engine/core/node.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "game/controllers/tags.h"
#include "game/rigs/mesh_builder.h"

namespace game
{

namespace
{

using engine::MeshFactory;
using engine::Vec3;
using engine::Vec4;

constexpr float Radius = 0.9f;
// The height of the pad's centre, 0.47: half of its 0.06 thickness below PadHeight, which brings
// its top to 0.5.
constexpr float PadRest = TrampolineRig::PadHeight - 0.03f;

engine::MeshPtr FrameMesh()
{
    MeshBuilder b;
    b.Add(MeshFactory::Torus(Radius, 0.07f, 16, 6), Vec3(0, TrampolineRig::PadHeight - 0.02f, 0));
    for (int i = 0; i < 4; ++i)
    {
        // The legs stand at 45, 135, 225 and 315 degrees, 0.9 * 0.92 = 0.828 from the axis; the
        // first is at about x = z = 0.585. Centred at half of PadHeight, they reach from the
        // ground to 0.5.
        const float a = glm::radians(45.0f + 90.0f * float(i));
        b.Add(MeshFactory::Cylinder(0.045f, TrampolineRig::PadHeight, 6),
              Vec3(std::cos(a) * Radius * 0.92f, TrampolineRig::PadHeight * 0.5f, std::sin(a) * Radius * 0.92f));
    }
    return b.Build();
}

// The graph is built once, on first use, and shared by every trampoline.
std::shared_ptr<const engine::AnimatorController> Controller()
{
    static const std::shared_ptr<const engine::AnimatorController> controller = []
    {
        auto rest = std::make_shared<engine::AnimationClip>(TrampolineRig::RestClip, true);
        // A single key holds the pad still; the explicit length gives the looping clip a duration
        // of one second.
        rest->AddPositionKey("Pad", 0, Vec3(0, PadRest, 0)).SetLength(1);
        auto bounce = std::make_shared<engine::AnimationClip>(TrampolineRig::BounceClip, false);
        const struct
        {
            float time;
            float dip;
        } keys[] = {{0, 0}, {0.1f, -0.2f}, {0.26f, 0.12f}, {0.4f, -0.06f}, {0.54f, 0.03f}, {0.7f, 0}};
        // The dips are offsets from rest: the pad goes from 0.47 down to 0.27, up to 0.59, then
        // 0.41, 0.5 and back to 0.47. Starting and ending at rest keeps the blends in and out free
        // of a jump.
        for (const auto& key : keys)
        {
            bounce->AddPositionKey("Pad", key.time, Vec3(0, PadRest + key.dip, 0));
        }
        auto graph = std::make_shared<engine::AnimatorController>();
        graph->AddTrigger(TrampolineRig::BounceTrigger);
        const auto resting = graph->AddState({.name = "Rest", .clip = rest});
        const auto bouncing = graph->AddState({.name = "Bounce", .clip = bounce});
        // Only the rest state has a transition on the trigger, so none restarts a bounce that is
        // under way.
        graph->AddTransition(
            resting, bouncing,
            {.conditions = {engine::AnimatorCondition::Trigger(TrampolineRig::BounceTrigger)}, .duration = 0.03f});
        graph->AddTransition(bouncing, resting, {.exitTime = 1.0f, .duration = 0.05f});
        return graph;
    }();
    return controller;
}

} // namespace

TrampolineRig& TrampolineRig::Build(engine::Node& root)
{
    static const engine::MeshPtr frame = FrameMesh();
    static const engine::MeshPtr padMesh =
        std::make_shared<engine::Mesh>(MeshFactory::Cylinder(Radius - 0.05f, 0.06f, 16));
    static const engine::MaterialPtr frameMaterial = engine::Material::Create(Vec4(0.22f, 0.24f, 0.3f, 1));
    static const engine::MaterialPtr padMaterial = engine::Material::Create(Vec4(0.1f, 0.62f, 0.95f, 1));

    auto* rig = root.AddComponent<TrampolineRig>();
    root.SetTag(Tags::Trampoline);
    // A box 1.53 wide and deep, from the root's origin up to 0.5. Being on the root, it stays put
    // while the pad dips.
    root.AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{
        .center = Vec3(0, PadHeight * 0.5f, 0), .size = Vec3(Radius * 1.7f, PadHeight, Radius * 1.7f)});
    engine::Node* frameNode = engine::Node::Create("Frame", &root);
    frameNode->AddComponent<engine::MeshRenderer>(frame, frameMaterial);
    engine::Node* padNode = engine::Node::Create("Pad", &root);
    padNode->SetLocalPosition(Vec3(0, PadRest, 0));
    padNode->AddComponent<engine::MeshRenderer>(padMesh, padMaterial);
    rig->pad = padNode;
    rig->animator = root.AddComponent<engine::Animator>(Controller());
    return *rig;
}

} // namespace game
