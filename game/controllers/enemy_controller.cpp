#include "game/controllers/enemy_controller.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/character_joint.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "engine/rope/rope_body_proxy.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/attack.h"
#include "game/controllers/body_controller.h"
#include "game/controllers/enemy_templates.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/material_factory.h"
#include "game/rigs/robot_bones.h"
#include "game/rigs/robot_rig.h"
#include "game/ui/hud_screen.h"

namespace game
{

namespace
{

using engine::AnimatorKey;
using engine::Vec3;
using engine::Vec4;

constexpr AnimatorKey IdleKey{"Idle"};
constexpr std::array<AnimatorKey, 3> Walks{AnimatorKey{"Walk 1"}, AnimatorKey{"Walk 2"}, AnimatorKey{"Walk 3"}};
constexpr std::array<AnimatorKey, 2> Attacks{AnimatorKey{"Attack 1"}, AnimatorKey{"Attack 2"}};
constexpr AnimatorKey IdleAndWalkOffsetKey{"Idle And Walk Offset"};
constexpr AnimatorKey AttackOffsetKey{"Attack Offset"};
constexpr AnimatorKey GetUpFrontKey{"Get Up Front"};
constexpr AnimatorKey GetUpBackKey{"Get Up Back"};
constexpr AnimatorKey SpeedKey{"Speed"};

constexpr const char* DeathCheckName = "CheckPossibilityForDie";
constexpr float CheckInterval = 0.5f;
constexpr float TurnTime = 0.5f;
constexpr float PathCheckLength = 1.5f;
constexpr float ChestHeight = 1.3f;
constexpr float LyingSpeed = 0.3f;
constexpr float GroundRayLength = 2.0f;
constexpr float SlowMoveSpeed = 0.25f;
constexpr int ShockDamage = 2;
constexpr float ShockTime = 1.5f;
constexpr float FireOrElectricDeathTime = 2.0f;
constexpr float ReleaseAndDieTime = 0.5f;
constexpr float FrozenMass = 10.0f;
constexpr float ShardMass = 5.0f;
constexpr float ReviveSpeed = 5.0f;
constexpr float ReviveMainSpeed = 20.0f;

const Vec4 White(1.0f);
const Vec4 ElectricFlicker(0.0f, 0.02f, 0.18f, 1.0f);
const Vec4 BurntOrFrozenTint(0.8f, 0.8f, 0.8f, 1.0f);
const Vec3 WorldUp(0.0f, 1.0f, 0.0f);

float AngleBetween(Vec3 a, Vec3 b)
{
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f)
    {
        return 0.0f;
    }
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / (la * lb), -1.0f, 1.0f)));
}

bool BelongsTo(const engine::Node* node, const EnemyController* enemy)
{
    const auto* body = node ? node->GetComponentInParent<BodyController>() : nullptr;
    return body && body->GetEnemyController() == enemy;
}

} // namespace

// ---- Creation and the per-frame pose ----

void EnemyController::Awake()
{
    vantrel::GameStateManager::OnGameStateChange.Add<&EnemyController::GameStateChange>(this);
    GameManager::ReviveAction.Add<&EnemyController::Revive>(this);

    engine::Node* root = GetNode();
    groundPositionY = root->Parent() ? root->Parent()->Position().y : root->Position().y;
    rig = root->GetComponentInChildren<RobotRig>(true);
    RobotRig* robot = rig.Get();
    if (!robot)
    {
        engine::Log::Error("Enemy \"" + root->Name() + "\" has no robot rig");
        return;
    }
    animator = robot->GetAnimator();
    for (engine::RigidBody* body : robot->Bodies())
    {
        rigidBodies.emplace_back(body);
        engine::RopeBodyProxy* proxy = body->GetNode()->GetComponent<engine::RopeBodyProxy>();
        ropeBodyProxies.emplace_back(proxy ? proxy : body->GetNode()->AddComponent<engine::RopeBodyProxy>());
    }
    for (engine::CharacterJoint* joint : robot->Joints())
    {
        characterJoints.emplace_back(joint);
    }
    for (engine::Node* bone : robot->PhysicsBones())
    {
        mainBones.emplace_back(bone);
    }
    for (engine::Node* bone : robot->AnimatedBones())
    {
        targetBones.emplace_back(bone);
    }
    currentMoveSpeed = MoveSpeed;
    if (engine::Animator* a = animator.Get())
    {
        defaultAnimationMoveSpeed = a->GetFloat(SpeedKey);
    }
    if (rigidBodies.size() != ropeBodyProxies.size() || mainBones.size() != targetBones.size())
    {
        engine::Log::Error("Error?");
    }
    for (std::size_t i = 0; i < rigidBodies.size(); ++i)
    {
        engine::RigidBody* body = rigidBodies[i].Get();
        body->SetMass(isBoss ? 2.0f : 1.0f);
        body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        body->SetKinematic(true);
        body->GetNode()->AddComponent<BodyController>(this);
        ropeBodyProxies[i]->SetKinematicForParticles(true);
    }
    for (const engine::Ref<engine::CharacterJoint>& joint : characterJoints)
    {
        joint->SetSwingLimits(0.0f, 0.0f);
    }
    if (engine::Animator* a = animator.Get())
    {
        a->SetFloat(IdleAndWalkOffsetKey, float(engine::Random::Range(0, 10)) * 0.1f);
        a->SetFloat(AttackOffsetKey, engine::Random::Range(0.0f, 0.2f));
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
    const std::vector<engine::Node*> bones = robot->PhysicsBones();
    for (const std::string& boneName : armorBones)
    {
        std::size_t index = 0;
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
    RobotRig* robot = rig.Get();
    if (!robot)
    {
        return;
    }
    if (isBoss)
    {
        currentDeadTexture = settings.deadTexture ? settings.deadTexture : robot->DeadTexture();
        return;
    }
    SetMaterialColour(White);
    const int special = GameDataManager::CurrentSpecialEnemySkinIndex();
    if (special >= 0 && special < int(GameDataManager::SpecialEnemySkins().size()))
    {
        const SpecialEnemySkinData& skin = GameDataManager::SpecialEnemySkins()[std::size_t(special)];
        ShowTexture(MakeTexture(skin.SpecialSkinTexture));
        currentDeadTexture = MakeTexture(skin.SpecialSkinDeadTexture);
        return;
    }
    const LocationData& look = GameManager::LocationData();
    ShowTexture(MakeTexture(look.EnemyTexture));
    currentDeadTexture = MakeTexture(look.EnemyDeadTexture);
}

void EnemyController::ActivateSpecialEnemySkin()
{
    const int special = GameDataManager::CurrentSpecialEnemySkinIndex();
    if (special < 0 || special >= int(GameDataManager::SpecialEnemySkins().size()))
    {
        engine::Log::Error("Error?");
        return;
    }
    const SpecialEnemySkinData& skin = GameDataManager::SpecialEnemySkins()[std::size_t(special)];
    ShowTexture(MakeTexture(skin.SpecialSkinTexture));
    currentDeadTexture = MakeTexture(skin.SpecialSkinDeadTexture);
}

void EnemyController::Update()
{
    isHit = false;
}

void EnemyController::LateUpdate()
{
    // After the animator has posed the animated skeleton in Update.
    if (!physicIsActive && isUp)
    {
        if (RobotRig* robot = rig.Get())
        {
            robot->CopyAnimatedToPhysics();
        }
    }
}

void EnemyController::OnDisable()
{
    StopRecorded(checkPossibilityForDieRoutine);
    SetBodiesKinematic();
}

void EnemyController::OnDestroy()
{
    vantrel::GameStateManager::OnGameStateChange.Remove<&EnemyController::GameStateChange>(this);
    GameManager::ReviveAction.Remove<&EnemyController::Revive>(this);
}

engine::RigidBody* EnemyController::MainRigidBody() const
{
    return rigidBodies.empty() ? nullptr : rigidBodies.front().Get();
}

// ---- Walking ----

void EnemyController::ActivateEnemy(engine::Node* player)
{
    if (isActive)
    {
        return;
    }
    isActive = true;
    target = player;
    StartRoutine(MovementCheck(), "MovementCheck");
}

engine::Routine EnemyController::MovementCheck()
{
    for (;;)
    {
        // A shock holds the robot where it is until it has passed.
        if (!physicIsActive && isUp && !isShoking)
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
        return true;
    }
    pathHits.reserve(PathHitRoom); // once, at the first check: the checks of a walk allocate nothing
    const engine::Node* root = GetNode();
    // At the feet, as the robots were first made to walk; and at the chest, since a ray at the feet of a robot
    // walking the same way passes between its legs.
    const float scale = rig ? rig->GetNode()->LossyScale().y : 1.0f;
    for (const float height : {0.2f, ChestHeight * scale})
    {
        const Vec3 origin = root->Position() + root->Forward() * 0.5f + WorldUp * height;
        world->RayCastAll(origin, root->Forward(), PathCheckLength, pathHits, engine::AllLayers);
        for (const engine::RayHit& hit : pathHits)
        {
            if (hit.node && hit.node->CompareTag("Enemy") && !BelongsTo(hit.node, this))
            {
                return false;
            }
        }
    }
    return true;
}

void EnemyController::ActivateTarget()
{
    if (isStaticEnemy || isMove)
    {
        return;
    }
    engine::Node* player = target.Get();
    if (!player)
    {
        return;
    }
    StopRecorded(checkPossibilityForDieRoutine);
    isMove = true;
    if (engine::Animator* a = animator.Get())
    {
        a->SetTrigger(isBoss ? Walks[0] : Walks[std::size_t(engine::Random::Range(0, int(Walks.size())))]);
    }
    engine::Node* root = GetNode();
    const Vec3 destination = player->Position() + player->Forward();
    const float distance = glm::distance(root->Position(), destination);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Turn about the vertical only: the robot stays upright whatever the heights.
    tweens.LookAt(root, Vec3(destination.x, root->Position().y, destination.z), TurnTime);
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
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::Game)
    {
        return;
    }
    if (isDead)
    {
        if (!isBoss)
        {
            ActivatePhysic();
        }
        return;
    }
    hitCount += damage;
    if (isBoss)
    {
        if (hitCount >= MaxHitCountForBoss)
        {
            StopRecorded(getUpRoutine);
            hitCount = 0;
            Hit();
        }
        return;
    }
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
    if (isDead)
    {
        return;
    }
    isHit = true;
    if (!isBoss)
    {
        Die();
        return;
    }
    vantrel::AudioManager::PlaySfx(GameDataManager::BossDamage, 1.0f);
    hitCount = 0;
    ActivatePhysic();
    healthPoints = std::max(0, healthPoints - 1);
    HudScreen::UpdateHpPanelAction.Raise(float(healthPoints) / float(MaxHealthPoints));
    if (healthPoints == 0)
    {
        Die();
    }
}

void EnemyController::ActivatePhysic()
{
    StopRecorded(getUpRoutine);
    StopRecorded(checkPossibilityForDieRoutine);
    if (!isDead)
    {
        checkPossibilityForDieRoutine = StartRoutine(CheckPossibilityForDie(), DeathCheckName);
    }
    if (physicIsActive)
    {
        return;
    }
    DeactivateTarget();
    physicIsActive = true;
    isMove = false;
    isUp = false;
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetKinematic(false);
            body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousDynamic);
            body->SetVelocity(Vec3(0.0f));
            body->SetAngularVelocity(Vec3(0.0f));
        }
    }
}

engine::Routine EnemyController::CheckPossibilityForDie()
{
    const Vec3 startPosition = GetNode()->Position();
    float timer = 0.0f;
    float lyingTime = 0.0f;
    for (bool first = true;; first = false)
    {
        if (!first)
        {
            co_await engine::Wait(CheckInterval);
            timer += CheckInterval;
        }
        engine::RigidBody* main = MainRigidBody();
        if (isDead || !main)
        {
            co_return;
        }
        const Vec3 position = main->Position();
        lyingTime = glm::length(main->Velocity()) < LyingSpeed ? lyingTime + CheckInterval : 0.0f;
        if (isBoss && lyingTime > 1.0f)
        {
            std::optional<engine::RayHit> ground;
            if (engine::PhysicsWorld* world = engine::PhysicsWorld::CurrentOrNull())
            {
                for (const engine::RayHit& hit :
                     world->RayCastAll(position, -WorldUp, GroundRayLength, settings.groundLayerMask))
                {
                    if (!BelongsTo(hit.node, this))
                    {
                        ground = hit;
                        break;
                    }
                }
            }
            if (!ground)
            {
                Die();
                co_return;
            }
            if (!getUpRoutine.IsRunning())
            {
                getUpRoutine = StartRoutine(GetUp(*ground), "GetUp");
            }
        }
        const engine::Node* parent = GetNode()->Parent();
        const float floor = parent ? parent->Position().y : groundPositionY;
        bool outOfView = false;
        if (const engine::Camera* camera = engine::Camera::Main())
        {
            const Vec3 viewport = camera->WorldToViewportPoint(position);
            outOfView = !(viewport.x > 0.0f && viewport.x < 1.0f && viewport.y > 0.0f && viewport.y < 1.0f &&
                          viewport.z > 0.0f);
        }
        if (glm::distance(position, startPosition) > MaxDistance || position.y < floor - 0.1f || outOfView ||
            (GameDataManager::CurrentLevel() <= 2 && timer >= 3.0f))
        {
            Die();
            if (isDead)
            {
                co_return;
            }
        }
    }
}

void EnemyController::Die()
{
    if (isBoss)
    {
        HudScreen::UpdateHpPanelAction.Raise(0.0f);
    }
    if (vantrel::GameStateManager::CurrentState() != vantrel::GameState::Game || isDead)
    {
        return;
    }
    StopRecorded(checkPossibilityForDieRoutine);
    StopRecorded(removeRopesAndTimerForHitRoutine);

    GameManager::EnemyDieAction.Raise(isBoss);
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::RobotExplosionAudio, 1.0f);
    if (const engine::RigidBody* main = MainRigidBody())
    {
        VfxManager::Explosion(main->Position());
    }
    for (const engine::Ref<engine::ParticleEffect>* vfx :
         {&settings.iceVfx, &settings.fireVfx, &settings.electricityVfx})
    {
        if (engine::ParticleEffect* effect = vfx->Get())
        {
            effect->Stop();
        }
    }
    engine::TweenManager::Current().Kill(materialTween);
    SetMaterialColour(White);
    engine::TweenManager::Current().KillTweensOf(GetNode());

    isDead = true;
    EnemyDieAction.Raise(this);

    if (engine::Animator* a = animator.Get())
    {
        a->SetEnabled(false);
    }
    ActivatePhysic();
    for (const engine::Ref<engine::CharacterJoint>& joint : characterJoints)
    {
        if (engine::CharacterJoint* j = joint.Get())
        {
            GetNode()->GetScene().Destroy(j);
        }
    }
    characterJoints.clear();

    if (!bonesFromRigidBody.empty())
    {
        // The statue breaks into its pieces, each flying on with the statue's motion where it was.
        engine::RigidBody* statue = MainRigidBody();
        engine::Node* pieces = rig ? rig->GetNode() : GetNode();
        for (const engine::Ref<engine::Node>& ref : bonesFromRigidBody)
        {
            engine::Node* bone = ref.Get();
            if (!bone)
            {
                continue;
            }
            const Vec3 velocity = statue ? statue->PointVelocity(bone->Position()) : Vec3(0.0f);
            bone->SetParent(pieces, true);
            auto* body = bone->AddComponent<engine::RigidBody>(engine::RigidBodySettings{
                .mass = ShardMass, .collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic});
            body->SetVelocity(velocity);
            rigidBodies.emplace_back(body);
            ropeBodyProxies.emplace_back(bone->AddComponent<engine::RopeBodyProxy>(
                engine::RopeBodyProxySettings{.kinematicForParticles = true}));
        }
        StartRoutine(RemoveRopes(), "RemoveRopes");
    }

    SetMaterialColour(White);
    ShowTexture(currentDeadTexture);
    if (isIceActivated)
    {
        for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
        {
            if (const engine::RigidBody* body = ref.Get())
            {
                VfxManager::BodyIce(body->Position());
            }
        }
    }
    engine::TweenManager::Current().Call(engine::Random::Range(2.0f, 5.0f), [this] { DestroyEnemy(); },
                                         {.target = engine::Ref<engine::Object>(this)});
}

void EnemyController::DestroyEnemy()
{
    engine::Scene& scene = GetNode()->GetScene();
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            scene.Destroy(body->GetNode());
        }
    }
    GetNode()->SetActive(false);
}

void EnemyController::Revive()
{
    if (!isActive || isDead || physicIsActive)
    {
        return;
    }
    StopRecorded(getUpRoutine);
    StopRecorded(checkPossibilityForDieRoutine);
    ActivatePhysic();
    const Vec3 back = -GetNode()->Forward();
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetVelocity(back * ReviveSpeed);
        }
    }
    if (engine::RigidBody* main = MainRigidBody())
    {
        main->SetVelocity(back * ReviveMainSpeed);
    }
}

void EnemyController::GameStateChange(vantrel::GameState state)
{
    if (state != vantrel::GameState::LevelFailed || !isActive || physicIsActive)
    {
        return;
    }
    if (engine::Animator* a = animator.Get())
    {
        a->SetTrigger(IdleKey);
    }
    engine::TweenManager::Current().KillTweensOf(GetNode());
    StopRecorded(checkPossibilityForDieRoutine);
}

// ---- The get-up of a boss ----

engine::Routine EnemyController::GetUp(engine::RayHit hit)
{
    if (isDead)
    {
        co_return;
    }
    co_await engine::Wait(engine::Random::Range(0.0f, 0.5f));
    RobotRig* robot = rig.Get();
    engine::RigidBody* main = MainRigidBody();
    if (isDead || !robot || !main)
    {
        co_return;
    }
    DeactivateElectricity();
    if (hit.point.y > groundPositionY + 0.1f)
    {
        isStaticEnemy = true;
    }
    StopRecorded(checkPossibilityForDieRoutine);
    RemoveRopesAction.Raise();
    SetBodiesKinematic();
    physicIsActive = false;

    engine::Node* root = GetNode();
    engine::Node* mainNode = main->GetNode();
    const Vec3 offset = root->Position() - hit.point;
    root->SetPosition(root->Position() - offset);
    mainNode->SetPosition(mainNode->Position() + offset);

    Vec3 direction = mainNode->Up();
    direction.y = 0.0f;
    direction = glm::length(direction) > 1e-4f ? glm::normalize(direction) : root->Forward();
    engine::Animator* a = animator.Get();
    if (AngleBetween(mainNode->Forward(), WorldUp) > 90.0f)
    {
        if (a)
        {
            a->SetTrigger(GetUpFrontKey);
        }
    }
    else
    {
        if (a)
        {
            a->SetTrigger(GetUpBackKey);
        }
        direction = -direction;
    }
    const float left = AngleBetween(direction, -root->Right());
    const float right = AngleBetween(direction, root->Right());
    const float forward = AngleBetween(direction, root->Forward());
    const float yaw = left < right ? -forward : forward;
    root->SetRotation(glm::angleAxis(glm::radians(yaw), WorldUp) * root->Rotation());
    mainNode->SetPositionAndRotation(mainNode->Position(),
                                     glm::angleAxis(glm::radians(-yaw), WorldUp) * mainNode->Rotation());

    const std::vector<RobotBonePose> lying = robot->PhysicsPose();
    float time = 0.0f;
    while (time < 1.0f)
    {
        time += float(engine::Time::DeltaTime());
        robot->BlendAnimatedOverPhysics(lying, time);
        co_await engine::NextFrame();
    }
    isUp = true;
    ActivateTarget();
}

// ---- Effects ----

void EnemyController::ActivateShock()
{
    if (!isShoking)
    {
        StartRoutine(Shock(), "Shock");
    }
}

engine::Routine EnemyController::Shock()
{
    isShoking = true;
    ActivateElectricity();
    DeactivateTarget();
    hitCount += ShockDamage;
    if (hitCount > 3 && !isDead)
    {
        Die();
    }
    co_await engine::Wait(ShockTime);
    if (isDead)
    {
        co_return;
    }
    currentMoveSpeed = SlowMoveSpeed;
    isShoking = false;
    if (engine::Animator* a = animator.Get())
    {
        a->SetFloat(SpeedKey, defaultAnimationMoveSpeed * 0.5f);
    }
    if (!physicIsActive)
    {
        ActivateTarget();
    }
}

void EnemyController::ActivateElectricity()
{
    vantrel::AudioManager::PlaySfx(GameDataManager::ElectrocutingAudio, 1.0f);
    if (engine::ParticleEffect* sparks = settings.electricityVfx.Get(); sparks && !sparks->IsPlaying())
    {
        sparks->Simulate(engine::Random::Range(5.0f, 10.0f));
        sparks->Play();
    }
    engine::TweenManager::Current().Kill(materialTween);
    SetMaterialColour(White);
    TweenColour(White, ElectricFlicker, 0.05f, 10);
}

void EnemyController::SetHalfSpeed()
{
    currentMoveSpeed = SlowMoveSpeed;
    if (engine::Animator* a = animator.Get())
    {
        a->SetFloat(SpeedKey, defaultAnimationMoveSpeed * 0.5f);
    }
}

void EnemyController::ActivateElectric()
{
    ActivateElectricity();
    if (isBoss)
    {
        return;
    }
    if (!physicIsActive)
    {
        DeactivateTarget();
        SetHalfSpeed();
        ActivateTarget();
    }
    if (timerForDieFromFireOrElectricRoutine.IsNull())
    {
        timerForDieFromFireOrElectricRoutine = StartRoutine(TimerForDieFromFireOrElectric(), "TimerForDie");
    }
}

void EnemyController::ConnectWithElectricity()
{
    if (isBoss)
    {
        ActivatePhysic();
        ActivateElectricityEffect();
        ActivateElectricity();
        Hit();
        return;
    }
    if (isConnectedWithTrampolineOrElectricity)
    {
        return;
    }
    isConnectedWithTrampolineOrElectricity = true;
    ActivatePhysic();
    ActivateElectricityEffect();
    ActivateElectricity();
    removeRopesAndTimerForHitRoutine = StartRoutine(RemoveRopesAndTimerForDie(), "RemoveRopesAndTimerForDie");
}

void EnemyController::ActivateElectricityEffect()
{
    SetBodiesKinematic();
    physicIsActive = false;
}

void EnemyController::DeactivateElectricity()
{
    if (engine::ParticleEffect* sparks = settings.electricityVfx.Get())
    {
        sparks->Stop();
    }
}

void EnemyController::ActivateFire()
{
    if (engine::ParticleEffect* fire = settings.fireVfx.Get())
    {
        fire->Play();
    }
    if (isBoss)
    {
        return;
    }
    TweenColour(rig ? rig->GetMaterial().Color() : White, BurntOrFrozenTint, 0.5f, 1);
    if (timerForDieFromFireOrElectricRoutine.IsNull())
    {
        timerForDieFromFireOrElectricRoutine = StartRoutine(TimerForDieFromFireOrElectric(), "TimerForDie");
    }
}

engine::Routine EnemyController::TimerForDieFromFireOrElectric()
{
    co_await engine::Wait(FireOrElectricDeathTime);
    Die();
}

void EnemyController::DeactivateTimerForDieFromFireOrElectric()
{
    if (!timerForDieFromFireOrElectricRoutine.IsNull())
    {
        StopRoutine(timerForDieFromFireOrElectricRoutine);
    }
}

void EnemyController::ActivateIce()
{
    if (isDead)
    {
        return;
    }
    if (engine::ParticleEffect* ice = settings.iceVfx.Get())
    {
        ice->Play();
    }
    isIceActivated = true;
    TweenColour(rig ? rig->GetMaterial().Color() : White, BurntOrFrozenTint, 0.5f, 1);
    if (isBoss)
    {
        return;
    }
    ActivatePhysic();
    engine::Scene& scene = GetNode()->GetScene();
    for (const engine::Ref<engine::CharacterJoint>& joint : characterJoints)
    {
        if (engine::CharacterJoint* j = joint.Get())
        {
            scene.Destroy(j);
        }
    }
    characterJoints.clear();
    for (std::size_t i = 1; i < rigidBodies.size(); ++i)
    {
        if (engine::RigidBody* body = rigidBodies[i].Get())
        {
            bonesFromRigidBody.emplace_back(body->GetNode());
        }
        if (engine::RopeBodyProxy* proxy = i < ropeBodyProxies.size() ? ropeBodyProxies[i].Get() : nullptr)
        {
            scene.Destroy(proxy);
        }
        if (engine::RigidBody* body = rigidBodies[i].Get())
        {
            scene.Destroy(body);
        }
    }
    rigidBodies.resize(std::min<std::size_t>(rigidBodies.size(), 1));
    ropeBodyProxies.resize(std::min<std::size_t>(ropeBodyProxies.size(), 1));
    if (engine::RigidBody* main = MainRigidBody())
    {
        main->SetMass(FrozenMass);
    }
}

void EnemyController::ConnectWithTrampoline(Vec3 direction)
{
    if (isConnectedWithTrampolineOrElectricity)
    {
        return;
    }
    isConnectedWithTrampolineOrElectricity = true;
    ActivatePhysic();
    ActivateTrampolineEffect(direction);
    removeRopesAndTimerForHitRoutine = StartRoutine(RemoveRopesAndTimerForDie(), "RemoveRopesAndTimerForDie");
}

void EnemyController::ActivateTrampolineEffect(Vec3 direction)
{
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetVelocity(direction * engine::Random::Range(5.0f, 10.0f));
        }
    }
    if (engine::RigidBody* main = MainRigidBody())
    {
        main->SetVelocity(direction * engine::Random::Range(30.0f, 40.0f));
    }
}

engine::Routine EnemyController::RemoveRopes()
{
    co_await engine::NextFrame();
    RemoveRopesAction.Raise();
}

engine::Routine EnemyController::RemoveRopesAndTimerForDie()
{
    isConnectedWithTrampolineOrElectricity = true;
    StartRoutine(RemoveRopes(), "RemoveRopes");
    co_await engine::Wait(ReleaseAndDieTime);
    isConnectedWithTrampolineOrElectricity = false;
    Die();
}

// ---- Helpers ----

void EnemyController::StopRecorded(engine::RoutineHandle& handle)
{
    if (!handle.IsNull())
    {
        StopRoutine(handle);
    }
}

void EnemyController::SetBodiesKinematic()
{
    for (const engine::Ref<engine::RigidBody>& ref : rigidBodies)
    {
        if (engine::RigidBody* body = ref.Get())
        {
            body->SetKinematic(true);
            body->SetDetectionMode(engine::CollisionDetectionMode::ContinuousSpeculative);
        }
    }
}

void EnemyController::TweenColour(Vec4 from, Vec4 to, float duration, int loops)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    tweens.Kill(materialTween);
    RobotRig* robot = rig.Get();
    if (!robot)
    {
        return;
    }
    engine::MaterialPtr material = robot->MaterialInstance();
    material->SetColor(from);
    engine::TweenProperty<Vec4> colour;
    colour.target = engine::Ref<engine::Object>(this);
    colour.get = [material] { return material->Color(); };
    colour.set = [material](Vec4 value) { material->SetColor(value); };
    materialTween =
        tweens.To(std::move(colour), to, duration,
                  {.loops = loops, .loopType = loops > 1 ? engine::LoopType::Yoyo : engine::LoopType::Restart});
}

void EnemyController::SetMaterialColour(Vec4 colour)
{
    if (RobotRig* robot = rig.Get())
    {
        robot->GetMaterial().SetColor(colour);
    }
}

void EnemyController::ShowTexture(const engine::TexturePtr& texture)
{
    if (RobotRig* robot = rig.Get(); robot && texture)
    {
        robot->SetTexture(texture);
    }
}

} // namespace game
