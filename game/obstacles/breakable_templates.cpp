/*
 * Builds two breakable obstacles, a wooden crate and a stack of three barrels, and registers them
 * as templates. Both supply their measurements and two builder callbacks to Breakable, which lays
 * out the common node tree: one dynamic body on the root, a whole model under "Intact" and
 * separate bodies under "Parts". Both models share the same centre, so the pieces take up the
 * place of the whole one. DestructibleObstacleController receives the links to both sides.
 */
#include "game/obstacles/breakable_templates.h"

#include <functional>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh_cache.h"
#include "engine/rope/rope_body_proxy.h"
#include "game/obstacles/destructible_obstacle_controller.h"
#include "game/obstacles/model_kit.h"

namespace game
{

namespace
{

using engine::Vec3;
using engine::Vec4;
using model_kit::Paint;
using model_kit::Part;

/// One piece: a small body of its own with a box collider, drawn by `mesh`.
void Piece(engine::Node& parts, const char* name, engine::MeshPtr mesh, const engine::MaterialPtr& material, Vec3 position,
           Vec3 size, Vec3 eulerDegrees = Vec3(0.0f))
{
    // Part returns the node that carries the mesh, so the body and collider added below share its
    // position and turn.
    engine::Node* piece = Part(parts, name, std::move(mesh), material, position, eulerDegrees);
    // A kinematic body is not moved by gravity or contacts, so the piece keeps its place for as
    // long as this setting holds.
    piece->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.mass = 0.3f, .isKinematic = true});
    piece->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = size});
}

/// The shared frame of a breakable: a dynamic body on the root, the intact model with its collider on
/// "Intact", the pieces under "Parts".
void Breakable(engine::Node& root, float mass, Vec3 intactSize, const std::function<void(engine::Node&)>& buildIntact,
               const std::function<void(engine::Node&)>& buildParts)
{
    // The pointers to the body, the proxy and the collider are kept for the controller's settings
    // at the end.
    auto* body = root.AddComponent<engine::RigidBody>(engine::RigidBodySettings{
        .mass = mass, .collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic});
    auto* proxy =
        root.AddComponent<engine::RopeBodyProxy>(engine::RopeBodyProxySettings{.kinematicForParticles = true});
    engine::Node* intact = engine::Node::Create("Intact", &root);
    // Raises the model by half its height so that its underside rests at the root's origin: the
    // 1.1 crate is centred at 0.55. "Parts" gets the same offset below, and the two must stay
    // equal for the pieces to line up with the whole model.
    intact->SetLocalPosition(Vec3(0.0f, intactSize.y * 0.5f, 0.0f));
    auto* collider = intact->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = intactSize});
    buildIntact(*intact);
    engine::Node* parts = engine::Node::Create("Parts", &root);
    parts->SetLocalPosition(Vec3(0.0f, intactSize.y * 0.5f, 0.0f));
    buildParts(*parts);
    // Added last because its settings need the body, collider, proxy and parts node created above.
    root.AddComponent<DestructibleObstacleController>(DestructibleObstacleController::Settings{
        .mainRigidBody = body, .mainCollider = collider, .mainRopeBodyProxy = proxy, .parentForParts = parts});
}

void WoodenCrate(engine::Node& root)
{
    constexpr float Side = 1.1f;
    const auto wood = Paint(Vec4(0.8f, 0.56f, 0.3f, 1.0f));
    const auto dark = Paint(Vec4(0.55f, 0.36f, 0.18f, 1.0f));
    // The callbacks capture local variables by reference. This works because Breakable runs both
    // before it returns; they must not be stored for later.
    Breakable(
        root, 2.0f, Vec3(Side),
        [&](engine::Node& intact)
        {
            Part(intact, "Box", engine::MeshCache::RoundedBox(Vec3(Side), 0.05f, 1), wood, Vec3(0.0f));
            // Diagonal braces and a frame on the two faces the player sees read as a crate at a glance.
            for (const float z : {-Side * 0.5f - 0.01f, Side * 0.5f + 0.01f})
            {
                // A strip 1.43 long and 0.14 wide, turned by 45 degrees, reaches about 0.555 from
                // the centre each way, which just about meets the face's edge at 0.55.
                Part(intact, "Brace", engine::MeshCache::Box(Vec3(0.14f, Side * 1.3f, 0.04f)), dark, Vec3(0, 0, z),
                     Vec3(0.0f, 0.0f, 45.0f));
                // Slightly thicker than the brace: its front lies at 0.585 against 0.58, so the
                // rim covers the brace where they cross instead of sharing a plane with it.
                Part(intact, "Rim", engine::MeshCache::Box(Vec3(Side + 0.02f, 0.14f, 0.05f)), dark,
                     Vec3(0.0f, Side * 0.43f, z));
                Part(intact, "Rim", engine::MeshCache::Box(Vec3(Side + 0.02f, 0.14f, 0.05f)), dark,
                     Vec3(0.0f, -Side * 0.43f, z));
            }
        },
        [&](engine::Node& parts)
        {
            // Distance from the centre to a board's middle, 0.5. With a thickness of 0.1 a board
            // spans 0.45 to 0.55, flush with the outside of the whole crate.
            const float h = Side * 0.5f - 0.05f;
            const Vec3 board(Side, Side, 0.1f);
            Piece(parts, "Front", engine::MeshCache::Box(board), wood, Vec3(0, 0, h), board);
            Piece(parts, "Back", engine::MeshCache::Box(board), wood, Vec3(0, 0, -h), board);
            // A quarter turn about y points the board's thin side along x; the lid and floor turn
            // about x to point it along y.
            Piece(parts, "Left", engine::MeshCache::Box(board), wood, Vec3(-h, 0, 0), board, Vec3(0, 90, 0));
            Piece(parts, "Right", engine::MeshCache::Box(board), wood, Vec3(h, 0, 0), board, Vec3(0, 90, 0));
            Piece(parts, "Lid", engine::MeshCache::Box(board), wood, Vec3(0, h, 0), board, Vec3(90, 0, 0));
            Piece(parts, "Floor", engine::MeshCache::Box(board), dark, Vec3(0, -h, 0), board, Vec3(90, 0, 0));
            const Vec3 slat(0.14f, Side * 1.2f, 0.05f);
            // Centred at z 0.6 and 0.05 thick, the slat starts at 0.575, just clear of the front
            // board's face at 0.55. The back slat mirrors its offset and turn.
            Piece(parts, "Brace", engine::MeshCache::Box(slat), dark, Vec3(0.2f, 0.1f, h + 0.1f), slat,
                  Vec3(0, 0, 45));
            Piece(parts, "Brace", engine::MeshCache::Box(slat), dark, Vec3(-0.2f, -0.1f, -h - 0.1f), slat,
                  Vec3(0, 0, -45));
        });
}

void BarrelStack(engine::Node& root)
{
    constexpr float Radius = 0.38f;
    constexpr float Height = 0.9f;
    const auto drum = Paint(Vec4(0.2f, 0.55f, 0.35f, 1.0f));
    const auto band = Paint(Vec4(0.9f, 0.85f, 0.75f, 1.0f));
    const auto lid = Paint(Vec4(0.25f, 0.26f, 0.28f, 1.0f));
    // Barrel centres relative to the stack's middle: two side by side, one on top between them.
    const Vec3 centres[] = {
        {-Radius - 0.02f, -Height * 0.5f, 0.0f}, {Radius + 0.02f, -Height * 0.5f, 0.0f}, {0.0f, Height * 0.5f, 0.0f}};
    // Shared by the whole model and the loose barrels, so both look the same. `at` is relative to
    // the parent.
    auto drawBarrel = [&](engine::Node& parent, Vec3 at)
    {
        Part(parent, "Drum", engine::MeshCache::Cylinder(Radius, Height, 16), drum, at);
        for (const float y : {-0.25f, 0.25f})
        {
            // Slightly wider than the drum, so the band stands out from its surface instead of
            // coinciding with it.
            Part(parent, "Band", engine::MeshCache::Cylinder(Radius + 0.015f, 0.06f, 16), band,
                 at + Vec3(0.0f, y, 0.0f));
        }
    };
    // One box encloses all three barrels: 1.56 wide (two diameters and the 0.04 gap), 1.8 high and
    // 0.76 deep.
    Breakable(
        root, 3.0f, Vec3(4.0f * Radius + 0.04f, 2.0f * Height, 2.0f * Radius),
        [&](engine::Node& intact)
        {
            for (const Vec3& at : centres)
            {
                drawBarrel(intact, at);
            }
        },
        [&](engine::Node& parts)
        {
            for (const Vec3& at : centres)
            {
                // Each barrel needs a node of its own to carry one body and collider for its drum
                // and bands together.
                engine::Node* barrel = engine::Node::Create("Barrel", &parts);
                barrel->SetLocalPosition(at);
                barrel->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.mass = 0.8f, .isKinematic = true});
                barrel->AddComponent<engine::BoxCollider>(
                    engine::BoxColliderSettings{.size = Vec3(2.0f * Radius, Height, 2.0f * Radius)});
                // The node already stands at the barrel's centre, so the drawing offset is zero;
                // passing `at` again would count it twice.
                drawBarrel(*barrel, Vec3(0.0f));
                // Placed under the parts node rather than the barrel, so the lid is a separate
                // body. Its underside is 0.025 above the drum's top.
                Piece(parts, "Lid", engine::MeshCache::Cylinder(Radius, 0.05f, 16), lid,
                      at + Vec3(0.0f, Height * 0.5f + 0.05f, 0.0f), Vec3(2.0f * Radius, 0.05f, 2.0f * Radius));
            }
        });
}

} // namespace

// The paths are the names the templates are looked up by, so renaming one also means changing
// whatever asks for it.
void RegisterBreakableTemplates()
{
    engine::Templates::Register("Breakables/Wooden Crate", WoodenCrate);
    engine::Templates::Register("Breakables/Barrel Stack", BarrelStack);
}

} // namespace game
