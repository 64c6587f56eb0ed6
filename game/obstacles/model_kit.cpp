/*
 * Makes coloured materials and the child nodes that carry a mesh or a particle effect, each node
 * placed in its parent's frame and handed back for the caller to adjust further.
 */
#include "game/obstacles/model_kit.h"

#include "engine/core/node.h"
#include "engine/render/mesh_renderer.h"

namespace game::model_kit
{

engine::MaterialPtr Paint(engine::Vec4 colour, bool unlit)
{
    engine::MaterialPtr material = engine::Material::Create(colour);
    material->SetUnlit(unlit);
    return material;
}

engine::Node* Part(engine::Node& parent, const char* name, engine::MeshPtr mesh, const engine::MaterialPtr& material,
                   engine::Vec3 position, engine::Vec3 eulerDegrees)
{
    engine::Node* node = engine::Node::Create(name, &parent);
    node->SetLocalPosition(position);
    node->SetLocalEulerAngles(eulerDegrees);
    node->AddComponent<engine::MeshRenderer>(std::move(mesh), material);
    return node;
}

engine::ParticleEffect* Effect(engine::Node& parent, const char* name, engine::Vec3 position,
                               engine::ParticleEffectSettings settings)
{
    engine::Node* node = engine::Node::Create(name, &parent);
    node->SetLocalPosition(position);
    // Unlike Part, this takes no rotation; a caller that needs one turns the node of the returned
    // component.
    return node->AddComponent<engine::ParticleEffect>(std::move(settings));
}

} // namespace game::model_kit
