#pragma once

#include "engine/render/texture.h"
#include "engine/ui/sprite.h"

namespace game
{

/// Side in canvas units (and pixels) of a shop tile.
inline constexpr int ShopTileSize = 230;

/// The shop's own pictures, drawn when first shown and kept for the process.
/// A tile's background: gold-rimmed for the worn skin, plain for the others.
engine::SpritePtr ShopTileBackSprite(bool worn);
/// The bright frame the randomizer and the epic pick light around a tile.
engine::SpritePtr ShopTileOutlineSprite();
/// A padlock on a dark disc.
engine::SpritePtr ShopLockSprite();
/// An arrow pointing left (the return button).
engine::SpritePtr ShopBackArrowSprite();
/// A tab button: the shown tab's glossy orange, or the others' dark blue (sliced).
engine::SpritePtr ShopTabSprite(bool active);
/// The backdrop of the 3D hands preview: a navy stage under a soft light, edges as dark as the header's and the
/// tabs' (for a quad about twice as wide as tall).
engine::TexturePtr ShopPreviewBackdropTexture();

} // namespace game
