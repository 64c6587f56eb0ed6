#pragma once

#include "engine/core/math.h"
#include "engine/ui/sprite.h"

namespace game
{

/// The pictures the screens are drawn with, made once per process and shared across scene reloads, and drawn
/// when first shown (see Texture::Painted). White shapes are tinted by their images' colours; pictograms carry
/// their own colours.
enum class ScreenPicture
{
    Circle,
    Ring,
    Coin,
    Star,
    Play,
    Gear,
    Cart,
    Speaker,
    Vibration,
    Document,
    OffSlash,
    Video,
    Crown,
    Check,
    Cross,
    Trophy,
    Skull,
    Port,
    City,
    Airport,
    Glow,
    Rays,
    StarLit,
    Heart,
    Restart,
    StarUnlit,
    Robot,
    Rope,
    Pointer,
};

/// A white rounded rectangle as a sliced sprite: corners of `radius` canvas units whatever the size.
engine::SpritePtr RoundedSprite(int radius);
/// A white rounded rectangle fading from opaque at the top to `bottomShade` at the bottom (a glossy button).
engine::SpritePtr GlossySprite(int radius, float bottomShade);
engine::SpritePtr PictureSprite(ScreenPicture picture);
/// A rounded bar drawn at its size in canvas units, in its own colour (for filled images, which stretch their
/// sprite instead of slicing it).
engine::SpritePtr BarSprite(int width, int height, engine::Vec4 color);
/// A vertical gradient for full-screen backgrounds.
engine::SpritePtr GradientSprite(engine::Vec4 bottom, engine::Vec4 top);
/// The frame of a bar, with `segments` − 1 dividing lines, in white.
engine::SpritePtr BarLinesSprite(int width, int height, int segments);

} // namespace game
