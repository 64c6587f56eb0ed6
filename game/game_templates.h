#pragma once

namespace engine
{
class Animator;
class Node;
}

namespace game
{

/// Registers every template the locations and the game scene place: rigs, enemies, obstacles, scenery.
void RegisterGameTemplates();

/// The player's hands in front of the camera (null when the rig is not available).
engine::Node* InstantiatePlayerHands(engine::Node* camera);
/// The animator that the player's movement drives (null without hands).
engine::Animator* HandsAnimator(engine::Node* hands);

} // namespace game
