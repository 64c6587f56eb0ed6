/*
 * Lets renderers share a material until one asks for its own.
 */
#include "engine/render/mesh_renderer.h"

namespace engine
{

void MeshRenderer::SetSharedMaterial(MaterialPtr value)
{
    sharedMaterial = std::move(value);
    // The given material may have other users, so the next GetMaterial has to clone again.
    ownsMaterial = false;
}

Material& MeshRenderer::GetMaterial()
{
    if (!ownsMaterial)
    {
        sharedMaterial = sharedMaterial ? sharedMaterial->Clone() : Material::Create();
        ownsMaterial = true;
    }
    return *sharedMaterial;
}

} // namespace engine
