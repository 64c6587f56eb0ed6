/*
 * Applies the lasting effects of hazards to one robot: each entry point changes its look, speed or
 * physics and may start a routine that later calls the enemy's Die. Fire and electric ropes share
 * one death timer, while trampolines and direct contact with electricity share a flag and a
 * shorter release-and-die routine. Bosses leave most paths early and keep only the visible part.
 * The ragdoll does the holding and freezing, and the death part calls back here to stop the
 * pending release and the particles.
 */
#include "game/controllers/enemy_effects.h"

#include "engine/animation/animator.h"
#include "engine/core/random.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_effect.h"
#include "framework/services/audio_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{

using engine::Vec3;
using engine::Vec4;

constexpr engine::AnimatorKey SpeedKey{"Speed"};
constexpr float SlowMoveSpeed = 0.25f;
constexpr int ShockDamage = 2;
constexpr float ShockTime = 1.5f;
constexpr float FireOrElectricDeathTime = 2.0f;
constexpr float ReleaseAndDieTime = 0.5f;
constexpr float FrozenMass = 10.0f;

const Vec4 ElectricFlicker(0.0f, 0.02f, 0.18f, 1.0f);
const Vec4 BurntOrFrozenTint(0.8f, 0.8f, 0.8f, 1.0f);

} // namespace

// ---- Shock and electricity ----

void EnemyEffects::ActivateShock()
{
    // The flag stays set for the whole shock, so further contacts during it add no damage.
    if (!isShoking)
    {
        enemy.StartRoutine(Shock(), "Shock");
    }
}

engine::Routine EnemyEffects::Shock()
{
    isShoking = true;
    ActivateElectricity();
    enemy.DeactivateTarget();
    // A shock counts as two hits and more than 3 kill. From 0 the first shock gives 2 and the
    // second 4, which is fatal; a robot that already has 2 hits dies on its first shock.
    enemy.hitCount += ShockDamage;
    if (enemy.hitCount > 3 && !enemy.IsDead())
    {
        enemy.Die();
    }
    co_await engine::Wait(ShockTime);
    // Death may have come during the wait, from this shock or another cause. The flag then stays
    // set, so no new shock starts on the remains.
    if (enemy.IsDead())
    {
        co_return;
    }
    enemy.currentMoveSpeed = SlowMoveSpeed;
    isShoking = false;
    if (engine::Animator* a = enemy.animator.Get())
    {
        a->SetFloat(SpeedKey, enemy.defaultAnimationMoveSpeed * 0.5f);
    }
    // A robot released to physics in the meantime is lying down and must not take up its target
    // again.
    if (!enemy.PhysicIsActive())
    {
        enemy.ActivateTarget();
    }
}

void EnemyEffects::ActivateElectricity()
{
    vantrel::AudioManager::PlaySfx(GameDataManager::ElectrocutingAudio, 1.0f);
    // Sparks already playing are left alone. Otherwise they are advanced by a random amount first,
    // so the effect shows from a varying point instead of from empty.
    if (engine::ParticleEffect* sparks = enemy.settings.electricityVfx.Get(); sparks && !sparks->IsPlaying())
    {
        sparks->Simulate(engine::Random::Range(5.0f, 10.0f));
        sparks->Play();
    }
    // The old tween has to be killed before the colour is reset, or two tweens would write the
    // same colour.
    enemy.skin.KillColourTween();
    enemy.skin.SetMaterialColour(EnemySkin::White);
    enemy.skin.TweenColour(EnemySkin::White, ElectricFlicker, 0.05f, 10);
}

void EnemyEffects::SetHalfSpeed()
{
    // Both values are set from fixed sources and not halved in place, so repeated calls do not
    // slow the robot further. A default animation speed of 1.0 gives 0.5 every time.
    enemy.currentMoveSpeed = SlowMoveSpeed;
    if (engine::Animator* a = enemy.animator.Get())
    {
        a->SetFloat(SpeedKey, enemy.defaultAnimationMoveSpeed * 0.5f);
    }
}

void EnemyEffects::ActivateElectric()
{
    ActivateElectricity();
    if (enemy.isBoss)
    {
        return;
    }
    // A robot already released to physics gets no new target or speed, but its death timer still
    // starts below.
    if (!enemy.PhysicIsActive())
    {
        enemy.DeactivateTarget();
        SetHalfSpeed();
        enemy.ActivateTarget();
    }
    StartTimerForDieFromFireOrElectric();
}

void EnemyEffects::ConnectWithElectricity()
{
    // A boss skips the connected flag and the release routine, so each contact costs it a hit and
    // none leads to the timed death.
    if (enemy.isBoss)
    {
        enemy.ActivatePhysic();
        ActivateElectricityEffect();
        ActivateElectricity();
        enemy.Hit();
        return;
    }
    if (isConnectedWithTrampolineOrElectricity)
    {
        return;
    }
    isConnectedWithTrampolineOrElectricity = true;
    // The hold follows the release to physics, so the kinematic state is the one that remains and
    // the robot stops in its current pose.
    enemy.ActivatePhysic();
    ActivateElectricityEffect();
    ActivateElectricity();
    removeRopesAndTimerForHitRoutine = enemy.StartRoutine(RemoveRopesAndTimerForDie(), "RemoveRopesAndTimerForDie");
}

void EnemyEffects::ActivateElectricityEffect()
{
    enemy.ragdoll.Hold();
}

void EnemyEffects::DeactivateElectricity()
{
    if (engine::ParticleEffect* sparks = enemy.settings.electricityVfx.Get())
    {
        sparks->Stop();
    }
}

// ---- Fire and the death timer ----

void EnemyEffects::ActivateFire()
{
    if (engine::ParticleEffect* fire = enemy.settings.fireVfx.Get())
    {
        fire->Play();
    }
    if (enemy.isBoss)
    {
        return;
    }
    enemy.skin.TweenColour(enemy.skin.MaterialColour(), BurntOrFrozenTint, 0.5f, 1);
    StartTimerForDieFromFireOrElectric();
}

void EnemyEffects::StartTimerForDieFromFireOrElectric()
{
    // Whichever of fire and electricity comes first sets the moment of death; the second does not
    // extend it. Fire at 0 and electricity at 1.5 still mean death at 2.0.
    if (timerForDieFromFireOrElectricRoutine.IsNull())
    {
        timerForDieFromFireOrElectricRoutine = enemy.StartRoutine(TimerForDieFromFireOrElectric(), "TimerForDie");
    }
}

engine::Routine EnemyEffects::TimerForDieFromFireOrElectric()
{
    co_await engine::Wait(FireOrElectricDeathTime);
    enemy.Die();
}

void EnemyEffects::DeactivateTimerForDieFromFireOrElectric()
{
    if (!timerForDieFromFireOrElectricRoutine.IsNull())
    {
        enemy.StopRoutine(timerForDieFromFireOrElectricRoutine);
    }
}

// ---- Ice ----

void EnemyEffects::ActivateIce()
{
    if (enemy.IsDead())
    {
        return;
    }
    if (engine::ParticleEffect* ice = enemy.settings.iceVfx.Get())
    {
        ice->Play();
    }
    // Set for a boss too, so its death shows the ice bursts although its bodies are never merged.
    isIceActivated = true;
    enemy.skin.TweenColour(enemy.skin.MaterialColour(), BurntOrFrozenTint, 0.5f, 1);
    if (enemy.isBoss)
    {
        return;
    }
    // The bodies are released before the merge, so the one that remains is dynamic and the statue
    // can fall.
    enemy.ActivatePhysic();
    enemy.ragdoll.Freeze(FrozenMass);
}

// ---- Trampolines and the release-and-die ----

void EnemyEffects::ConnectWithTrampoline(Vec3 direction)
{
    // The flag is shared with electricity, so whichever contact comes first wins and the other is
    // ignored until the routine ends.
    if (isConnectedWithTrampolineOrElectricity)
    {
        return;
    }
    isConnectedWithTrampolineOrElectricity = true;
    enemy.ActivatePhysic();
    ActivateTrampolineEffect(direction);
    removeRopesAndTimerForHitRoutine = enemy.StartRoutine(RemoveRopesAndTimerForDie(), "RemoveRopesAndTimerForDie");
}

void EnemyEffects::ActivateTrampolineEffect(Vec3 direction)
{
    for (const engine::Ref<engine::RigidBody>& ref : enemy.RigidBodies())
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetVelocity(direction * engine::Random::Range(5.0f, 10.0f));
        }
    }
    // The main body is also in the list above, so its stronger speed has to be set last. The
    // length of the direction scales both ranges.
    if (engine::RigidBody* main = enemy.MainRigidBody())
    {
        main->SetVelocity(direction * engine::Random::Range(30.0f, 40.0f));
    }
}

engine::Routine EnemyEffects::RemoveRopesAndTimerForDie()
{
    isConnectedWithTrampolineOrElectricity = true;
    enemy.StartRoutine(enemy.RemoveRopes(), "RemoveRopes");
    co_await engine::Wait(ReleaseAndDieTime);
    // Cleared before Die, because Die cancels this very routine when it goes through. If Die
    // refuses outside the Game state, a later contact can start the release again.
    isConnectedWithTrampolineOrElectricity = false;
    enemy.Die();
}

void EnemyEffects::StopReleaseAndDie()
{
    enemy.StopRecorded(removeRopesAndTimerForHitRoutine);
}

void EnemyEffects::StopParticles()
{
    const EnemyController::Settings& settings = enemy.settings;
    for (const engine::Ref<engine::ParticleEffect>* vfx :
         {&settings.iceVfx, &settings.fireVfx, &settings.electricityVfx})
    {
        if (engine::ParticleEffect* effect = vfx->Get())
        {
            effect->Stop();
        }
    }
}

} // namespace game
