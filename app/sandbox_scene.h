#pragma once

namespace app
{

/// Index of the engine sandbox scene (`tetherfall --sandbox`), far from the game's scenes.
inline constexpr int SandboxSceneIndex = 100;

/// Registers the sandbox's builder: a lit floor, shapes under fog and sky, a rope hanging between
/// two posts, a particle burst where the floor is clicked, and a panel of widgets (text, an image,
/// a filled bar, a button); and the game's rigs: a robot going through its walk, attack, knock-down
/// and get-up, the boss, a trampoline.
void RegisterSandboxScene();

} // namespace app
