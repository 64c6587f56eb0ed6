#pragma once

#include "engine/core/ref.h"
#include "game/controllers/active_object.h"

namespace game
{

class EnemyController;

/// The relay on each body of an enemy's ragdoll: a rope end hooks into it, and it passes the rope's damage
/// and the body's contacts on to its enemy. Contacts count only once the enemy has been activated, while it
/// is alive and has not been hit in this frame:
/// - another enemy's body faster than 2 units per second knocks a standing enemy down;
/// - "Deadly" (solid or trigger) is a deadly hit;
/// - "Electricity" electrocutes, "ElectricShock" (a trigger) shocks;
/// - "Trampoline" throws the enemy along the trampoline's up.
class BodyController : public ActiveObject
{
public:
    /// Speed (units per second) above which another enemy's body knocks a standing one down.
    static constexpr float KnockDownSpeed = 2.0f;

    BodyController() = default;
    explicit BodyController(EnemyController* enemy) : enemyController(enemy) {}

    EnemyController* GetEnemyController() const { return enemyController.Get(); }
    void SetEnemyController(EnemyController* value) { enemyController = value; }

    /// Passes the damage to the enemy, then listens for its RemoveRopesAction once more.
    void Activate(int damage) override;
    /// Drops one subscription and lets go of every rope this body holds.
    void RemoveRopes();

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnDestroy() override;

private:
    /// The enemy, when its contacts count now.
    EnemyController* Listening() const;

    engine::Ref<EnemyController> enemyController;
};

} // namespace game
