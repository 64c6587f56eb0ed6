/*
 * Assembles the player's arms, hands and launch point under a root node, and drives them with an
 * animator whose clips are generated in code. The clips key the arm nodes by name, and the hands
 * and launch point follow as their descendants. The controller has a base layer for idle, run and
 * grab and a second layer for the recoil. It is built once and shared by every rig, while
 * renderers, materials and the current mesh name belong to each rig. Skins change only meshes and
 * materials, so animation goes on undisturbed.
 */
#include "game/rigs/hands_rig.h"

#include <memory>
#include <numbers>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/texture.h"
#include "game/data/generated_picture.h"
#include "game/data/hands_data.h"
#include "game/rigs/hands_meshes.h"

namespace game
{

namespace
{

using engine::AnimationClip;
using engine::Vec3;

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;

/// Rest placement of the two arms (the elbow end of the forearm) in the camera's frame.
const Vec3 RightArmRest(0.22f, -0.34f, 0.64f);
const Vec3 LeftArmRest(-0.25f, -0.36f, 0.6f);
const Vec3 RightArmTurn(-15, -12, -8);
const Vec3 LeftArmTurn(-12, 14, 10);
// Distance along the arm's own Z at which the hand node sits.
constexpr float ForearmLength = 0.32f;

/// Keys both arms at `time`, moved by `right` and `left` and turned by the extra angles.
void KeyArms(AnimationClip& clip, float time, Vec3 right, Vec3 left, Vec3 rightTurn = Vec3(0.0f),
             Vec3 leftTurn = Vec3(0.0f))
{
    // The names must match the nodes created in Build. Moves and turns are added to the rest pose,
    // so zero arguments key exactly that pose; the turns are added as degrees before conversion to
    // a quaternion.
    clip.AddPositionKey("Right Arm", time, RightArmRest + right)
        .AddRotationKey("Right Arm", time, engine::EulerDegrees(RightArmTurn + rightTurn));
    clip.AddPositionKey("Left Arm", time, LeftArmRest + left)
        .AddRotationKey("Left Arm", time, engine::EulerDegrees(LeftArmTurn + leftTurn));
}

// Makes a looping bob in which the arms rise and fall in opposition. The absolute sine gives two
// rises per period, and subtracting half the lift centres them on the rest height. For the run
// clip (period 0.56, lift 0.035, 8 keys), k = 2 falls at 0.14 s with s = 1: the right arm is
// 0.0175 up and pitched by -1.4 degrees, the left 0.0175 down and pitched by +1.4.
std::shared_ptr<AnimationClip> Bob(const char* name, float period, float lift, float sway, int keys)
{
    auto clip = std::make_shared<AnimationClip>(name, true);
    for (int k = 0; k <= keys; ++k)
    {
        // The modulo gives the last key the phase of the first, so the loop closes without a jump.
        const float phase = float(k % keys) / float(keys);
        const float s = std::sin(Tau * phase);
        const float c = std::cos(Tau * phase);
        const float up = lift * std::abs(s);
        KeyArms(*clip, period * float(k) / float(keys), Vec3(sway * c, up - lift * 0.5f, 0),
                Vec3(sway * c, lift * 0.5f - up, 0), Vec3(-40 * lift * s, 0, 0), Vec3(40 * lift * s, 0, 0));
    }
    clip->SetLength(period);
    return clip;
}

std::shared_ptr<AnimationClip> Grab()
{
    auto clip = std::make_shared<AnimationClip>("Hands Grab", false);
    KeyArms(*clip, 0, Vec3(0.0f), Vec3(0.0f));
    KeyArms(*clip, 0.18f, Vec3(-0.02f, 0.05f, -0.04f), Vec3(0.02f, 0.05f, -0.04f), Vec3(8, 0, 0), Vec3(8, 0, 0));
    // Reaches slightly too far and settles back by 0.6 s, the right arm from 0.22 to 0.2 ahead.
    // The clip does not loop, so that last pose is the one held.
    KeyArms(*clip, 0.45f, Vec3(-0.08f, 0.12f, 0.22f), Vec3(0.08f, 0.12f, 0.24f), Vec3(-4, -10, 10), Vec3(-4, 10, -10));
    KeyArms(*clip, 0.6f, Vec3(-0.07f, 0.11f, 0.2f), Vec3(0.07f, 0.11f, 0.22f), Vec3(-2, -10, 10), Vec3(-2, 10, -10));
    return clip;
}

std::shared_ptr<AnimationClip> Recoil()
{
    auto clip = std::make_shared<AnimationClip>("Hands Shoot", false);
    // A kick 0.09 back with a pitch of -22 degrees within 0.05 s, then a slower return by 0.3 s.
    // Only the right arm is keyed, which leaves the left one to the base layer.
    const struct
    {
        float time;
        Vec3 move;
        float pitch;
    } keys[] = {{0, Vec3(0.0f), 0}, {0.05f, Vec3(0.01f, 0.035f, -0.09f), -22}, {0.3f, Vec3(0.0f), 0}};
    for (const auto& key : keys)
    {
        clip->AddPositionKey("Right Arm", key.time, RightArmRest + key.move)
            .AddRotationKey("Right Arm", key.time, engine::EulerDegrees(RightArmTurn + Vec3(key.pitch, 0, 0)));
    }
    return clip;
}

std::shared_ptr<const engine::AnimatorController> Controller()
{
    static const std::shared_ptr<const engine::AnimatorController> controller = []
    {
        using engine::AnimatorCondition;
        auto graph = std::make_shared<engine::AnimatorController>();
        graph->AddBool("Run");
        graph->AddTrigger("Shoot");
        graph->AddTrigger("Grab");
        const auto idle = graph->AddState({.name = "Idle", .clip = Bob("Hands Idle", 2.4f, 0.008f, 0.004f, 8)});
        const auto run = graph->AddState({.name = "Run", .clip = Bob("Hands Run", 0.56f, 0.035f, 0.012f, 8)});
        const auto grab = graph->AddState({.name = "Grab", .clip = Grab()});
        graph->AddTransition(idle, run, {.conditions = {AnimatorCondition::If("Run")}, .duration = 0.15f});
        graph->AddTransition(run, idle, {.conditions = {AnimatorCondition::IfNot("Run")}, .duration = 0.2f});
        // Grab can be entered from any state but has no transition out, so a later change of "Run"
        // does not bring the arms back.
        graph->AddAnyStateTransition(grab, {.conditions = {AnimatorCondition::Trigger("Grab")}, .duration = 0.12f});

        const int recoilLayer = graph->AddLayer("Recoil");
        // A state without a clip, where the layer rests between shots.
        const auto empty = graph->AddState({.name = "Empty", .layer = recoilLayer});
        const auto shoot = graph->AddState({.name = "Shoot", .clip = Recoil(), .layer = recoilLayer});
        // Allowing a transition to itself lets a shot fired during the 0.3 s recoil start it
        // afresh.
        graph->AddAnyStateTransition(
            shoot,
            {.conditions = {AnimatorCondition::Trigger("Shoot")}, .duration = 0.02f, .canTransitionToSelf = true});
        // No condition: the exit time of 1.0 leaves the state when the clip has played through.
        graph->AddTransition(shoot, empty, {.exitTime = 1.0f, .duration = 0.06f});
        return graph;
    }();
    return controller;
}

engine::MaterialPtr MakeMaterial(const MaterialDescription& description)
{
    auto material = engine::Material::Create(description.Color);
    material->SetName(description.Name);
    if (description.HasTexture)
    {
        material->SetMainTexture(engine::Texture::FromRaster(DrawPicture(description.Texture, 64)));
    }
    return material;
}

} // namespace

HandsRig& HandsRig::Build(engine::Node& root)
{
    auto* rig = root.AddComponent<HandsRig>();
    rig->glove = engine::Material::Create(engine::Vec4(0.95f, 0.78f, 0.3f, 1));
    rig->cuff = engine::Material::Create(engine::Vec4(0.25f, 0.28f, 0.36f, 1));
    const char* sides[] = {"Right", "Left"};
    for (int i = 0; i < 2; ++i)
    {
        // Gives "Right Arm" and "Left Arm", the names the clips are keyed to.
        engine::Node* arm = engine::Node::Create(std::string(sides[i]) + " Arm", &root);
        arm->SetLocalPosition(i == 0 ? RightArmRest : LeftArmRest);
        arm->SetLocalRotation(engine::EulerDegrees(i == 0 ? RightArmTurn : LeftArmTurn));
        engine::Node* hand = engine::Node::Create(std::string(sides[i]) + " Hand", arm);
        hand->SetLocalPosition(Vec3(0, 0, ForearmLength));
        rig->arms[i] = arm->AddComponent<engine::MeshRenderer>(nullptr, rig->cuff);
        rig->hands[i] = hand->AddComponent<engine::MeshRenderer>(nullptr, rig->glove);
        if (i == 0)
        {
            engine::Node* launch = engine::Node::Create("Launch Point", hand);
            // Just beyond the knuckles, whose capsule ends at z = 0.12 + 0.025 = 0.145 in the
            // hand's frame.
            launch->SetLocalPosition(Vec3(0, 0.01f, 0.15f));
            rig->launchPoint = launch;
        }
    }
    // Must follow the loop: SetMeshes reaches the renderers through hands and arms and skips those
    // not yet set, which would leave them with no mesh.
    rig->SetMeshes(DefaultMesh);
    rig->animator = root.AddComponent<engine::Animator>(Controller());
    return *rig;
}

void HandsRig::ApplySkin(const HandsData& skin)
{
    ApplySkin(skin.HandsMesh(), skin.Materials());
}

void HandsRig::ApplySkin(std::string_view mesh, const std::vector<MaterialDescription>& materials)
{
    // Mesh and materials are handled separately, so an unknown mesh name does not stop the
    // materials below from being applied.
    if (!HandsMeshes::Exists(mesh))
    {
        engine::Log::Error("HandsRig: no hands mesh named \"" + std::string(mesh) + "\"; keeping \"" + meshName + "\"");
    }
    else
    {
        SetMeshes(mesh);
    }
    if (materials.empty())
    {
        return;
    }
    glove = MakeMaterial(materials[0]);
    // With one material the cuffs share the very same object as the gloves, so a change to it
    // shows on both. Entries after the second are ignored.
    cuff = materials.size() > 1 ? MakeMaterial(materials[1]) : glove;
    for (int i = 0; i < 2; ++i)
    {
        if (engine::MeshRenderer* renderer = hands[i].Get())
        {
            renderer->SetSharedMaterial(glove);
        }
        if (engine::MeshRenderer* renderer = arms[i].Get())
        {
            renderer->SetSharedMaterial(cuff);
        }
    }
}

void HandsRig::SetMeshes(std::string_view name)
{
    // Does no check of its own: an unknown name would set null meshes, so callers pass DefaultMesh
    // or a name that Exists has confirmed.
    meshName = name;
    for (int i = 0; i < 2; ++i)
    {
        if (engine::MeshRenderer* renderer = hands[i].Get())
        {
            renderer->SetMesh(HandsMeshes::Hand(name, i == 0));
        }
        if (engine::MeshRenderer* renderer = arms[i].Get())
        {
            renderer->SetMesh(HandsMeshes::Arm(name));
        }
    }
}

std::vector<engine::MeshRenderer*> HandsRig::HandRenderers() const
{
    // Always two entries; one is null if that renderer is gone.
    return {hands[0].Get(), hands[1].Get()};
}

std::vector<engine::MeshRenderer*> HandsRig::ArmRenderers() const
{
    return {arms[0].Get(), arms[1].Get()};
}

} // namespace game
