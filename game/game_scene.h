#pragma once

namespace game
{

/// Index of the game scene: the application's single scene, reloaded for every level attempt.
inline constexpr int GameSceneIndex = 0;

/// Registers the game's templates (rigs, enemies, obstacles, scenery), the location loading and the game
/// scene's builder with the engine. Safe to call more than once.
void RegisterGameScene();

} // namespace game
