#pragma once

#include "engine/render/material.h"
#include "game/data/material_description.h"

namespace game
{

/// The engine material a description stands for: its colour and, when it has one, its generated texture
/// (drawn once per description name and then shared). Each call returns a new material.
engine::MaterialPtr MakeMaterial(const MaterialDescription& description);

/// The texture of a generated picture, drawn once per distinct picture and then shared.
engine::TexturePtr MakeTexture(const GeneratedPicture& picture);

} // namespace game
