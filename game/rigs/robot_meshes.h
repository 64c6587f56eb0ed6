#pragma once

#include "engine/render/mesh.h"
#include "engine/render/texture.h"
#include "game/rigs/robot_bones.h"

namespace game
{

/// The robot's art, made once and shared by every robot: one low-poly mesh per bone (in the bone's
/// frame, so that the physics bone draws it as it is), the glowing eyes, and the living and dead
/// textures of the ordinary robot and of the boss.
class RobotMeshes
{
public:
    static engine::MeshPtr Part(RobotBone bone, bool boss);
    /// Drawn on the head bone with an unlit material of their own.
    static engine::MeshPtr Eyes();
    static engine::TexturePtr LivingTexture(bool boss);
    static engine::TexturePtr DeadTexture(bool boss);
};

} // namespace game
