#pragma once

namespace engine
{
class Node;
}

namespace game
{

/// Builds the game's screens under the scene's interface root (a canvas); the screen switcher added after
/// it finds them there.
void BuildScreens(engine::Node& screensRoot);

} // namespace game
