#pragma once

// GLSL 3.30 core sources of the GL renderer's programs. Included by gl_renderer.cpp only.

namespace engine::glsl
{

/// Lit (or unlit) meshes, one draw per batch of instances. Per instance: the rows of the affine model
/// matrix and a colour. Normals go through the model's cofactor matrix (the inverse transpose up to
/// scale, turned for mirrored models), which the fragment shader normalises.
inline constexpr const char* MeshVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aModel0;
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec2 uTextureScale;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
    vec3 x = vec3(aModel0.x, aModel1.x, aModel2.x);
    vec3 y = vec3(aModel0.y, aModel1.y, aModel2.y);
    vec3 z = vec3(aModel0.z, aModel1.z, aModel2.z);
    vec3 yz = cross(y, z);
    vNormal = (yz * aNormal.x + cross(z, x) * aNormal.y + cross(x, y) * aNormal.z) * sign(dot(x, yz));
    vWorld = world;
    vUv = aUv * uTextureScale;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

inline constexpr const char* MeshFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec3 uFog; // start, end, enabled
uniform int uUnlit;
out vec4 outColor;
void main()
{
    vec4 albedo = vColor * texture(uTexture, vUv);
    vec3 color = albedo.rgb;
    if (uUnlit == 0)
    {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float diffuse = max(dot(n, -uLightDirection), 0.0);
        vec3 toEye = normalize(uEye - vWorld);
        float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0) * 0.15;
        color = albedo.rgb * (uAmbient + uLightColor * diffuse) + vec3(rim) * uAmbient;
    }
    if (uFog.z > 0.5)
    {
        float d = length(vWorld - uEye);
        float keep = clamp((uFog.y - d) / max(uFog.y - uFog.x, 1e-4), 0.0, 1.0);
        color = mix(uFogColor.rgb, color, keep);
    }
    outColor = vec4(color, albedo.a);
}
)";

/// The sky: one triangle over the whole screen at the far plane.
inline constexpr const char* SkyVertex = R"(#version 330 core
out vec2 vNdc;
void main()
{
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SkyFragment = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInverseViewProjection;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uBottom;
uniform int uTextured;
uniform sampler2D uTexture;
out vec4 outColor;
void main()
{
    vec4 nearPoint = uInverseViewProjection * vec4(vNdc, -1.0, 1.0);
    vec4 farPoint = uInverseViewProjection * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w);
    if (uTextured == 1)
    {
        float u = atan(d.z, d.x) / 6.2831853 + 0.5;
        float v = asin(clamp(d.y, -1.0, 1.0)) / 3.1415927 + 0.5;
        outColor = texture(uTexture, vec2(u, v));
        return;
    }
    float y = d.y;
    outColor = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uBottom, pow(-y, 0.6));
}
)";

/// Particles and debug lines: coloured, textured, world-space vertices.
inline constexpr const char* ColorVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main()
{
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* ColorFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 outColor;
void main()
{
    outColor = vColor * texture(uTexture, vUv);
}
)";

/// The UI: pixel-space vertices, each either plain (colour times the sprite on unit 0) or text
/// (colour with the coverage rebuilt from the distance field on unit 1), so that sprites and text
/// interleaved in the tree share draws; up to four nested soft masks (OverlaySoftMasks::Capacity).
inline constexpr const char* OverlayVertex = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDistanceField;
uniform vec2 uScreenSize;
out vec2 vPixel;
out vec2 vUv;
out vec4 vColor;
flat out float vDistanceField;
void main()
{
    vPixel = aPosition;
    vUv = aUv;
    vColor = aColor;
    vDistanceField = aDistanceField;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* OverlayFragment = R"(#version 330 core
in vec2 vPixel;
in vec2 vUv;
in vec4 vColor;
flat in float vDistanceField;
uniform sampler2D uTexture;
uniform sampler2D uText;
uniform int uMaskCount; // nested soft masks, outermost first; their fades multiply
uniform mat3 uMaskMatrix[4];
uniform float uMaskFeather[4];
uniform int uMaskInverted[4];
out vec4 outColor;
void main()
{
    // Both sampled outside the branch: derivatives need every pixel of a quad to take the same path.
    vec4 sprite = texture(uTexture, vUv);
    float distance = texture(uText, vUv).a;
    float width = max(fwidth(distance), 1e-4) * 0.75;
    vec4 color = vDistanceField > 0.5 ? vec4(vColor.rgb, vColor.a * smoothstep(0.5 - width, 0.5 + width, distance))
                                      : vColor * sprite;
    for (int i = 0; i < uMaskCount; ++i)
    {
        vec2 p = (uMaskMatrix[i] * vec3(vPixel, 1.0)).xy;
        float inside = 1.0 - smoothstep(1.0 - uMaskFeather[i], 1.0, length(p));
        color.a *= uMaskInverted[i] == 1 ? 1.0 - inside : inside;
    }
    outColor = color;
}
)";

} // namespace engine::glsl
