/*
 * Holds a robot's life state and walking, and hands knock-downs, effects and death to the parts it
 * owns. ActivateEnemy starts a repeating check that sends the robot towards the player or halts it
 * when another robot is in the way. Damage enters through Activate or Hit and ends in
 * ActivatePhysic or Die. Awake has to find the rig first, since the ragdoll and the armor are
 * built from it.
 */
#include "game/controllers/enemy_controller.h"

#include <array>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/audio_manager.h"
#include "game/controllers/attack.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_templates.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/tags.h"
#include "game/data/game_data_manager.h"
#include "game/rigs/robot_bones.h"
#include "game/rigs/robot_rig.h"
#include "game/ui/preview_special_skin_reward.h"

namespace game
{

namespace
{

using engine::AnimatorKey;
using engine::Vec3;

constexpr AnimatorKey IdleKey{"Idle"};
constexpr std::array<AnimatorKey, 3> Walks{AnimatorKey{"Walk 1"}, AnimatorKey{"Walk 2"}, AnimatorKey{"Walk 3"}};
constexpr std::array<AnimatorKey, 2> Attacks{AnimatorKey{"Attack 1"}, AnimatorKey{"Attack 2"}};
constexpr AnimatorKey IdleAndWalkOffsetKey{"Idle And Walk Offset"};
constexpr AnimatorKey AttackOffsetKey{"Attack Offset"};
constexpr AnimatorKey SpeedKey{"Speed"};

constexpr float CheckInterval = 0.5f;
constexpr float TurnTime = 0.5f;
constexpr float PathCheckLength = 1.5f;
// Multiplied by the rig's vertical scale before use: a rig scaled by 2 is probed at 2.6 units.
constexpr float ChestHeight = 1.3f;
constexpr float ReviveSpeed = 5.0f;
constexpr float ReviveMainSpeed = 20.0f;

constexpr Vec3 WorldUp(0.0f, 1.0f, 0.0f);

} // namespace

// ---- Creation and the per-frame pose ----

void EnemyController::Awake()
{
    // Subscribed before the rig is looked for, so OnDestroy can remove the same three handlers
    // even from an enemy that has no rig.
    vantrel::GameStateManager::OnGameStateChange.Add<&EnemyController::GameStateChange>(this);
    GameManager::ReviveAction.Add<&EnemyController::Revive>(this);
    PreviewSpecialSkinReward::ActivateSpecialEnemySkinAction.Add<&EnemyController::ActivateSpecialEnemySkin>(this);

    engine::Node* root = GetNode();
    rig = root->GetComponentInChildren<RobotRig>(true);
    RobotRig* robot = rig.Get();
    if (!robot)
    {
        engine::Log::Error("Enemy \"" + root->Name() + "\" has no robot rig");
        return;
    }
    animator = robot->GetAnimator();
    currentMoveSpeed = MoveSpeed;
    if (engine::Animator* a = animator.Get())
    {
        defaultAnimationMoveSpeed = a->GetFloat(SpeedKey);
    }
    ragdoll.Build(*robot, isBoss ? 2.0f : 1.0f);
    if (engine::Animator* a = animator.Get())
    {
        // The integer range excludes its upper bound, so the offset is one of 0.0, 0.1 up to 0.9,
        // and robots started together need not move in step.
        a->SetFloat(IdleAndWalkOffsetKey, float(engine::Random::Range(0, 10)) * 0.1f);
        a->SetFloat(AttackOffsetKey, engine::Random::Range(0.0f, 0.2f));
        // Attack sits on the animator's node, which need not be the enemy's root, and is added
        // only when missing.
        if (!a->GetNode()->GetComponent<Attack>())
        {
            a->GetNode()->AddComponent<Attack>();
        }
    }
    BuildArmor();
}

void EnemyController::BuildArmor()
{
    RobotRig* robot = rig.Get();
    const auto bones = robot->PhysicsBones();
    for (const std::string& boneName : armorBones)
    {
        std::size_t index = 0;
        // The position in the bone list is also used as the RobotBone value below, so the list
        // must keep that order. Entry 0 answers to "Pelvis" whatever its node is called; a name
        // that matches nothing runs the index to the end, and that plate is skipped with an error.
        while (index < bones.size() && bones[index]->Name() != boneName && !(index == 0 && boneName == "Pelvis"))
        {
            ++index;
        }
        if (index == bones.size())
        {
            engine::Log::Error("Enemy \"" + GetNode()->Name() + "\": no bone \"" + boneName + "\" for its armor");
            continue;
        }
        BuildArmorOn(*bones[index], RobotBones::Shape(RobotBone(index)));
    }
}

void EnemyController::Start()
{
    skin.Start();
}

void EnemyController::ActivateSpecialEnemySkin()
{
    skin.ShowSpecialSkin();
}

void EnemyController::Update()
{
    // A hit stays visible to others only until this robot's next Update.
    isHit = false;
}

void EnemyController::LateUpdate()
{
    // After the animator has posed the animated skeleton in Update.
    ragdoll.FollowAnimation();
}

void EnemyController::OnDisable()
{
    death.StopCheck();
    ragdoll.SetBodiesKinematic();
}

void EnemyController::OnDestroy()
{
    vantrel::GameStateManager::OnGameStateChange.Remove<&EnemyController::GameStateChange>(this);
    GameManager::ReviveAction.Remove<&EnemyController::Revive>(this);
    PreviewSpecialSkinReward::ActivateSpecialEnemySkinAction.Remove<&EnemyController::ActivateSpecialEnemySkin>(this);
}

bool EnemyController::Owns(const engine::Node* node) const
{
    const auto* body = node ? node->GetComponentInParent<BodyController>() : nullptr;
    // Comparing the controller, rather than just finding one, is what tells this robot's parts
    // from another robot's. A null node belongs to nobody.
    return body && body->GetEnemyController() == this;
}

// ---- Walking ----

void EnemyController::ActivateEnemy(engine::Node* player)
{
    // A second call would start a second movement check beside the first.
    if (isActive)
    {
        return;
    }
    isActive = true;
    target = player;
    StartRoutine(MovementCheck(), "MovementCheck");
}

// The loop has no exit of its own. A robot that is down or shocked just skips passes, and its path
// is looked at again at the first check after it recovers.
engine::Routine EnemyController::MovementCheck()
{
    for (;;)
    {
        // A shock holds the robot where it is until it has passed.
        if (!PhysicIsActive() && IsUp() && !IsShoking())
        {
            if (CheckRayCastes())
            {
                ActivateTarget();
            }
            else
            {
                DeactivateTarget();
            }
        }
        co_await engine::Wait(CheckInterval);
    }
}

bool EnemyController::CheckRayCastes() const
{
    engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull();
    if (!world)
    {
        // With no physics world there is nothing to be blocked by, so the path counts as clear.
        return true;
    }
    pathHits.reserve(PathHitRoom); // once, at the first check: the checks of a walk allocate nothing
    const engine::Node* root = GetNode();
    // At the feet, as the robots were first made to walk; and at the chest, since a ray at the feet of a robot
    // walking the same way passes between its legs.
    const float scale = rig ? rig->GetNode()->LossyScale().y : 1.0f;
    for (const float height : {0.2f, ChestHeight * scale})
    {
        // The ray starts 0.5 units ahead of the root and is 1.5 long, so it reaches 2 units from
        // the root.
        const Vec3 origin = root->Position() + root->Forward() * 0.5f + WorldUp * height;
        world->RayCastAll(origin, root->Forward(), PathCheckLength, pathHits, engine::AllLayers);
        for (const engine::RayHit& hit : pathHits)
        {
            // The robot's own parts can carry the enemy tag too, so they are ruled out before a
            // hit counts as a blocked path.
            if (hit.node && hit.node->CompareTag(Tags::Enemy) && !Owns(hit.node))
            {
                return false;
            }
        }
    }
    return true;
}

void EnemyController::ActivateTarget()
{
    // isMove stays true after arrival, so later clear checks neither restart the walk nor repeat
    // the attack trigger; DeactivateTarget clears it when the path is blocked.
    if (isStaticEnemy || isMove)
    {
        return;
    }
    engine::Node* player = target.Get();
    if (!player)
    {
        return;
    }
    death.StopCheck();
    isMove = true;
    if (engine::Animator* a = animator.Get())
    {
        // A boss keeps to the first walk, while other robots draw one of the three at random.
        a->SetTrigger(isBoss ? Walks[0] : Walks[std::size_t(engine::Random::Range(0, int(Walks.size())))]);
    }
    engine::Node* root = GetNode();
    // The goal lies in front of the player, along the way the player faces, not on the player's
    // own spot.
    const Vec3 destination = player->Position() + player->Forward();
    const float distance = glm::distance(root->Position(), destination);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Turn about the vertical only: the robot stays upright whatever the heights.
    tweens.LookAt(root, Vec3(destination.x, root->Position().y, destination.z), TurnTime);
    // Duration is distance over speed: 3 units at 0.5 units a second take 6 seconds. The player is
    // looked up again on arrival, since it may have moved or gone during the walk.
    tweens.Move(root, destination, distance / currentMoveSpeed,
                {.onComplete = [this]
                 {
                     engine::Node* node = GetNode();
                     if (const engine::Node* p = target.Get())
                     {
                         const Vec3 at = p->Position();
                         engine::TweenManager::Current().LookAt(node, Vec3(at.x, node->Position().y, at.z), TurnTime);
                     }
                     if (engine::Animator* a = animator.Get())
                     {
                         a->SetTrigger(isBoss ? Attacks[0]
                                              : Attacks[std::size_t(engine::Random::Range(0, int(Attacks.size())))]);
                     }
                 }});
}

void EnemyController::DeactivateTarget()
{
    if (!isMove)
    {
        return;
    }
    // Cleared so that the next clear check can start a new walk, timed by the distance that is
    // left.
    isMove = false;
    engine::TweenManager::Current().KillTweensOf(GetNode());
    if (engine::Animator* a = animator.Get())
    {
        a->SetTrigger(IdleKey);
    }
}

// ---- Damage and death ----

void EnemyController::Activate(int damage)
{
    // Outside the Game state damage is dropped altogether, without being counted for later.
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::Game)
    {
        return;
    }
    if (IsDead())
    {
        // A dead ordinary robot can still be thrown about as a ragdoll, while a dead boss no
        // longer reacts.
        if (!isBoss)
        {
            ActivatePhysic();
        }
        return;
    }
    hitCount += damage;
    if (isBoss)
    {
        // Smaller hits on a boss add up without knocking it down. Anything above the limit is
        // lost: 3 points followed by 4 make 7, which costs one health point and starts again from
        // 0.
        if (hitCount >= MaxHitCountForBoss)
        {
            ragdoll.StopGetUp();
            hitCount = 0;
            Hit();
        }
        return;
    }
    // Three hits of 1 each knock the robot down and the fourth kills it; a single hit of 4 kills
    // at once.
    if (hitCount < MaxHitCount)
    {
        ActivatePhysic();
    }
    else
    {
        Die();
    }
}

void EnemyController::Hit()
{
    if (IsDead())
    {
        return;
    }
    // Set before Die, so whatever runs during the death already sees the hit.
    isHit = true;
    if (!isBoss)
    {
        Die();
        return;
    }
    vantrel::AudioManager::PlaySfx(GameDataManager::BossDamage, 1.0f);
    // Hit can also be called directly, so damage gathered so far is dropped here as well.
    hitCount = 0;
    ActivatePhysic();
    healthPoints = std::max(0, healthPoints - 1);
    // Both sides are converted to float, since integer division would give 0 for anything short of
    // full health: 4 of 5 points raises 0.8. The last point raises 0 before Die runs.
    GameManager::UpdateHpPanelAction.Raise(float(healthPoints) / float(MaxHealthPoints));
    if (healthPoints == 0)
    {
        Die();
    }
}

void EnemyController::ActivatePhysic()
{
    ragdoll.KnockDown();
}

void EnemyController::Die()
{
    death.Die();
}

void EnemyController::DestroyEnemy()
{
    death.DestroyEnemy();
}

void EnemyController::Revive()
{
    // A robot not yet active, dead or already down is left as it is.
    if (!isActive || IsDead() || PhysicIsActive())
    {
        return;
    }
    ragdoll.StopGetUp();
    death.StopCheck();
    // The ragdoll is released before speeds are given, because until then the bodies copy the
    // animated pose.
    ActivatePhysic();
    const Vec3 back = -GetNode()->Forward();
    for (const engine::Ref<engine::RigidBody>& ref : RigidBodies())
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetVelocity(back * ReviveSpeed);
        }
    }
    if (engine::RigidBody* main = MainRigidBody())
    {
        // Set after the loop, which would otherwise bring the main body back from 20 to 5 units a
        // second if it is in the list.
        main->SetVelocity(back * ReviveMainSpeed);
    }
}

void EnemyController::GameStateChange(vantrel::GameState state)
{
    // Only a failed level matters here, and a robot already lying as a ragdoll has no walk to
    // stop.
    if (state != vantrel::GameState::LevelFailed || !isActive || PhysicIsActive())
    {
        return;
    }
    if (engine::Animator* a = animator.Get())
    {
        a->SetTrigger(IdleKey);
    }
    // isMove is left as it was, so a robot stopped here in mid-walk is not sent off again by the
    // next clear check.
    engine::TweenManager::Current().KillTweensOf(GetNode());
    death.StopCheck();
}

// ---- Effects ----

void EnemyController::ActivateShock()
{
    effects.ActivateShock();
}

void EnemyController::ActivateElectric()
{
    effects.ActivateElectric();
}

void EnemyController::ConnectWithElectricity()
{
    effects.ConnectWithElectricity();
}

void EnemyController::ActivateElectricity()
{
    effects.ActivateElectricity();
}

void EnemyController::ActivateElectricityEffect()
{
    effects.ActivateElectricityEffect();
}

void EnemyController::DeactivateElectricity()
{
    effects.DeactivateElectricity();
}

void EnemyController::ActivateFire()
{
    effects.ActivateFire();
}

void EnemyController::ActivateIce()
{
    effects.ActivateIce();
}

void EnemyController::ConnectWithTrampoline(Vec3 direction)
{
    effects.ConnectWithTrampoline(direction);
}

void EnemyController::ActivateTrampolineEffect(Vec3 direction)
{
    effects.ActivateTrampolineEffect(direction);
}

void EnemyController::DeactivateTimerForDieFromFireOrElectric()
{
    effects.DeactivateTimerForDieFromFireOrElectric();
}

engine::Routine EnemyController::RemoveRopes()
{
    // The frame's delay lets the call that started this routine finish before the ropes let go.
    co_await engine::NextFrame();
    RemoveRopesAction.Raise();
}

// ---- Helpers ----

void EnemyController::StopRecorded(engine::RoutineHandle& handle)
{
    // A null handle means there is nothing to stop, so callers need not test for it themselves.
    if (!handle.IsNull())
    {
        StopRoutine(handle);
    }
}

} // namespace game
