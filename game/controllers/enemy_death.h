#pragma once

#include <optional>

#include "engine/core/math.h"
#include "engine/physics/ray_hit.h"
#include "engine/time/routine.h"

namespace game
{

class EnemyController;

/// How one robot dies: the death check that runs while it lies knocked down, the single death itself and the
/// removal of its remains. Part of its EnemyController, which it lives in.
class EnemyDeath
{
public:
    explicit EnemyDeath(EnemyController& enemy) : enemy(enemy) {}

    bool IsDead() const { return isDead; }

    /// Starts a new death check, its clock and start position from now (stop the running one first).
    void StartCheck();
    void StopCheck();
    bool IsChecking() const { return checkPossibilityForDieRoutine.IsRunning(); }

    /// The single way a robot dies: once, in the Game state only (a boss's health bar empties in any case).
    void Die();
    /// Removes the remains (scheduled by Die).
    void DestroyEnemy();

private:
    engine::Routine CheckPossibilityForDie();
    /// A boss lying still gets up on the ground below its main body, or dies without one. False when it died.
    bool GetUpOrDie(engine::Vec3 position);
    /// Pulled too far, below its platform, out of view or, on the tutorial levels, down too long.
    bool MustDie(engine::Vec3 position, engine::Vec3 startPosition, float timer) const;
    std::optional<engine::RayHit> GroundBelow(engine::Vec3 position) const;
    /// The explosion, its sound and haptics, and every effect and tween stopped.
    void Explode();
    /// The remains: the joints go, a statue shatters, the dead texture, the ice bursts, removal later.
    void LeaveRemains();

    EnemyController& enemy;
    engine::RoutineHandle checkPossibilityForDieRoutine;
    bool isDead = false;
};

} // namespace game
