#pragma once

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/particle_effect.h"

namespace engine
{
class Node;
}

namespace game
{

/// The procedural pieces the machine and breakable templates are put together from.
namespace model_kit
{

/// A plain material of that colour; unlit ones glow (lamps, flames, warning lights).
engine::MaterialPtr Paint(engine::Vec4 colour, bool unlit = false);
/// A child node named `name` under `parent` that draws `mesh` (a shared one from engine::MeshCache), placed in
/// the parent's frame.
engine::Node* Part(engine::Node& parent, const char* name, engine::MeshPtr mesh, const engine::MaterialPtr& material,
                   engine::Vec3 position, engine::Vec3 eulerDegrees = engine::Vec3(0.0f));
/// A child node with a particle effect that has not started.
engine::ParticleEffect* Effect(engine::Node& parent, const char* name, engine::Vec3 position,
                               engine::ParticleEffectSettings settings);

} // namespace model_kit

} // namespace game
