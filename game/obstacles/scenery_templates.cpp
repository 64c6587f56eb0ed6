/*
 * Builds simple props out of primitive meshes and registers each builder under a "Scenery/..."
 * name. A builder receives a root node and hangs child nodes with renderers and colliders beneath
 * it; the root itself gets no component. Solid parts are raised by half their height, so that the
 * prop stands on the root's origin. The plain box-shaped props share one helper, which keeps mesh
 * and collider the same size.
 */
#include "game/obstacles/scenery_templates.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "game/obstacles/model_kit.h"

namespace game
{

namespace
{

using model_kit::Paint;

/// A solid block standing on its node's origin.
void Block(engine::Node& root, engine::Vec3 size, engine::Vec4 colour, float corner)
{
    engine::Node* body = engine::Node::Create("Body", &root);
    // Raised by half the height because the box is centred on its node: a crate 1.0 high sits at y
    // = 0.5 and its underside at 0.
    body->SetLocalPosition(engine::Vec3(0.0f, size.y * 0.5f, 0.0f));
    body->AddComponent<engine::MeshRenderer>(engine::MeshCache::RoundedBox(size, corner, 1), Paint(colour));
    body->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = size});
}

void Crate(engine::Node& root)
{
    Block(root, engine::Vec3(1.0f), engine::Vec4(0.78f, 0.55f, 0.3f, 1.0f), 0.06f);
}

void Container(engine::Node& root)
{
    Block(root, engine::Vec3(2.4f, 2.4f, 5.0f), engine::Vec4(0.85f, 0.28f, 0.2f, 1.0f), 0.08f);
    // Ribs along the sides read as corrugated steel from afar.
    for (int i = 0; i < 5; ++i)
    {
        engine::Node* rib = engine::Node::Create("Rib", &root);
        // The ribs stand at z = -2, -1, 0, 1 and 2, inside the 5.0 length. Each runs right through
        // the body and, being 2.5 wide against 2.4, shows 0.05 on either side. At 2.3 high about y
        // = 1.2 it ends at 2.35, just under the roof at 2.4. Ribs carry no collider; the body's
        // box does that work.
        rib->SetLocalPosition(engine::Vec3(0.0f, 1.2f, -2.0f + float(i)));
        rib->AddComponent<engine::MeshRenderer>(engine::MeshCache::Box(engine::Vec3(2.5f, 2.3f, 0.12f)),
                                                Paint(engine::Vec4(0.7f, 0.2f, 0.15f, 1.0f)));
    }
}

void Bollard(engine::Node& root)
{
    engine::Node* post = engine::Node::Create("Post", &root);
    post->SetLocalPosition(engine::Vec3(0.0f, 0.35f, 0.0f));
    post->AddComponent<engine::MeshRenderer>(engine::MeshCache::Cylinder(0.22f, 0.7f, 10),
                                             Paint(engine::Vec4(0.2f, 0.22f, 0.25f, 1.0f)));
    // The box encloses the round post: 0.44 is twice the radius of 0.22, and 0.7 is the full
    // height.
    post->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.44f, 0.7f, 0.44f}});
}

void Barrier(engine::Node& root)
{
    Block(root, engine::Vec3(2.0f, 0.8f, 0.4f), engine::Vec4(0.95f, 0.8f, 0.2f, 1.0f), 0.1f);
}

void LampPost(engine::Node& root)
{
    engine::Node* pole = engine::Node::Create("Pole", &root);
    pole->SetLocalPosition(engine::Vec3(0.0f, 2.0f, 0.0f));
    pole->AddComponent<engine::MeshRenderer>(engine::MeshCache::Cylinder(0.08f, 4.0f, 8),
                                             Paint(engine::Vec4(0.3f, 0.32f, 0.36f, 1.0f)));
    pole->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.16f, 4.0f, 0.16f}});
    engine::Node* lamp = engine::Node::Create("Lamp", &root);
    // The ball spans y = 3.83 to 4.27, so it swallows the pole's top at 4.0 and leaves no gap. It
    // has no collider, so only the pole below blocks anything.
    lamp->SetLocalPosition(engine::Vec3(0.0f, 4.05f, 0.0f));
    lamp->AddComponent<engine::MeshRenderer>(engine::MeshCache::Sphere(0.22f, 10, 6),
                                             Paint(engine::Vec4(1.0f, 0.95f, 0.7f, 1.0f), true));
}

void Cone(engine::Node& root)
{
    engine::Node* cone = engine::Node::Create("Cone", &root);
    cone->SetLocalPosition(engine::Vec3(0.0f, 0.3f, 0.0f));
    cone->AddComponent<engine::MeshRenderer>(engine::MeshCache::Cone(0.22f, 0.6f, 10),
                                             Paint(engine::Vec4(1.0f, 0.45f, 0.1f, 1.0f)));
    // An upright box over a tapering shape: slightly narrower than the 0.44 base, but wider than
    // the cone near its tip.
    cone->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = {0.4f, 0.6f, 0.4f}});
}

} // namespace

void RegisterSceneryTemplates()
{
    // These strings are the keys of the templates, so renaming one means changing whatever asks
    // for it by name.
    engine::Templates::Register("Scenery/Crate", Crate);
    engine::Templates::Register("Scenery/Container", Container);
    engine::Templates::Register("Scenery/Bollard", Bollard);
    engine::Templates::Register("Scenery/Barrier", Barrier);
    engine::Templates::Register("Scenery/Lamp Post", LampPost);
    engine::Templates::Register("Scenery/Cone", Cone);
}

} // namespace game
