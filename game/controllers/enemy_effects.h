#pragma once

#include "engine/core/math.h"
#include "engine/time/routine.h"

namespace game
{

class EnemyController;

/// What shock fields, electricity, fire, ice and trampolines do to one robot, and the timers after which they
/// kill it. Part of its EnemyController, which it lives in and which offers these as its own operations.
class EnemyEffects
{
public:
    explicit EnemyEffects(EnemyController& enemy) : enemy(enemy) {}

    /// A shock field: stops the robot, and after a while it walks on at half speed; a second shock kills.
    void ActivateShock();
    /// An electric rope end: sparks, half speed, and death after the fire/electricity timer.
    void ActivateElectric();
    /// Touching electricity: held still, the ropes let go, dies soon after (a boss loses a health point).
    void ConnectWithElectricity();
    /// The sparks, the sound and the flicker of the skin.
    void ActivateElectricity();
    /// The ragdoll freezes in its current pose.
    void ActivateElectricityEffect();
    void DeactivateElectricity();
    /// A fire rope: flames, the burnt tint, death after the fire/electricity timer.
    void ActivateFire();
    /// An ice rope: the robot freezes into one statue that shatters when it dies.
    void ActivateIce();
    /// Touching a trampoline: thrown along `direction`, the ropes let go, dies soon after.
    void ConnectWithTrampoline(engine::Vec3 direction);
    void ActivateTrampolineEffect(engine::Vec3 direction);
    /// Stops the fire/electricity death timer; it is never started again for this robot.
    void DeactivateTimerForDieFromFireOrElectric();

    /// At death: a pending release-and-die is dropped.
    void StopReleaseAndDie();
    /// At death: the ice, fire and electricity particles stop.
    void StopParticles();

    bool IsShoking() const { return isShoking; }
    bool IsIceActivated() const { return isIceActivated; }

private:
    engine::Routine Shock();
    engine::Routine TimerForDieFromFireOrElectric();
    engine::Routine RemoveRopesAndTimerForDie();
    void StartTimerForDieFromFireOrElectric();
    void SetHalfSpeed();

    EnemyController& enemy;
    bool isShoking = false;
    bool isIceActivated = false;
    bool isConnectedWithTrampolineOrElectricity = false;
    engine::RoutineHandle removeRopesAndTimerForHitRoutine;
    engine::RoutineHandle timerForDieFromFireOrElectricRoutine;
};

} // namespace game
