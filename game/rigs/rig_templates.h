#pragma once

namespace game
{

/// Resource paths of the rigs' templates.
inline constexpr const char* RobotTemplatePath = "Rigs/Robot";
inline constexpr const char* BossRobotTemplatePath = "Rigs/Boss Robot";
inline constexpr const char* PlayerHandsTemplatePath = "Rigs/Player Hands";
inline constexpr const char* TrampolineTemplatePath = "Rigs/Trampoline";

/// Registers the robot, boss robot, player hands and trampoline templates (again: replaces them).
void RegisterRigTemplates();

} // namespace game
