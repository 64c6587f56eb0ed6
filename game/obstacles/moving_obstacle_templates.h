#pragma once

namespace game
{

/// The obstacles that move on their own:
/// - "Moving Obstacles/Hopping Wheel" (WheelController): a spiked wheel ("Deadly") that hops about its
///   platform; settings: "direction" (1 or -1, along or against its forward) and "groundLayers" (the layer
///   numbers, 0 to 31, that it lands on; [0] by default);
/// - "Moving Obstacles/Pendulum" (PendulumController, PendulumBall): a gantry whose trolley slides along the
///   beam, swinging a spiked ball ("Deadly") on a joint; settings: "slide" (how far the trolley slides, as
///   [x, y, z] in the pendulum's frame; [1, 0, 0] by default);
/// - "Scenery/Plane Loops" (PlaneController): four planes circling the scene; settings: "loops", four arrays
///   of at least three [x, y, z] waypoints relative to where the group is placed. Place it on the first
///   platform: it flies from the start and leaves its platform for the location's root.
void RegisterMovingObstacleTemplates();

} // namespace game
