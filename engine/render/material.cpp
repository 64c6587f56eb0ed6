#include "engine/render/material.h"

namespace engine
{

Material::Material(Vec4 baseColor, TexturePtr texture) : color(baseColor), mainTexture(std::move(texture))
{
}

MaterialPtr Material::Create(Vec4 baseColor, TexturePtr texture)
{
    return std::make_shared<Material>(baseColor, std::move(texture));
}

MaterialPtr Material::Clone() const
{
    return std::make_shared<Material>(*this);
}

} // namespace engine
