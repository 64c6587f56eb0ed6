#pragma once

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "framework/core/game_state.h"
#include "game/controllers/active_object.h"
#include "game/controllers/gather.h"

namespace engine
{
class Collider;
class Node;
class RigidBody;
} // namespace engine

namespace game
{

/// A rolling hazard on a platform: once the player arrives at the platform's Enemies stop it rolls straight
/// at the player, its model spinning, and if it arrives it explodes and the level is lost. A single rope
/// hold defuses it: it stops where it is and becomes a loose body that the rope drags about. While it is
/// dangerous its colliders are triggers, so that other bodies pass through it.
class DangerousObstacleController : public ActiveObject
{
public:
    /// Units per second: the roll takes as many seconds as the distance is long.
    static constexpr float MoveSpeed = 1.0f;

    struct Settings
    {
        /// The obstacle's body, kinematic while it rolls; may be absent.
        engine::Ref<engine::RigidBody> rigidBody;
        /// The visible model that spins while rolling; may be absent.
        engine::Ref<engine::Node> model;
        /// Turns of the model per unit of distance travelled.
        float rotationSpeed = 0.5f;
    };

    DangerousObstacleController() = default;
    explicit DangerousObstacleController(Settings settings) : settings(std::move(settings)) {}

    bool IsNotDangerous() const { return isNotDangerous; }
    void SetIsNotDangerous(bool value) { isNotDangerous = value; }

    /// Raised with this obstacle when a rope (or a revive) defuses it.
    engine::Multicast<DangerousObstacleController*> obstacleDeactivatedAction;

    /// The player has arrived at the platform's Enemies stop: roll at the point one unit in front of it.
    void ActivateObstacle(engine::Node* target);
    /// A rope holding the obstacle has taken hold: counted; one frame later a single hold defuses it, while
    /// two in the same frame (both ends of one rope) leave it rolling.
    void Activate(int damage) override;
    /// Defuses the obstacle and hands it to physics (idempotent apart from the raised event).
    void ActivatePhysics();
    /// Kills the roll where the obstacle is.
    void StopMove();
    void GameStateChange(vantrel::GameState state);
    /// Defuses the obstacle and throws it back and up, away from the player.
    void Revive();
    /// Sets the game state to LevelFailed unless it already is.
    void LevelFailed();

    engine::Node* Target() const { return target.Get(); }
    const Settings& GetSettings() const { return settings; }
    void SetRotationSpeed(float value) { settings.rotationSpeed = value; }

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine CheckHitCountInThisFrame();
    void Arrive();

    Settings settings;
    RefList<engine::Collider> colliders;
    int numberOfActivations = 0;
    bool isNotDangerous = false;
    engine::Ref<engine::Node> target;
};

} // namespace game
