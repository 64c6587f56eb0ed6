#pragma once

namespace game
{

/// The loose objects that smash when a living robot touches them (DestructibleObstacleController):
/// - "Breakables/Wooden Crate": a slatted crate that bursts into its boards;
/// - "Breakables/Barrel Stack": three oil drums, two below and one on top, that fly apart with their lids.
/// Both are dynamic bodies from the start (they fall and can be pushed), and ropes hook into them.
void RegisterBreakableTemplates();

} // namespace game
