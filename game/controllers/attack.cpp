/*
 * Turns the blow event of an attack clip into a lost level. Other events return false, which marks
 * them as not handled here.
 */
#include "game/controllers/attack.h"

#include "framework/core/game_state_manager.h"
#include "game/rigs/robot_clips.h"

namespace game
{

void Attack::LevelFailed()
{
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::LevelFailed)
    {
        vantrel::GameStateManager::SetCurrentState(vantrel::GameState::LevelFailed);
    }
}

bool Attack::OnAnimationEvent(std::string_view name)
{
    if (name != RobotClips::BlowEvent)
    {
        return false;
    }
    LevelFailed();
    return true;
}

} // namespace game
