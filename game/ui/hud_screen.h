#pragma once

#include "engine/core/multicast.h"
#include "framework/ui/ui_screen.h"

namespace game
{

/// The in-game screen: progress bar, boss health panel.
class HudScreen : public vantrel::UIScreen
{
public:
    /// Shows (true) or hides the boss health panel; raised when the player reaches a boss's platform.
    static inline engine::Multicast<bool> ActivateHpPanelAction;
    /// The boss's health, 0..1; raised by a boss when hit and with 0 when it dies.
    static inline engine::Multicast<float> UpdateHpPanelAction;
};

} // namespace game
