#pragma once

namespace game
{

/// "Enemies/Robot", "Enemies/Boss" and "Enemies/Static Robot": a robot rig with its EnemyController.
void RegisterEnemyTemplates();

} // namespace game
