#pragma once

namespace engine
{
class Node;
}

namespace game
{

class Armor;
struct RobotBoneShape;

/// "Enemies/Robot", "Enemies/Boss" and "Enemies/Static Robot": a robot rig ("Rigs/Robot", "Rigs/Boss Robot")
/// with its EnemyController, its fire, ice and electricity effects and the Attack its blows call. Armor comes
/// from the location ("armor": the bones that wear a plate shell).
void RegisterEnemyTemplates();

/// A shell of three plates (front, back, top) around a bone of the shape given, with its collider, as a
/// child of the bone.
Armor* BuildArmorOn(engine::Node& bone, const RobotBoneShape& shape);

} // namespace game
