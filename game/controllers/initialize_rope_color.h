#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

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
    InitializeRopeColor(std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers,
                        std::vector<engine::Ref<engine::RopeRenderer>> ropeRenderers)
        : meshRenderers(std::move(meshRenderers)), ropeRenderers(std::move(ropeRenderers))
    {
    }

    void Awake() override;

private:
    std::vector<engine::Ref<engine::MeshRenderer>> meshRenderers;
    std::vector<engine::Ref<engine::RopeRenderer>> ropeRenderers;
};

} // namespace game
