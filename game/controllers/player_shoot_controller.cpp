/*
 * Turns a pointer press into a shot: Update aims it with AimAt, lets the tutorial hold it back,
 * and hands the direction to Fire. Fire either sends off the second end of the rope in currentRope
 * or makes a new rope and keeps it there, so currentRope is filled just between a rope's two
 * shots. The tutorial runs on shootCount and waitHit, which a qualifying press advances and Hit
 * answers with the tag of what was hooked. Losing permission to shoot, or entering the Game state,
 * tears down the rope still waiting for its second shot.
 */
#include "game/controllers/player_shoot_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "framework/core/game_state_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "game/controllers/hook_query.h"
#include "game/controllers/player_move_controller.h"
#include "game/controllers/rope_controller.h"
#include "game/controllers/ropes_manager.h"
#include "game/controllers/tags.h"
#include "game/controllers/tutorial_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/preview_special_skin_reward.h"

namespace game
{

namespace
{

constexpr engine::AnimatorKey ShootKey{"Shoot"};
/// Where the warm-up rope is made: below and behind everything a level places.
const engine::Vec3 WarmUpPosition(0.0f, -10.0f, -10.0f);

using SpecialRopeHandler = vantrel::ParameterizedAction<vantrel::SpecialRopeSetEvent>;

} // namespace

// Each registration here has its twin in OnDestroy, bound to the same method and object; change
// them in pairs, or a callback could outlive the component.
void PlayerShootController::Awake()
{
    vantrel::GameStateManager::OnGameStateChange.Add<&PlayerShootController::GameStateChange>(this);
    PreviewSpecialSkinReward::ActivateSpecialRopeSkinAction.Add<&PlayerShootController::CheckRope>(this);
    vantrel::PubSubManager::RegisterListener<vantrel::SpecialRopeSetEvent>(
        SpecialRopeHandler::Bind<&PlayerShootController::ActivateSpecialRope>(this));
}

void PlayerShootController::OnDestroy()
{
    vantrel::GameStateManager::OnGameStateChange.Remove<&PlayerShootController::GameStateChange>(this);
    PreviewSpecialSkinReward::ActivateSpecialRopeSkinAction.Remove<&PlayerShootController::CheckRope>(this);
    vantrel::PubSubManager::UnregisterListener<vantrel::SpecialRopeSetEvent>(
        SpecialRopeHandler::Bind<&PlayerShootController::ActivateSpecialRope>(this));
}

void PlayerShootController::Start()
{
    // The scene's camera and rope root exist once the scene is built, before the first frame runs.
    myCamera = engine::Camera::Main();
    CheckRope();
    WarmUp();
}

// Uses the ordinary template whatever skin is in force, and leaves currentRope empty, so the first
// tap still makes a rope of its own.
void PlayerShootController::WarmUp()
{
    // One rope shot out of sight before play, so that the first real shot costs no more than the others.
    engine::Node* rope = engine::Templates::Instantiate(links.ropeTemplate, links.rootForRopes.Get(), WarmUpPosition,
                                                        engine::IdentityRotation);
    if (RopeController* controller = rope ? rope->GetComponent<RopeController>() : nullptr)
    {
        controller->Shoot(engine::Vec3(0.0f, -1.0f, 0.0f));
        controller->Shoot(engine::Vec3(0.0f, -1.0f, 0.0f));
    }
}

void PlayerShootController::Initialize(TutorialManager* value)
{
    tutorialManager = value;
}

TutorialManager* PlayerShootController::GetTutorialManager() const
{
    return tutorialManager.Get();
}

// An index outside the skin list means the ordinary rope: with 3 skins, 0 to 2 pick a special one,
// while -1 or 3 falls back. The choice counts from the next rope made; one already out stays as it
// is.
void PlayerShootController::CheckRope()
{
    const std::int32_t special = GameDataManager::CurrentSpecialRopeSkinIndex();
    const auto& skins = GameDataManager::SpecialRopeSkins();
    if (special >= 0 && special < std::int32_t(skins.size()))
    {
        currentRopeTemplate = skins[std::size_t(special)].RopeTemplate;
        return;
    }
    currentRopeTemplate = links.ropeTemplate;
}

void PlayerShootController::ActivateSpecialRope(const vantrel::SpecialRopeSetEvent& data)
{
    const auto& skins = GameDataManager::SpecialRopeSkins();
    // Rope counts from 1 while the list counts from 0: with 3 skins, 3 picks skins[2], and 0 or 4
    // leaves the template as it was.
    if (data.Rope > 0 && data.Rope <= std::int32_t(skins.size()))
    {
        currentRopeTemplate = skins[std::size_t(data.Rope - 1)].RopeTemplate;
    }
}

void PlayerShootController::GameStateChange(vantrel::GameState gameState)
{
    if (gameState == vantrel::GameState::Game)
    {
        // After a revive no half-fired rope survives.
        DestroyCurrentRope();
    }
}

void PlayerShootController::Update()
{
    if (canShoot && engine::Input::GetPointerDown() &&
        vantrel::GameStateManager::CurrentState() == vantrel::GameState::Game)
    {
        const Aim aim = AimAt(AimCamera(), engine::Input::PointerPosition());
        if (aim.qualifies)
        {
            // Counted before the shot, so that a report coming back through Hit meets the new
            // step. This also happens outside tutorial levels, where it holds no shot back.
            TakeTutorialStep();
        }
        if (!GameDataManager::IsTutorialLevel() || aim.qualifies)
        {
            Fire(aim.direction);
        }
    }
    if (!canShoot)
    {
        // A rope with only its first end out goes as soon as shooting stops (the player moves on).
        DestroyCurrentRope();
    }
}

engine::Camera* PlayerShootController::AimCamera()
{
    engine::Camera* camera = myCamera.Get();
    if (!camera)
    {
        myCamera = camera = engine::Camera::Main();
    }
    return camera;
}

PlayerShootController::Aim PlayerShootController::AimAt(const engine::Camera* camera, engine::Vec2 screenPoint) const
{
    Aim aim;
    // With no camera or physics world the default aim stands: straight along +Z and not
    // qualifying, so it fires outside tutorial levels and is ignored in them.
    if (!camera || !engine::PhysicsWorld::CurrentOrNull())
    {
        return aim;
    }
    const engine::Vec3 from = LaunchPosition();
    const engine::Ray ray = camera->ScreenPointToRay(screenPoint);
    const HookQuery query(CurrentPlatform(), false);
    if (const std::optional<engine::RayHit> hit = query.Cast(ray.origin, ray.direction, AimDistance))
    {
        // The ray starts at the camera but the rope at the hand, so the direction is taken anew
        // from the hand: hand (3, 0, 6) and hit (0, 0, 10) differ by (-3, 0, 4), which gives
        // (-0.6, 0, 0.8).
        aim.direction = glm::normalize(hit->point - from);
        // An enemy comes first, then something deadly. With shootCount at 2 no tap qualifies until
        // Hit sets it back to 0.
        const bool wanted = (shootCount == 0 && hit->node->CompareTag(Tags::Enemy)) ||
                            (shootCount == 1 && hit->node->CompareTag(Tags::Deadly));
        aim.qualifies = !waitHit && wanted;
        return aim;
    }
    const engine::Vec3 deep = camera->ScreenToWorldPoint(engine::Vec3(screenPoint, MissDepth));
    aim.direction = glm::normalize(deep - from);
    return aim;
}

void PlayerShootController::TakeTutorialStep()
{
    waitHit = true;
    ++shootCount;
}

void PlayerShootController::Fire(engine::Vec3 direction)
{
    if (engine::Animator* animator = links.animator.Get())
    {
        animator->SetTrigger(ShootKey);
    }
    // The rope is let go once its second end is out, so the next tap starts a new one and
    // DestroyCurrentRope can't reach a finished rope.
    if (RopeController* rope = currentRope.Get(); rope && rope->ShotCount() < 2)
    {
        rope->Shoot(direction);
        currentRope.Reset();
        return;
    }
    const engine::Node* spawn = links.spawnTarget.Get();
    engine::Node* made = engine::Templates::Instantiate(currentRopeTemplate, links.rootForRopes.Get(), LaunchPosition(),
                                                        spawn ? spawn->Rotation() : engine::IdentityRotation);
    RopeController* rope = made ? made->GetComponent<RopeController>() : nullptr;
    if (!rope)
    {
        return; // the error naming the template is in the log
    }
    rope->Initialize(this);
    rope->Shoot(direction);
    // Without the spawn target the tail isn't held in the hand, and without the manager the
    // finished rope isn't counted.
    rope->SetSpawnTarget(links.spawnTarget.Get());
    rope->SetRopesManager(links.ropesManager.Get());
    currentRope = rope;
}

void PlayerShootController::Hit(std::string_view tag)
{
    waitHit = false;
    if (tag.empty())
    {
        shootCount = 0;
        ResetTutorial();
        return;
    }
    std::string_view expected;
    int step = 0;
    if (shootCount == 1)
    {
        expected = Tags::Enemy;
        step = 1;
    }
    else if (shootCount == 2)
    {
        expected = Tags::Deadly;
        step = 2;
    }
    else
    {
        return;
    }
    // A match leaves shootCount alone: after step 1 it is still 1, which makes AimAt look for the
    // deadly target next.
    if (tag == expected)
    {
        if (TutorialManager* tutorial = tutorialManager.Get())
        {
            tutorial->Hit(step);
        }
        return;
    }
    // The wrong thing was hooked, so the tutorial goes back to the enemy step and a rope still
    // waiting for its second shot is dropped.
    shootCount = 0;
    DestroyCurrentRope();
    ResetTutorial();
}

void PlayerShootController::ResetTutorial()
{
    if (TutorialManager* tutorial = tutorialManager.Get())
    {
        tutorial->ResetPanels();
    }
}

void PlayerShootController::DestroyCurrentRope()
{
    if (RopeController* rope = currentRope.Get())
    {
        rope->DestroyRope();
    }
    currentRope.Reset();
}

// Falls back from the hand to the camera, then to this node, so a shot has a starting point even
// when the links are empty.
engine::Vec3 PlayerShootController::LaunchPosition() const
{
    if (const engine::Node* spawn = links.spawnTarget.Get())
    {
        return spawn->Position();
    }
    const engine::Camera* camera = myCamera.Get();
    return camera ? camera->GetNode()->Position() : GetNode()->Position();
}

RopeController* PlayerShootController::CurrentRope() const
{
    return currentRope.Get();
}

engine::Node* PlayerShootController::SpawnTarget() const
{
    return links.spawnTarget.Get();
}

engine::Node* PlayerShootController::CurrentPlatform() const
{
    const PlayerMoveController* move = GetComponent<PlayerMoveController>();
    return move ? move->CurrentPlatform() : nullptr;
}

engine::Node* PlayerShootController::RootForRopes() const
{
    return links.rootForRopes.Get();
}

} // namespace game
