/*
 * Builds enemy nodes in code and registers the builders as named templates. Each builder places a
 * rig under the root, hangs the status effects on one of its bones, and hands those effects and
 * the dead texture to an EnemyController added to the root. Plate armour is made separately, per
 * bone: a shell node carries one box collider and the Armor component, and its child nodes carry
 * the visible plates. The templates have to be registered before a location that names them is
 * read, because the location reader rejects unknown names.
 */
#include "game/controllers/enemy_templates.h"

#include <memory>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_cache.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_effect.h"
#include "game/controllers/armor.h"
#include "game/controllers/effect_looks.h"
#include "game/controllers/enemy_controller.h"
#include "game/rigs/rig_templates.h"
#include "game/rigs/robot_bones.h"
#include "game/rigs/robot_rig.h"

namespace game
{

namespace
{

using engine::ParticleEffectSettings;
using engine::Vec3;
using engine::Vec4;

// The gap lies between the bone's bounds and a plate's inner face, so plate and bone do not touch.
constexpr float PlateThickness = 0.05f;
constexpr float PlateGap = 0.015f;

/// A cloud of frost when the robot freezes.
ParticleEffectSettings Frost()
{
    ParticleEffectSettings s;
    s.duration = 0.6f;
    s.burst = 30;
    s.rate = 30.0f;
    s.maxParticles = 80;
    s.lifetime = {0.6f, 1.1f};
    s.speed = {0.5f, 1.5f};
    s.shapeRadius = 0.35f;
    s.drag = 1.5f;
    // Puffs swell to 1.6 times their starting size, so one of 0.35 ends at 0.56, while alpha falls
    // from 0.9 to 0 so that they fade out instead of vanishing.
    s.startSize = {0.2f, 0.35f};
    s.endSizeScale = 1.6f;
    s.startColor = {0.85f, 0.97f, 1.0f, 0.9f};
    s.endColor = {0.6f, 0.85f, 1.0f, 0.0f};
    s.blend = ParticleEffectSettings::Blend::Alpha;
    return s;
}

engine::Ref<engine::ParticleEffect> AddEffect(engine::Node& at, const char* name, ParticleEffectSettings settings)
{
    // Each effect gets a child node of its own, so several can hang on one bone and follow it.
    engine::Node* node = engine::Node::Create(name, &at);
    return node->AddComponent<engine::ParticleEffect>(std::move(settings));
}

void BuildEnemy(engine::Node& root, const char* rigPath, bool isBoss, bool isStatic)
{
    EnemyController::Settings settings;
    // If the rig cannot be placed or has no RobotRig, the settings keep their defaults and the
    // root still gets its controller, without effects or a dead texture.
    if (engine::Node* rigNode = engine::Templates::Instantiate(rigPath, &root))
    {
        if (RobotRig* rig = rigNode->GetComponent<RobotRig>())
        {
            // On the chest, so that the effects travel with the ragdoll.
            engine::Node& chest = *rig->PhysicsBones()[std::size_t(RobotBone::Spine)];
            settings.fireVfx = AddEffect(chest, "Fire", FlamesLook(0.3f, 40.0f));
            settings.iceVfx = AddEffect(chest, "Ice", Frost());
            settings.electricityVfx = AddEffect(chest, "Electricity", SparksLook(0.4f, 45.0f));
            settings.deadTexture = rig->DeadTexture();
        }
    }
    // Added last, because the settings moved into it must already refer to the finished effects.
    root.AddComponent<EnemyController>(std::move(settings), isBoss, isStatic);
}

const engine::MaterialPtr& PlateMaterial()
{
    // Created when the first plate asks for it and shared by the plates after it.
    static const engine::MaterialPtr material = engine::Material::Create(Vec4(0.72f, 0.74f, 0.78f, 1.0f));
    return material;
}

} // namespace

Armor* BuildArmorOn(engine::Node& bone, const RobotBoneShape& shape)
{
    // A round shape is treated as its bounding box: radius 0.1 and height 0.4 give 0.2 x 0.4 x
    // 0.2.
    const Vec3 size = shape.isBox ? shape.boxSize : Vec3(2.0f * shape.radius, shape.height, 2.0f * shape.radius);
    engine::Node* shell = engine::Node::Create("Armor", &bone);
    // The shell takes the bone's tag, so a tag check on a hit gives the same answer for armour and
    // bone.
    shell->SetTag(bone.Tag());
    shell->SetLocalPosition(shape.center);
    // Gap and thickness count on both sides: 2 x (0.05 + 0.015) adds 0.13, so a side of 0.2
    // becomes 0.33.
    const Vec3 outer = size + Vec3(2.0f * (PlateThickness + PlateGap));
    auto* collider = shell->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = outer});

    struct Plate
    {
        const char* name;
        Vec3 position;
        Vec3 size;
    };
    // Distance from the centre to the middle of a plate. For a side of 0.2 it is 0.1 + 0.015 +
    // 0.025 = 0.14, which puts the plate's outer face at 0.165, flush with the collider's half
    // size.
    const Vec3 half = size * 0.5f + Vec3(PlateGap + PlateThickness * 0.5f);
    // The top plate spans the full outer size, so it reaches over the upper edges of the front and
    // back plates.
    const Plate plates[] = {
        {"Front Plate", Vec3(0.0f, 0.0f, half.z), Vec3(size.x * 0.9f, size.y * 0.85f, PlateThickness)},
        {"Back Plate", Vec3(0.0f, 0.0f, -half.z), Vec3(size.x * 0.9f, size.y * 0.85f, PlateThickness)},
        {"Top Plate", Vec3(0.0f, half.y, 0.0f), Vec3(outer.x, PlateThickness, outer.z)},
    };
    Armor::Settings settings;
    settings.collider = collider;
    settings.target = &bone;
    for (const Plate& plate : plates)
    {
        engine::Node* node = engine::Node::Create(plate.name, shell);
        node->SetLocalPosition(plate.position);
        node->AddComponent<engine::MeshRenderer>(engine::MeshCache::RoundedBox(plate.size, 0.02f, 1), PlateMaterial());
        settings.armorParts.emplace_back(node);
    }
    return shell->AddComponent<Armor>(std::move(settings));
}

void RegisterEnemyTemplates()
{
    // The two flags are isBoss and isStatic; the static robot uses the same rig as the plain one.
    engine::Templates::Register("Enemies/Robot",
                                [](engine::Node& root) { BuildEnemy(root, RobotTemplatePath, false, false); });
    engine::Templates::Register("Enemies/Boss",
                                [](engine::Node& root) { BuildEnemy(root, BossRobotTemplatePath, true, false); });
    engine::Templates::Register("Enemies/Static Robot",
                                [](engine::Node& root) { BuildEnemy(root, RobotTemplatePath, false, true); });
}

} // namespace game
