#pragma once

#include "engine/core/math.h"

namespace engine
{
class Node;
}

namespace game
{

/// Resource paths of the previews' templates.
inline constexpr const char* SpecialSkinCardTemplatePath = "UI/Special Skin Card";
inline constexpr const char* HandsPreviewTemplatePath = "Hands/Hands Preview";

/// Where the 3D previews stand in the main camera's frame (forward +Z, up +Y), in world units.
namespace skin_previews
{
/// The special-skin wheel's axis, and the distance of the cards from it (card 0 is the one nearest the viewer).
inline constexpr engine::Vec3 WheelAxis{0.0f, 0.1f, 4.0f};
inline constexpr float WheelRadius = 0.95f;
/// A card's side before its scale factor.
inline constexpr float CardSide = 0.9f;
/// The dark band behind the cards: its size, how far behind the axis it stands and how far above it its middle is
/// (the rope's cards, raised and taller, reach higher than the enemy's).
inline constexpr engine::Vec2 BackdropSize{5.0f, 3.3f};
inline constexpr float BackdropBehind = WheelRadius + 0.6f;
inline constexpr float BackdropRaise = 0.25f;
/// The shop's window for the hands preview, between its header and its tabs: how far below the canvas's top it
/// begins and how tall it is (canvas units, across the whole width).
inline constexpr float ShopWindowTop = 210.0f;
inline constexpr float ShopWindowHeight = 560.0f;
/// Where the wheel's pointer goes on screen (fraction of the screen's height from the bottom) for a camera of
/// that vertical field of view: just under the front card, pointing up at it.
float PointerHeightOnScreen(float fieldOfViewDegrees);
/// The band's bottom and top edges on screen (fractions of the screen's height from the bottom).
engine::Vec2 BackdropOnScreen(float fieldOfViewDegrees);
} // namespace skin_previews

/// Registers the card of the special-skin wheel and the hands model of the shop's preview.
void RegisterSkinPreviewTemplates();

/// Builds the special-skin wheel and the shop's hands preview in front of the camera; both hide themselves.
void BuildSkinPreviews(engine::Node* camera);

} // namespace game
