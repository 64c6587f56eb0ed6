/*
 * Runs one card of the special-skin wheel from hidden face to reveal. SetSkinIndex stores which
 * skin the card stands for and puts the hidden picture on; ShowSkin later looks the real picture
 * up from those stored values, so it has to come second. Meanwhile Update compares the card's
 * sideways place with that of the previous frame and calls the panel's RotateArrowAction on a
 * crossing.
 */
#include "game/ui/special_skin_card.h"

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/data/game_data_manager.h"
#include "game/data/material_factory.h"
#include "game/ui/special_skin_panel.h"

namespace game
{

namespace
{

/// A tick needs the card clearly past the centre line, not resting on it.
constexpr float CrossingMargin = 0.0001f;

/// The viewer the wheel turns in front of; none in a scene without a camera.
const engine::Node* Viewer()
{
    const engine::Camera* camera = engine::Camera::Main();
    return camera ? camera->GetNode() : nullptr;
}

} // namespace

// The factor multiplies the scale the node already has, so a second call on the same card
// compounds: 1.2 twice gives 1.44.
void SpecialSkinCard::SetSkinIndex(int index, SpecialSkinType type, float factor, float x)
{
    skinIndex = index;
    specialSkinType = type;
    scaleFactor = factor;
    scaleX = x;
    if (engine::MeshRenderer* quad = links.meshRenderer.Get())
    {
        engine::Material& material = quad->GetMaterial();
        material.SetMainTexture(links.hiddenTexture);
        // The card under the pointer stands out from the others until the faces are shown.
        material.SetColor(index == 0 ? engine::Vec4(1.0f) : Grey);
    }
    GetNode()->SetLocalScale(GetNode()->LocalScale() * scaleFactor);
}

// An index outside the skin list leaves `face` null: the picture already on the card stays, but
// the tint still turns white.
void SpecialSkinCard::ShowSkin()
{
    engine::TexturePtr face;
    if (specialSkinType == SpecialSkinType::EnemySkin)
    {
        const auto& skins = GameDataManager::SpecialEnemySkins();
        if (skinIndex >= 0 && skinIndex < int(skins.size()))
        {
            face = MakeTexture(skins[std::size_t(skinIndex)].SpecialSkinPreview);
        }
    }
    else
    {
        const auto& skins = GameDataManager::SpecialRopeSkins();
        if (skinIndex >= 0 && skinIndex < int(skins.size()))
        {
            face = MakeTexture(skins[std::size_t(skinIndex)].SpecialSkinPreview);
        }
        // Sets the scale outright instead of multiplying, so the factor SetSkinIndex applied does
        // not count twice. Only rope cards get the `scaleX` stretch.
        GetNode()->SetLocalScale(engine::Vec3(scaleX, 1.0f, 1.0f) * scaleFactor);
    }
    if (engine::MeshRenderer* quad = links.meshRenderer.Get())
    {
        engine::Material& material = quad->GetMaterial();
        if (face)
        {
            material.SetMainTexture(face);
        }
        material.SetColor(engine::Vec4(1.0f));
    }
}

engine::TexturePtr SpecialSkinCard::Face()
{
    engine::MeshRenderer* quad = links.meshRenderer.Get();
    return quad ? quad->GetMaterial().MainTexture() : nullptr;
}

engine::Vec4 SpecialSkinCard::Tint()
{
    engine::MeshRenderer* quad = links.meshRenderer.Get();
    return quad ? quad->GetMaterial().Color() : engine::Vec4(1.0f);
}

float SpecialSkinCard::HorizontalPosition() const
{
    const engine::Vec3 world = GetNode()->Position();
    const engine::Node* viewer = Viewer();
    return viewer ? viewer->InverseTransformPoint(world).x : world.x;
}

void SpecialSkinCard::OnEnable()
{
    // Only the first enabling records a start position. Were it left at 0, a card starting right
    // of the centre line would tick in its first Update.
    if (!placed)
    {
        placed = true;
        oldPosition = HorizontalPosition();
    }
}

void SpecialSkinCard::Update()
{
    // The cards keep facing the viewer however far the wheel has turned.
    if (const engine::Node* viewer = Viewer())
    {
        GetNode()->SetRotation(viewer->Rotation());
    }
    const float position = HorizontalPosition();
    // Going from -0.02 to 0.03 ticks; going on to 0.05, or back to -0.02, does not.
    if (oldPosition <= 0.0f && position > CrossingMargin && SpecialSkinPanel::RotateArrowAction)
    {
        SpecialSkinPanel::RotateArrowAction();
    }
    oldPosition = position;
}

} // namespace game
