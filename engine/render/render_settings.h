#pragma once

#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine
{

/// The sky behind everything: a vertical gradient (top, horizon, bottom colours) or a texture
/// wrapped around the camera (u around, v from straight down to straight up).
struct Sky
{
    Vec4 top{0.30f, 0.55f, 0.90f, 1.0f};
    Vec4 horizon{0.80f, 0.88f, 0.95f, 1.0f};
    Vec4 bottom{0.55f, 0.60f, 0.65f, 1.0f};
    /// When set, the texture replaces the gradient.
    TexturePtr texture;
};

/// The scene's lighting and atmosphere: one directional light, an ambient colour, linear distance
/// fog and the sky. Set by the level (its sky and fog) and read by the renderer every frame.
/// Main-thread use only; Reset restores the defaults (tests, scene loads that want them).
struct RenderSettings
{
    /// Direction the light travels in, world space (normalised when drawn).
    Vec3 lightDirection{-0.4f, -1.0f, 0.35f};
    Vec3 lightColor{1.0f, 0.97f, 0.92f};
    float lightIntensity = 1.0f;
    Vec3 ambientColor{0.38f, 0.40f, 0.45f};

    bool fog = true;
    Vec4 fogColor{0.80f, 0.88f, 0.95f, 1.0f};
    /// Fog starts at fogStart units from the camera and hides everything beyond fogEnd.
    float fogStart = 15.0f;
    float fogEnd = 80.0f;

    Sky sky;

    static RenderSettings& Current();
    static void Reset();
};

} // namespace engine
