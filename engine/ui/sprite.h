#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine
{

struct Sprite;
using SpritePtr = std::shared_ptr<const Sprite>;

/// A picture for images: a texture, the part of it to show, and the borders (in texture pixels:
/// left, bottom, right, top) that a sliced image keeps unstretched.
struct Sprite
{
    TexturePtr texture;
    /// Texture coordinates of the shown part: min x, min y, max x, max y.
    Vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
    Vec4 border{0.0f};
    /// Texture pixels per canvas unit when slicing (2: a 40-pixel border is 20 units wide).
    float pixelsPerUnit = 1.0f;

    static SpritePtr Create(TexturePtr texture, Vec4 border = Vec4(0.0f), float pixelsPerUnit = 1.0f)
    {
        auto sprite = std::make_shared<Sprite>();
        sprite->texture = std::move(texture);
        sprite->border = border;
        sprite->pixelsPerUnit = pixelsPerUnit;
        return sprite;
    }
};

} // namespace engine
