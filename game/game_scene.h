#pragma once

namespace game
{

/// Index of the game scene: the application's single scene, reloaded for every level attempt.
inline constexpr int GameSceneIndex = 0;

/// Vertical field of view of the game camera on the portrait screen: 70 degrees top to bottom shows about 21
/// degrees either side of the player's facing on a 9:16 phone, which is where a stop's robots and dangers are laid
/// out (within 18). The screens line up with what stands in front of the camera by it.
inline constexpr float CameraFieldOfViewDegrees = 70.0f;

/// Registers the game's templates (rigs, enemies, obstacles, scenery), the location loading and the game
/// scene's builder with the engine. Safe to call more than once.
void RegisterGameScene();

} // namespace game
