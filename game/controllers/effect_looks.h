#pragma once

#include "engine/render/particle_effect.h"

namespace game
{

/// Looping looks shared by burning robots and fire pits, electrocuted robots and live wires.
/// `radius`: how far from the node the particles start; `rate`: particles per second.
engine::ParticleEffectSettings FlamesLook(float radius, float rate);
engine::ParticleEffectSettings SparksLook(float radius, float rate);

} // namespace game
