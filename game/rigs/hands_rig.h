#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/material_description.h"

namespace game
{

class HandsData;

/// The player's two hands and forearms, built on a root node that sits at the camera (forward +Z,
/// up +Y): the right fist low right, the left low left, both pointing ahead. The ropes leave from
/// LaunchPoint(), at the front of the right fist. The Animator on the root plays:
/// - "Hands Idle", or "Hands Run" (a bob) while the bool "Run" is true;
/// - "Hands Grab" (both hands reach forward and stay there) on the trigger "Grab";
/// - "Hands Shoot" (the right hand's recoil, on its own layer 1 over the others) on the trigger
///   "Shoot", restarted by every shot.
/// A skin swaps the meshes ("Gloves", "Armoured Gloves" or "Gauntlets") and the two materials (the
/// first for the gloves, the second for the cuffs and forearms).
class HandsRig final : public engine::Component
{
public:
    static constexpr const char* DefaultMesh = "Gloves";

    static HandsRig& Build(engine::Node& root);

    engine::Node* LaunchPoint() const { return launchPoint.Get(); }
    engine::Animator* GetAnimator() const { return animator.Get(); }

    /// Puts on a hands skin: its mesh and its materials.
    void ApplySkin(const HandsData& skin);
    /// An unknown mesh name is logged as an error and keeps the meshes as they are; an empty
    /// material list keeps the materials, a single material dresses gloves and cuffs alike.
    void ApplySkin(std::string_view meshName, const std::vector<MaterialDescription>& materials);
    const std::string& MeshName() const { return meshName; }
    /// The renderers of the hands (glove material) and of the forearms (cuff material): right, left.
    std::vector<engine::MeshRenderer*> HandRenderers() const;
    std::vector<engine::MeshRenderer*> ArmRenderers() const;
    const engine::MaterialPtr& GloveMaterial() const { return glove; }
    const engine::MaterialPtr& CuffMaterial() const { return cuff; }

private:
    void SetMeshes(std::string_view name);

    engine::Ref<engine::Node> launchPoint;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::MeshRenderer> hands[2];
    engine::Ref<engine::MeshRenderer> arms[2];
    engine::MaterialPtr glove;
    engine::MaterialPtr cuff;
    std::string meshName;
};

} // namespace game
