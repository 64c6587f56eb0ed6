/*
 * Fills in two looping particle looks, flames and sparks; the caller chooses only radius and rate.
 */
#include "game/controllers/effect_looks.h"

namespace game
{

engine::ParticleEffectSettings FlamesLook(float radius, float rate)
{
    engine::ParticleEffectSettings s;
    s.duration = 2.0f;
    s.looping = true;
    s.burst = 8;
    s.rate = rate;
    // Leaving the burst aside, 160 particles living at most 0.85 seconds allow a rate of about 188
    // per second before the cap is reached.
    s.maxParticles = 160;
    s.lifetime = {0.4f, 0.85f};
    s.speed = {0.45f, 1.3f};
    s.spreadDegrees = 22.0f;
    s.shapeRadius = radius;
    s.acceleration = {0.0f, 2.2f, 0.0f};
    s.startSize = {0.3f, 0.55f};
    s.endSizeScale = 0.15f;
    s.startColor = {1.0f, 0.77f, 0.22f, 1.0f};
    s.endColor = {0.92f, 0.15f, 0.05f, 0.0f};
    return s;
}

engine::ParticleEffectSettings SparksLook(float radius, float rate)
{
    engine::ParticleEffectSettings s;
    s.duration = 1.0f;
    s.looping = true;
    s.burst = 6;
    s.rate = rate;
    s.maxParticles = 120;
    s.lifetime = {0.08f, 0.22f};
    s.speed = {1.8f, 4.5f};
    s.shapeRadius = radius;
    s.drag = 3.0f;
    s.startSize = {0.08f, 0.16f};
    s.endSizeScale = 0.3f;
    s.startColor = {0.75f, 0.9f, 1.0f, 1.0f};
    // Alpha ends at 0, so a spark fades out instead of vanishing abruptly.
    s.endColor = {0.3f, 0.5f, 1.0f, 0.0f};
    return s;
}

} // namespace game
