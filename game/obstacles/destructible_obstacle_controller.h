#pragma once

#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/active_object.h"
#include "game/controllers/gather.h"

namespace engine
{
class Collider;
class Node;
class RigidBody;
class RopeBodyProxy;
} // namespace engine

namespace game
{

/// A loose object on a platform (a crate, a stack of barrels) that smashes the moment a living robot's body
/// touches it: the intact model goes, its pieces burst outwards, shrink away a second later (real time) and
/// vanish, and the ropes that held it let go one frame after the break. Ropes hook into it and drag it, so
/// it can be pulled into a robot or a robot into it. A dead robot's remains never break it.
class DestructibleObstacleController : public ActiveObject
{
public:
    struct Settings
    {
        /// The intact obstacle's body.
        engine::Ref<engine::RigidBody> mainRigidBody;
        /// The intact obstacle's collider; its node is the intact model, hidden when the obstacle breaks.
        engine::Ref<engine::Collider> mainCollider;
        /// How ropes treat the intact body.
        engine::Ref<engine::RopeBodyProxy> mainRopeBodyProxy;
        /// Holds the pieces, each with a body of its own; hidden until the break.
        engine::Ref<engine::Node> parentForParts;
    };

    /// Pieces fly out at a speed drawn per piece between these (units per second).
    static constexpr float MinBurstSpeed = 5.0f;
    static constexpr float MaxBurstSpeed = 15.0f;
    /// Real seconds from the break until the pieces start to shrink, and the range of each one's shrink.
    static constexpr float ShrinkDelay = 1.0f;
    static constexpr float MinShrinkTime = 0.2f;
    static constexpr float MaxShrinkTime = 0.4f;

    DestructibleObstacleController() = default;
    explicit DestructibleObstacleController(Settings settings) : settings(std::move(settings)) {}

    /// A rope's hold: counted; the first makes the body respond to the rope's particles.
    void Activate(int damage) override;
    /// A hold let go; with none left the rope's particles stop moving the body.
    void Deactivate() override;

    bool IsDestroyed() const { return isDestroyed; }
    const Settings& GetSettings() const { return settings; }
    const RefList<engine::RigidBody>& PartsRigidBodies() const { return partsRigidBodies; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    /// Whether the contact is with a living robot's body.
    static bool IsLivingEnemy(const engine::Collision& collision);
    void Break();
    void BurstPieces();
    engine::Routine ReleaseRopesNextFrame();
    void SetProxyKinematic(bool value);

    Settings settings;
    RefList<engine::RigidBody> partsRigidBodies;
    bool isDestroyed = false;
};

} // namespace game
