#pragma once

#include <vector>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_screen.h"

namespace vantrel
{

/// The framework's sample main menu: a play button that starts the game, and a vibration button
/// whose "off" icons show exactly while vibration is off.
class MainMenuScreen : public UIScreen
{
public:
    /// Shown while vibration is off; set by the screen's builder.
    void SetTurnedOffVibrationIcons(std::vector<engine::Ref<engine::Node>> icons)
    {
        turnedOffVibrationIcons = std::move(icons);
    }

    /// Play button: the state becomes Game.
    void OnPlayButtonClick();
    /// Vibration button: flips VibrationManager::CanVibrate.
    void OnToggleVibrationButtonClick();

    void Awake() override;
    void OnDestroy() override;

private:
    void RefreshVibrationIcons();

    std::vector<engine::Ref<engine::Node>> turnedOffVibrationIcons;
};

} // namespace vantrel
