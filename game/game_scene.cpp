#include "game/game_scene.h"

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_loader.h"
#include "game/controllers/player_look_controller.h"
#include "game/controllers/player_move_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/ropes_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/special_analytics_manager.h"
#include "game/game_templates.h"
#include "game/rigs/hands_rig.h"
#include "game/ui/game_screens.h"
#include "game/ui/skin_previews_layout.h"

namespace game
{

namespace
{

/// Height of the player's eyes above its feet, and how far the view looks down (little: a boss a few units away
/// keeps its head below the HUD's health panel).
constexpr float EyeHeight = 1.7f;
constexpr float ViewPitchDegrees = 10.0f;

void PreloadLocation(const std::string& resourcePath)
{
    if (auto layout = LocationLoader::Load(LocationLoader::Resolve(resourcePath)); !layout)
    {
        engine::Log::Error(layout.Error());
    }
}

/// Every level attempt starts in a new game scene (next level, retry, a declined revive).
void ReloadGameScene()
{
    if (engine::Scene* scene = engine::Scene::CurrentOrNull())
    {
        scene->Load(GameSceneIndex);
    }
}

void BuildGameScene(engine::Scene& scene)
{
    engine::RenderSettings::Reset();
    engine::Node* root = scene.CreateNode("Game Scene");

    engine::Node* player = engine::Node::Create("Player", root);
    auto* shoot = player->AddComponent<PlayerShootController>();
    engine::Node* ropes = engine::Node::Create("Ropes", root);
    auto* ropesManager = ropes->AddComponent<RopesManager>();

    engine::Node* look = engine::Node::Create("Player Look", root);
    auto* lookController = look->AddComponent<PlayerLookController>(engine::Ref<engine::Node>(player));
    engine::Node* cameraNode = engine::Node::Create("Main Camera", look);
    cameraNode->SetTag("MainCamera");
    cameraNode->SetLocalPosition(engine::Vec3(0.0f, EyeHeight, 0.0f));
    cameraNode->SetLocalEulerAngles(engine::Vec3(ViewPitchDegrees, 0.0f, 0.0f));
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    camera->SetFieldOfView(CameraFieldOfViewDegrees);
    camera->SetClipPlanes(0.05f, 200.0f);
    engine::Node* hands = InstantiatePlayerHands(cameraNode);
    BuildSkinPreviews(cameraNode);

    PlayerShootController::Links shootLinks;
    shootLinks.ropesManager = ropesManager;
    // Ropes leave from the fist; from the eye while the hands are missing.
    const HandsRig* rig = hands ? hands->GetComponentInChildren<HandsRig>(true) : nullptr;
    shootLinks.spawnTarget = rig && rig->LaunchPoint() ? rig->LaunchPoint() : cameraNode;
    shootLinks.rootForRopes = ropes;
    shootLinks.animator = HandsAnimator(hands);
    shoot->SetLinks(std::move(shootLinks));

    PlayerMoveController::Links links;
    links.playerShootController = shoot;
    links.playerLookController = lookController;
    links.ropesParent = ropes;
    links.animator = HandsAnimator(hands);
    auto* move = player->AddComponent<PlayerMoveController>(std::move(links));

    engine::Node* level = engine::Node::Create("Level", root);
    level->AddComponent<GameManager>(engine::Ref<PlayerMoveController>(move),
                                     engine::Ref<PlayerShootController>(shoot));

    engine::Node::Create("VFX Manager", root)->AddComponent<VfxManager>();

    engine::Node* screens = engine::Node::Create("Screens", root);
    screens->AddComponent<engine::Canvas>();
    engine::Node::Create("Event System", root)->AddComponent<engine::EventSystem>();
    // The game's screens and, last, their switcher (which sets the state to Menu).
    BuildScreens(*screens);
}

} // namespace

void RegisterGameScene()
{
    RegisterGameTemplates();
    // Reading a location when the level is chosen reports a broken file then, not when it is played.
    const auto preload = decltype(GameDataManager::LoadLocationHook)::Handler::Bind<&PreloadLocation>();
    GameDataManager::LoadLocationHook.Remove(preload);
    GameDataManager::LoadLocationHook.Add(preload);
    const auto reload = decltype(GameDataManager::ReloadSceneHook)::Handler::Bind<&ReloadGameScene>();
    GameDataManager::ReloadSceneHook.Remove(reload);
    GameDataManager::ReloadSceneHook.Add(reload);
    SpecialAnalyticsManager::LevelRunFiguresHook = [] {
        return LevelRunFigures{GameManager::EnemiesCount(), GameManager::EnemiesDead(),
                               GameManager::IsBossFightLevel()};
    };
    engine::Scene::RegisterBuilder(GameSceneIndex, BuildGameScene);
}

} // namespace game
