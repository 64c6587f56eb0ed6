#pragma once

#include <string_view>

#include "engine/render/mesh.h"

namespace game
{

/// The meshes of the player's hands per hands mesh name: a fist (its thumb on the inner side of
/// the right or left hand) and a forearm with its cuff, both along +Z from the bone.
class HandsMeshes
{
public:
    /// Whether the name is one of "Gloves", "Armoured Gloves", "Gauntlets".
    static bool Exists(std::string_view name);
    /// Null for an unknown name.
    static engine::MeshPtr Hand(std::string_view name, bool right);
    static engine::MeshPtr Arm(std::string_view name);
};

} // namespace game
