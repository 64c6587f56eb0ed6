#pragma once

namespace engine
{
class Node;
}

namespace game
{

/// Builds the game's screens under the scene's interface root (a canvas): the menu, the HUD, the end screens
/// with the rate-us popup, the money counter and its coins, the loading cover and the touch blocker, and last the
/// game's screen switcher (UIGameManager), which sets the state to Menu.
void BuildScreens(engine::Node& screensRoot);

} // namespace game
