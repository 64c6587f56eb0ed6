#pragma once

#include <initializer_list>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/controllers/gather.h"

namespace engine
{
class MeshRenderer;
class RopeRenderer;
} // namespace engine

namespace game
{

/// Dresses a rope in the rope colour of the hands skin worn when it is made: the rope itself and the
/// renderers given (each recoloured through its own material, so other objects keep theirs).
class InitializeRopeColor : public engine::Component
{
public:
    /// The lists are kept in pooled memory: every rope shot makes one.
    InitializeRopeColor(std::initializer_list<engine::Ref<engine::MeshRenderer>> meshes,
                        std::initializer_list<engine::Ref<engine::RopeRenderer>> ropes)
        : meshRenderers(meshes), ropeRenderers(ropes)
    {
    }

    void Awake() override;

private:
    RefList<engine::MeshRenderer> meshRenderers;
    RefList<engine::RopeRenderer> ropeRenderers;
};

} // namespace game
