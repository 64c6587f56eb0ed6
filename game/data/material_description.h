#pragma once

#include <string>

#include "engine/core/math.h"
#include "game/data/generated_picture.h"

namespace game
{

/// A material by its look: a base colour and, optionally, a generated texture.
struct MaterialDescription
{
    std::string Name;
    engine::Vec4 Color{1.0f};
    bool HasTexture = false;
    GeneratedPicture Texture;
};

} // namespace game
