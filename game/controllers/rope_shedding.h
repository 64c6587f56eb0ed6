#pragma once

#include <random>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{
class ParticleEffect;
class RopeRenderer;
} // namespace engine

namespace game
{

/// Sheds a particle effect all along a drawn rope: every frame, `perUnitPerSecond` particles for each unit of the
/// rope's length are born at random points of its line (embers off a fire rope, frost off an ice rope). The effect
/// only emits what this hands it; the points are drawn from a generator of its own, never the game's.
class RopeShedding : public engine::Component
{
public:
    /// At most this many particles are born in one frame, however long the rope or the frame.
    static constexpr int MaxPerFrame = 24;

    RopeShedding(engine::Ref<engine::RopeRenderer> rope, engine::Ref<engine::ParticleEffect> effect,
                 float perUnitPerSecond);

    void LateUpdate() override;

private:
    engine::Ref<engine::RopeRenderer> rope;
    engine::Ref<engine::ParticleEffect> effect;
    float perUnitPerSecond;
    float owed = 0.0f;
    std::minstd_rand random{7u};
};

} // namespace game
