/*
 * Connects the menu's buttons to the game state and the vibration setting. The toggle changes only
 * VibrationManager; the icons follow through its event, so a change made elsewhere reaches them
 * too.
 */
#include "framework/ui/main_menu_screen.h"

#include "framework/core/game_state_manager.h"
#include "framework/services/vibration_manager.h"

namespace vantrel
{

void MainMenuScreen::Awake()
{
    VibrationManager::OnVibrationStateChange.Add<&MainMenuScreen::RefreshVibrationIcons>(this);
    // The event tells only of later changes, so the icons are matched to the present setting here.
    RefreshVibrationIcons();
}

void MainMenuScreen::OnDestroy()
{
    VibrationManager::OnVibrationStateChange.Remove<&MainMenuScreen::RefreshVibrationIcons>(this);
}

void MainMenuScreen::OnPlayButtonClick()
{
    GameStateManager::SetCurrentState(GameState::Game);
}

void MainMenuScreen::OnToggleVibrationButtonClick()
{
    VibrationManager::SetCanVibrate(!VibrationManager::CanVibrate());
}

void MainMenuScreen::RefreshVibrationIcons()
{
    for (const auto& icon : turnedOffVibrationIcons)
    {
        if (icon)
        {
            icon->SetActive(!VibrationManager::CanVibrate());
        }
    }
}

} // namespace vantrel
