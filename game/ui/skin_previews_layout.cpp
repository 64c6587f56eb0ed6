#include "game/ui/skin_previews_layout.h"

#include <cmath>
#include <memory>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/render/material.h"
#include "engine/render/mesh_factory.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/raster.h"
#include "engine/render/texture.h"
#include "game/rigs/hands_rig.h"
#include "game/ui/preview_skin_for_shop.h"
#include "game/ui/preview_special_skin_reward.h"
#include "game/ui/shop_art.h"
#include "game/ui/shop_preview_frame.h"
#include "game/ui/special_skin_card.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

/// The bottom of the front card lies this far under the axis (the rope's taller cards are raised to match).
constexpr float PointerBelowAxis = 0.5f * skin_previews::CardSide;
constexpr float CardFrame = 0.06f;
/// The middle of the hands rig (both arms at rest, gloves included) in the rig's frame, put at the model's origin,
/// and how far from straight on the gloves face the viewer of an unturned turntable.
constexpr Vec3 HandsRigMiddle(-0.015f, -0.35f, 0.82f);
constexpr float HandsPreviewTurn = 30.0f;

/// The face of a card before the reveal: a navy card with a gold question mark.
engine::Raster DrawHiddenFace()
{
    constexpr int Size = 256;
    engine::Raster r(Size, Size);
    r.FillGradient(Vec4(0.08f, 0.1f, 0.26f, 1.0f), Vec4(0.2f, 0.28f, 0.62f, 1.0f));
    const Vec4 gold(1.0f, 0.8f, 0.16f, 1.0f);
    r.Ring(Vec2(128.0f), 108.0f, 8.0f, Vec4(1.0f, 1.0f, 1.0f, 0.35f));
    // The question mark: an arc over a short stem and a dot.
    const Vec2 centre(128.0f, 160.0f);
    constexpr float Radius = 46.0f;
    Vec2 last = centre + Vec2(-Radius, 0.0f);
    for (int i = 1; i <= 14; ++i)
    {
        const float a = 3.14159265f * (1.0f - float(i) / 10.0f);
        const Vec2 point = centre + Vec2(std::cos(a), std::sin(a)) * Radius;
        r.Line(last, point, 26.0f, gold);
        last = point;
    }
    r.Line(last, Vec2(128.0f, 96.0f), 26.0f, gold);
    r.Circle(Vec2(128.0f, 52.0f), 17.0f, gold);
    return r;
}

const engine::TexturePtr& HiddenFace()
{
    static const engine::TexturePtr face =
        engine::Texture::Painted(256, 256, &DrawHiddenFace, engine::Texture::Filter::Linear);
    return face;
}

engine::MaterialPtr Unlit(Vec4 colour, engine::Material::Blend blend = engine::Material::Blend::Opaque)
{
    engine::MaterialPtr material = engine::Material::Create(colour);
    material->SetUnlit(true);
    material->SetDoubleSided(true);
    material->SetBlend(blend);
    return material;
}

/// A quad of that width and height facing the viewer (−Z), texture upright.
engine::MeshRenderer* Quad(const char* name, engine::Node* parent, float width, float height, Vec3 at,
                           engine::MaterialPtr material)
{
    static const engine::MeshPtr mesh = std::make_shared<engine::Mesh>(engine::MeshFactory::Plane(1.0f, 1.0f));
    engine::Node* node = engine::Node::Create(name, parent);
    node->SetLocalPosition(at);
    node->SetLocalRotation(engine::EulerDegrees(-90.0f, 0.0f, 0.0f));
    node->SetLocalScale(Vec3(width, 1.0f, height));
    return node->AddComponent<engine::MeshRenderer>(mesh, std::move(material));
}

/// One card: a pivot at the wheel's axis, the card out at the rim towards the viewer, its face over a gold frame.
void BuildCard(engine::Node& pivot)
{
    engine::Node* card = engine::Node::Create("Card", &pivot);
    card->SetLocalPosition(Vec3(0.0f, 0.0f, -skin_previews::WheelRadius));
    const float side = skin_previews::CardSide;
    Quad("Frame", card, side + CardFrame, side + CardFrame, Vec3(0.0f, 0.0f, 0.01f),
         Unlit(Vec4(1.0f, 0.8f, 0.16f, 1.0f)));
    SpecialSkinCard::Links links;
    links.meshRenderer = Quad("Face", card, side, side, Vec3(0.0f), Unlit(Vec4(1.0f)));
    links.hiddenTexture = HiddenFace();
    card->AddComponent<SpecialSkinCard>(std::move(links));
}

/// The worn hands as a model centred on its origin, the gloves towards −Z (the viewer of an unturned turntable) and a
/// little to the side, so that the sleeves show behind them (the rig is built in the camera's frame, fists ahead and
/// low).
void BuildHandsPreview(engine::Node& root)
{
    engine::Node* model = engine::Node::Create("Model", &root);
    const engine::Quat turn = engine::EulerDegrees(0.0f, 180.0f + HandsPreviewTurn, 0.0f);
    model->SetLocalRotation(turn);
    model->SetLocalPosition(-(turn * HandsRigMiddle));
    HandsRig::Build(*model);
}

void BuildWheel(engine::Node* camera)
{
    engine::Node* wheel = engine::Node::Create("Special Skin Wheel", camera);
    wheel->SetLocalPosition(skin_previews::WheelAxis);
    // A dark band behind the cards, so that they read over any location.
    Quad("Backdrop", wheel, skin_previews::BackdropSize.x, skin_previews::BackdropSize.y,
         Vec3(0.0f, skin_previews::BackdropRaise, skin_previews::BackdropBehind),
         Unlit(Vec4(0.05f, 0.06f, 0.16f, 0.78f), engine::Material::Blend::Transparent));
    engine::Node* axis = engine::Node::Create("Axis", wheel);
    PreviewSpecialSkinReward::Links links;
    links.skinPreviewTemplate = SpecialSkinCardTemplatePath;
    links.root = axis;
    wheel->AddComponent<PreviewSpecialSkinReward>(std::move(links));
}

void BuildShopPreview(engine::Node* camera)
{
    engine::Node* preview = engine::Node::Create("Shop Skin Preview", camera);
    // Its own backdrop over the shop's window, so the model turns on the shop's stage and not before the level.
    ShopPreviewFrame::Links frame;
    engine::MaterialPtr stage = Unlit(Vec4(1.0f));
    stage->SetMainTexture(ShopPreviewBackdropTexture());
    frame.backdrop = Quad("Backdrop", preview, 1.0f, 1.0f, Vec3(0.0f), std::move(stage))->GetNode();
    engine::Node* stand = engine::Node::Create("Stand", preview);
    frame.stand = stand;
    preview->AddComponent<ShopPreviewFrame>(std::move(frame));
    engine::Node* turntable = engine::Node::Create("Turntable", stand);
    PreviewSkinForShop::Links links;
    links.rotForSkinPreview = turntable;
    preview->AddComponent<PreviewSkinForShop>(std::move(links));
}

/// Where a point of the camera's frame at that height and depth lands on screen, from the bottom.
float ScreenHeight(float y, float depth, float fieldOfViewDegrees)
{
    const float halfHeight = depth * std::tan(0.5f * fieldOfViewDegrees * 3.14159265f / 180.0f);
    return 0.5f + 0.5f * y / halfHeight;
}

} // namespace

float skin_previews::PointerHeightOnScreen(float fieldOfViewDegrees)
{
    return ScreenHeight(WheelAxis.y - PointerBelowAxis, WheelAxis.z - WheelRadius, fieldOfViewDegrees);
}

engine::Vec2 skin_previews::BackdropOnScreen(float fieldOfViewDegrees)
{
    const float depth = WheelAxis.z + BackdropBehind;
    const float middle = WheelAxis.y + BackdropRaise;
    return Vec2(ScreenHeight(middle - 0.5f * BackdropSize.y, depth, fieldOfViewDegrees),
                ScreenHeight(middle + 0.5f * BackdropSize.y, depth, fieldOfViewDegrees));
}

void RegisterSkinPreviewTemplates()
{
    engine::Templates::Register(SpecialSkinCardTemplatePath, &BuildCard);
    engine::Templates::Register(HandsPreviewTemplatePath, &BuildHandsPreview);
}

void BuildSkinPreviews(engine::Node* camera)
{
    BuildWheel(camera);
    BuildShopPreview(camera);
}

} // namespace game
