#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/render/texture.h"
#include "engine/time/routine.h"
#include "framework/core/game_state.h"
#include "game/controllers/enemy_death.h"
#include "game/controllers/enemy_effects.h"
#include "game/controllers/enemy_ragdoll.h"
#include "game/controllers/enemy_skin.h"
#include "game/rigs/robot_rig.h"

namespace engine
{
class CharacterJoint;
class Node;
class ParticleEffect;
class RigidBody;
class RopeBodyProxy;
} // namespace engine

namespace game
{

/// A robot on a platform, with two skeletons: the animated one (walks, idles, attacks, get-ups) and the
/// physics one drawn on screen, which copies the animated pose while the robot stands and falls as a ragdoll
/// when it is knocked down. It waits until the player arrives at its platform's Enemies stop, then walks up
/// to the player and attacks; damage knocks it down or kills it, a boss loses health points and gets up
/// again. Every death goes through Die, once, in the Game state only.
///
/// Its parts live in their own files: EnemySkin (textures and the colour of the material), EnemyRagdoll (the
/// bodies, the knock-down and a boss's get-up), EnemyEffects (shock, electricity, fire, ice, trampolines and
/// their death timers) and EnemyDeath (the death check, Die and the remains).
class EnemyController : public engine::Component
{
public:
    static constexpr float MaxDistance = 7.0f;
    static constexpr int MaxHitCount = 4;
    static constexpr int MaxHitCountForBoss = 4;
    static constexpr float MoveSpeed = 0.5f;
    static constexpr int MaxHealthPoints = 5;

    /// Set in the template; the rig's own parts when left empty.
    struct Settings
    {
        engine::TexturePtr deadTexture;
        /// Layers counted as ground under a lying boss.
        engine::LayerMask groundLayerMask = engine::AllLayers;
        engine::Ref<engine::ParticleEffect> electricityVfx, fireVfx, iceVfx;
    };

    EnemyController(bool isBoss = false, bool isStaticEnemy = false) : isBoss(isBoss), isStaticEnemy(isStaticEnemy) {}
    EnemyController(Settings settings, bool isBoss, bool isStaticEnemy)
        : settings(std::move(settings)), isBoss(isBoss), isStaticEnemy(isStaticEnemy)
    {
    }

    /// The layers counted as ground under a lying boss.
    void SetGroundLayerMask(engine::LayerMask mask) { settings.groundLayerMask = mask; }

    bool IsBoss() const { return isBoss; }
    void SetIsBoss(bool value) { isBoss = value; }
    bool IsStaticEnemy() const { return isStaticEnemy; }
    void SetIsStaticEnemy(bool value) { isStaticEnemy = value; }

    bool IsDead() const { return death.IsDead(); }
    bool IsActive() const { return isActive; }
    void SetIsActive(bool value) { isActive = value; }
    /// The ragdoll is released to physics.
    bool PhysicIsActive() const { return ragdoll.PhysicIsActive(); }
    /// A deadly hit was taken in this frame (cleared at the start of the next).
    bool IsHit() const { return isHit; }

    /// Bones that carry an armor plate, as the location places the enemy ("Head", "Spine"...).
    const std::vector<std::string>& ArmorBones() const { return armorBones; }
    void SetArmorBones(std::vector<std::string> value) { armorBones = std::move(value); }

    /// Raised once, with this enemy, when it dies.
    engine::Multicast<EnemyController*> EnemyDieAction;
    /// Raised to make every rope holding this enemy let go.
    engine::Multicast<> RemoveRopesAction;

    // Life

    /// The player has arrived: once only, remember the player and start the movement check.
    void ActivateEnemy(engine::Node* target);
    /// A rope holding one of the bodies has taken hold with `damage`: knock down, hurt or kill.
    void Activate(int damage);
    /// One deadly hit: kills an ordinary enemy, costs a boss one health point.
    void Hit();
    /// The single way an enemy dies.
    void Die();
    /// Releases the ragdoll to physics and restarts the death check.
    void ActivatePhysic();
    void ActivateTarget();
    void DeactivateTarget();
    /// No other enemy within 1.5 units ahead (looked for at the feet and at the chest).
    bool CheckRayCastes() const;
    /// Removes the remains (scheduled by Die).
    void DestroyEnemy();
    /// The level's revive: a standing enemy is knocked back away from the player.
    void Revive();
    void GameStateChange(vantrel::GameState state);
    void ActivateSpecialEnemySkin();

    // Effects, worked by EnemyEffects

    void ActivateShock();
    void ActivateElectric();
    void ConnectWithElectricity();
    void ActivateElectricity();
    void ActivateElectricityEffect();
    void DeactivateElectricity();
    void ActivateFire();
    void ActivateIce();
    void ConnectWithTrampoline(engine::Vec3 direction);
    void ActivateTrampolineEffect(engine::Vec3 direction);
    void DeactivateTimerForDieFromFireOrElectric();

    // Read by the relays, the ropes and the tests

    engine::RigidBody* MainRigidBody() const { return ragdoll.MainRigidBody(); }
    std::span<const engine::Ref<engine::RigidBody>> RigidBodies() const { return ragdoll.RigidBodies(); }
    std::span<const engine::Ref<engine::RopeBodyProxy>> RopeBodyProxies() const { return ragdoll.RopeBodyProxies(); }
    std::span<const engine::Ref<engine::CharacterJoint>> CharacterJoints() const { return ragdoll.CharacterJoints(); }
    /// Whether the node is one of this enemy's bodies or lies under one.
    bool Owns(const engine::Node* node) const;
    RobotRig* Rig() const { return rig.Get(); }
    engine::Animator* GetAnimator() const { return animator.Get(); }
    engine::Node* Target() const { return target.Get(); }
    int HitCount() const { return hitCount; }
    int HealthPoints() const { return healthPoints; }
    bool IsUp() const { return ragdoll.IsUp(); }
    bool IsMove() const { return isMove; }
    bool IsShoking() const { return effects.IsShoking(); }
    bool IsIceActivated() const { return effects.IsIceActivated(); }
    float CurrentMoveSpeed() const { return currentMoveSpeed; }
    const engine::TexturePtr& CurrentDeadTexture() const { return skin.DeadTexture(); }
    bool IsGettingUp() const { return ragdoll.IsGettingUp(); }
    bool IsCheckingDeath() const { return death.IsChecking(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The parts of one enemy, each in its own file; they read and drive the life state kept here.
    friend class EnemySkin;
    friend class EnemyRagdoll;
    friend class EnemyEffects;
    friend class EnemyDeath;

    engine::Routine MovementCheck();
    engine::Routine RemoveRopes();

    void StopRecorded(engine::RoutineHandle& handle);
    void BuildArmor();

    Settings settings;
    bool isBoss = false;
    bool isStaticEnemy = false;

    engine::Ref<RobotRig> rig;
    engine::Ref<engine::Animator> animator;
    int hitCount = 0;
    engine::Ref<engine::Node> target;
    float currentMoveSpeed = MoveSpeed;
    float defaultAnimationMoveSpeed = 1.0f;
    int healthPoints = MaxHealthPoints;
    bool isMove = false;
    /// What the path check's rays met, kept from check to check.
    static constexpr std::size_t PathHitRoom = 32;
    mutable std::vector<engine::RayHit> pathHits;
    bool isActive = false;
    bool isHit = false;
    std::vector<std::string> armorBones;

    EnemySkin skin{*this};
    EnemyRagdoll ragdoll{*this};
    EnemyEffects effects{*this};
    EnemyDeath death{*this};
};

} // namespace game
