/*
 * Keeps the hands in the worn skin by applying it on Awake and listening for skin changes until
 * destroyed. Both paths end in Dress, which reads the current index afresh.
 */
#include "game/ui/current_skin_controller.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "framework/core/game_state_manager.h"
#include "game/data/game_data_manager.h"
#include "game/rigs/hands_rig.h"

namespace game
{

void CurrentSkinController::Awake()
{
    GameDataManager::ChangeSkinAction.Add<&CurrentSkinController::ChangeSkin>(this);
    Dress();
}

void CurrentSkinController::OnDestroy()
{
    GameDataManager::ChangeSkinAction.Remove<&CurrentSkinController::ChangeSkin>(this);
}

void CurrentSkinController::ChangeSkin()
{
    // Outside the menu the event is dropped, not queued; the next Awake picks the skin up.
    if (vantrel::GameStateManager::CurrentState() == vantrel::GameState::Menu)
    {
        Dress();
    }
}

void CurrentSkinController::Dress()
{
    const std::vector<HandsData>& skins = GameDataManager::Hands();
    const std::int32_t index = GameDataManager::CurrentSkinIndex();
    HandsRig* rig = GetNode()->GetComponentInChildren<HandsRig>(true);
    if (!rig)
    {
        return;
    }
    // With 3 skins the valid indices are 0 to 2; any other is logged and the hands keep their
    // present look.
    if (index < 0 || index >= std::int32_t(skins.size()))
    {
        engine::Log::Error("Worn skin " + std::to_string(index) + " is not among the " + std::to_string(skins.size()) +
                           " hands skins");
        return;
    }
    rig->ApplySkin(skins[std::size_t(index)]);
}

} // namespace game
