#include "game/controllers/player_shoot_controller.h"

#include "game/controllers/tutorial_manager.h"

namespace game
{

TutorialManager* PlayerShootController::GetTutorialManager() const
{
    return tutorialManager.Get();
}

void PlayerShootController::SetTutorialManager(TutorialManager* value)
{
    tutorialManager = value;
}

} // namespace game
