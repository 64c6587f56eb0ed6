#pragma once

#include <string_view>

#include "engine/render/raster.h"
#include "engine/ui/sprite.h"

namespace game
{

class HandsData;

/// Side in pixels of a skin icon.
inline constexpr int SkinIconSize = 256;

/// The shop icon of a hands skin, drawn when first shown and kept for the process (one per skin name): a round
/// badge in the skin's picture colours, the glove in the skin's own colours with the shape of its mesh, and the
/// skin's emblem on the back of the hand.
engine::SpritePtr SkinIconSprite(const HandsData& hands);
/// Draws the icon now. An unknown emblem is an error line; the glove is drawn without one.
engine::Raster DrawSkinIcon(const HandsData& hands, int size = SkinIconSize);
/// The dark glove of a tile whose skin is still locked.
engine::SpritePtr LockedSkinSprite();

} // namespace game
