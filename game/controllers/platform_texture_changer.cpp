#include "game/controllers/platform_texture_changer.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/mesh_renderer.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/material_factory.h"

namespace game
{

namespace
{

/// The material entry for a platform kind in a location setting; null for a setting outside the three.
const MaterialDescription* Choose(game::PlatformType platformType, game::LocationType locationType)
{
    const MaterialsPlatformsData& materials = GameDataManager::MaterialsPlatformsData();
    const bool port = platformType == game::PlatformType::Port;
    switch (locationType)
    {
    case game::LocationType::Port:
        return port ? &materials.PortMaterialPort : &materials.CityMaterialPort;
    case game::LocationType::City:
        return port ? &materials.PortMaterialCity : &materials.CityMaterialCity;
    case game::LocationType::Airport:
        return port ? &materials.PortMaterialAirport : &materials.CityMaterialAirport;
    }
    return nullptr;
}

} // namespace

void PlatformTextureChanger::Start()
{
    const MaterialDescription* chosen = Choose(platformType, GameManager::LocationType());
    if (!chosen || chosen->Name.empty())
    {
        engine::Log::Info("Error?");
        return;
    }
    if (auto* renderer = GetNode()->GetComponent<engine::MeshRenderer>())
    {
        // The texture is shared by every platform of the look (MakeTexture draws it once).
        engine::MaterialPtr material = MakeMaterial(*chosen);
        material->SetTextureScale(textureScale);
        renderer->SetSharedMaterial(std::move(material));
    }
}

} // namespace game
