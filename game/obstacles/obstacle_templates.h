#pragma once

namespace game
{

/// The scenery that acts on robots, and the rolling dangers:
/// - "Obstacles/Spinning Saw", "Obstacles/Spike Bed", "Obstacles/Fire Pit": tagged "Deadly", they kill a
///   robot that touches them (a fire pit also through the trigger volume over its flames);
/// - "Obstacles/Electric Fence": tagged "Electricity", it electrocutes;
/// - "Obstacles/Shock Field": a trigger volume tagged "ElectricShock";
/// - "Obstacles/Trampoline": the trampoline rig, tagged "Trampoline", which throws a robot up;
/// - "Dangerous Obstacles/Rolling Barrel", "Dangerous Obstacles/Rolling Tyre": DangerousObstacleController
///   with a body and a model that spins as it rolls. The location's "settings" may give "rotationSpeed".
void RegisterObstacleTemplates();

} // namespace game
