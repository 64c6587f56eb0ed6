/*
 * Colours a rope once, on waking, from the hands skin worn at that moment; a later change of skin
 * does not reach ropes already made.
 */
#include "game/controllers/initialize_rope_color.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/rope_renderer.h"
#include "game/data/game_data_manager.h"

namespace game
{

void InitializeRopeColor::Awake()
{
    const std::vector<HandsData>& skins = GameDataManager::Hands();
    const std::int32_t index = GameDataManager::CurrentSkinIndex();
    // A bad index is logged and the renderers keep the colours they have.
    if (index < 0 || index >= std::int32_t(skins.size()))
    {
        engine::Log::Error("Worn skin " + std::to_string(index) + " has no rope colour among the " +
                           std::to_string(skins.size()) + " hands skins");
        return;
    }
    const engine::Vec4 color = skins[std::size_t(index)].RopeColor();
    for (const engine::Ref<engine::MeshRenderer>& renderer : meshRenderers)
    {
        // The references may have gone empty since construction, so each is resolved and skipped
        // if its renderer is gone.
        if (engine::MeshRenderer* live = renderer.Get())
        {
            live->GetMaterial().SetColor(color);
        }
    }
    for (const engine::Ref<engine::RopeRenderer>& renderer : ropeRenderers)
    {
        if (engine::RopeRenderer* live = renderer.Get())
        {
            live->SetColor(color);
        }
    }
}

} // namespace game
