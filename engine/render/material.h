#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/math.h"
#include "engine/core/pool_allocator.h"
#include "engine/render/texture.h"

namespace engine
{

class Material;
using MaterialPtr = std::shared_ptr<Material>;

/// How a surface looks: a base colour (linear 0..1, alpha included) times its main texture, lit by
/// the scene's light unless unlit. Shared by every renderer that uses it; MeshRenderer::GetMaterial
/// makes a renderer its own copy, so recolouring one object leaves the others alone.
class Material
{
public:
    enum class Blend
    {
        /// Drawn first, depth-tested and written; alpha ignored.
        Opaque,
        /// Alpha-blended after the opaque objects, far to near, front faces only.
        Transparent,
        /// Added to what is behind (glows, sparks), front faces only.
        Additive,
    };

    explicit Material(Vec4 baseColor = Vec4(1.0f), TexturePtr texture = nullptr);
    static MaterialPtr Create(Vec4 baseColor = Vec4(1.0f), TexturePtr texture = nullptr);

    /// An independent copy (same texture, same values).
    MaterialPtr Clone() const;

    Vec4 Color() const { return color; }
    void SetColor(Vec4 value) { color = value; }
    /// Null: plain colour.
    const TexturePtr& MainTexture() const { return mainTexture; }
    void SetMainTexture(TexturePtr value) { mainTexture = std::move(value); }
    /// Scale of the texture coordinates (tiling); (1, 1) by default.
    Vec2 TextureScale() const { return textureScale; }
    void SetTextureScale(Vec2 value) { textureScale = value; }
    Blend GetBlend() const { return blend; }
    void SetBlend(Blend value) { blend = value; }
    /// Unlit materials ignore the light and the ambient colour (fog still applies).
    bool Unlit() const { return unlit; }
    void SetUnlit(bool value) { unlit = value; }
    /// Both faces drawn (a plane seen from either side); off by default, so the back faces of closed
    /// shapes cost nothing.
    bool DoubleSided() const { return doubleSided; }
    void SetDoubleSided(bool value) { doubleSided = value; }

    std::string_view Name() const { return name; }
    void SetName(std::string_view value) { name.assign(value); }

private:
    Vec4 color;
    TexturePtr mainTexture;
    Vec2 textureScale{1.0f};
    Blend blend = Blend::Opaque;
    bool unlit = false;
    bool doubleSided = false;
    // In pooled memory like the material itself: the names of looks ("Port Deck in Port") are past what a
    // string holds in place.
    PooledString name;
};

} // namespace engine
