#pragma once

namespace game
{

/// Index of the game scene: the application's single scene, reloaded for every level attempt.
inline constexpr int GameSceneIndex = 0;

/// Registers the game scene's builder with the engine.
void RegisterGameScene();

} // namespace game
