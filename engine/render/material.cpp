#include "engine/render/material.h"

#include "engine/core/pool_allocator.h"

namespace engine
{

Material::Material(Vec4 baseColor, TexturePtr texture) : color(baseColor), mainTexture(std::move(texture))
{
}

// Materials come and go with the objects of a scene (each robot, each recoloured part has its own): their
// memory is taken from the object pool, where the scene before left it.
MaterialPtr Material::Create(Vec4 baseColor, TexturePtr texture)
{
    return std::allocate_shared<Material>(PoolAllocator<Material>(), baseColor, std::move(texture));
}

MaterialPtr Material::Clone() const
{
    return std::allocate_shared<Material>(PoolAllocator<Material>(), *this);
}

} // namespace engine
