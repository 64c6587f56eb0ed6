/*
 * Runs one level attempt. Awake binds this controller to the class-wide notifications, then Start
 * places the location, publishes its data in the static fields, works out the enemy totals and
 * starts the play-time tick. After that deaths arrive through EnemyDieAction and are counted in
 * EnemyDie, which then tells the progress bar. The progress snapshot runs as a routine of its own
 * and ends itself once isFinish is set. The static state outlives the controller, so both Awake
 * and Start have to reset their share of it.
 */
#include "game/controllers/game_manager.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/render/render_settings.h"
#include "framework/services/audio_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/location_loader.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_move_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/tutorial_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/material_factory.h"
#include "game/data/special_analytics_manager.h"

namespace game
{

namespace
{

/// The location's sky and fog on the scene.
void ApplyLook(const game::LocationData& look)
{
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    settings.fogColor = look.FogColor;
    settings.sky.texture = look.SkyBox.HasTexture ? MakeTexture(look.SkyBox.Texture) : nullptr;
    // Without a sky texture a gradient is used whose horizon and bottom are the fog colour, so
    // distant fogged things blend into the sky. With a texture the gradient colours are left as
    // they were.
    if (!look.SkyBox.HasTexture)
    {
        settings.sky.top = look.SkyBox.Color;
        settings.sky.horizon = look.FogColor;
        settings.sky.bottom = look.FogColor;
    }
}

} // namespace

GameManager::GameManager(engine::Ref<PlayerMoveController> playerMoveController,
                         engine::Ref<PlayerShootController> playerShootController)
    : playerMoveController(playerMoveController), playerShootController(playerShootController)
{
}

LocationManager* GameManager::CurrentLocation()
{
    return currentLocation.Get();
}

void GameManager::Awake()
{
    // The notification is class-wide, so receivers left from an earlier scene are dropped first;
    // otherwise one death could be counted twice.
    EnemyDieAction.Clear();
    EnemyDieAction.Add<&GameManager::EnemyDie>(this);
    GameDataManager::ActivateTimerForSaveGamePlayProgressAction.Clear();
    GameDataManager::ActivateTimerForSaveGamePlayProgressAction.Add<&GameManager::ActivateTimerForSaveGamePlayProgress>(
        this);
    isFinish = false;
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
}

void GameManager::OnDestroy()
{
    // Removes just this object's binding, not the whole list, so a controller that has already
    // bound itself in its place stays connected.
    EnemyDieAction.RemoveReceiver(this);
    GameDataManager::ActivateTimerForSaveGamePlayProgressAction.RemoveReceiver(this);
}

void GameManager::Start()
{
    engine::Node* placed = LocationLoader::Instantiate(GameDataManager::CurrentLocation(), GetNode());
    LocationManager* location = placed ? placed->GetComponent<LocationManager>() : nullptr;
    // Assigned before the null check, so a failed load also replaces the location of the previous
    // attempt.
    currentLocation = location;
    enemiesCount = enemiesDead = bossesDead = 0;
    isBossFightLevel = false;
    if (!location)
    {
        // Nothing to play: the error naming the location is in the log already.
        StartRoutine(PlayTime(), "PlayTime");
        return;
    }
    ApplyLook(location->LocationData());
    locationData = location->LocationData();
    locationType = locationData.LocationType;

    const auto& platforms = location->Platforms();
    // The first two platforms stay on and the rest are switched off: with five platforms, indices
    // 2, 3 and 4.
    for (std::size_t i = 2; i < platforms.size(); ++i)
    {
        platforms[i]->GetNode()->SetActive(false);
    }
    // A boss level has its boss on the platform before the last, index 3 of five. The size check
    // also keeps the unsigned subtraction from wrapping round.
    if (platforms.size() >= 2)
    {
        for (const EnemyController* enemy : platforms[platforms.size() - 2]->Enemies())
        {
            if (enemy->IsBoss())
            {
                isBossFightLevel = true;
                break;
            }
        }
    }
    if (PlayerMoveController* player = playerMoveController.Get())
    {
        player->Initialize(location);
    }
    if (GameDataManager::IsTutorialLevel())
    {
        if (PlayerShootController* shoot = playerShootController.Get())
        {
            // The location component was found on this node, so it cannot be null here.
            shoot->Initialize(placed->GetComponent<TutorialManager>());
        }
    }
    // Covers the platforms switched off above too, and bosses are part of the total. Deaths are
    // split, so the matching figure is enemiesDead plus bossesDead.
    for (const PlatformManager* platform : platforms)
    {
        enemiesCount += int(platform->Enemies().size());
    }
    finishPlatform = platforms.empty() ? nullptr : platforms.back()->GetNode();
    StartRoutine(PlayTime(), "PlayTime");
}

void GameManager::EnemyDie(bool isBoss)
{
    if (isBoss)
    {
        VfxManager::Firework(finishPlatform.Get());
        ++bossesDead;
        StartRoutine(FireworksSound());
    }
    else
    {
        ++enemiesDead;
    }
    // Raised after the counters change, so that listeners read the new totals.
    UpdateBar.Raise();
}

void GameManager::ActivateTimerForSaveGamePlayProgress()
{
    StartRoutine(SaveGamePlayProgress(), "SaveGamePlayProgress");
}

engine::Routine GameManager::PlayTime()
{
    // Has no end of its own; the first check comes one second after the start.
    for (;;)
    {
        co_await engine::Wait(1.0);
        SpecialAnalyticsManager::CheckPlayTimeEvent();
    }
}

engine::Routine GameManager::SaveGamePlayProgress()
{
    for (;;)
    {
        // Saves at once and then every 3 seconds. The finish is noticed on the next pass, so the
        // closing save with true can come up to 3 seconds after isFinish is set.
        SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false);
        if (isFinish)
        {
            SpecialAnalyticsManager::SaveCurrentGamePlayProgress(true);
            co_return;
        }
        co_await engine::Wait(3.0);
    }
}

engine::Routine GameManager::FireworksSound()
{
    // Three plays, at 0, 1 and 2 seconds.
    vantrel::AudioManager::PlaySfx(GameDataManager::FireworksAudio, 1.0f);
    co_await engine::Wait(1.0);
    vantrel::AudioManager::PlaySfx(GameDataManager::FireworksAudio, 1.0f);
    co_await engine::Wait(1.0);
    vantrel::AudioManager::PlaySfx(GameDataManager::FireworksAudio, 1.0f);
}

void GameManager::ResetForTests()
{
    enemiesCount = enemiesDead = bossesDead = 0;
    isBossFightLevel = false;
    locationData = {};
    locationType = game::LocationType::Port;
    isFinish = false;
    currentLocation.Reset();
    UpdateBar.Clear();
    EnemyDieAction.Clear();
    ReviveAction.Clear();
    ActivateHpPanelAction.Clear();
    UpdateHpPanelAction.Clear();
}

namespace
{
// The constant exists for its initialiser, which registers the reset during static initialisation;
// the attribute silences the unused-variable warning.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::GameManager", &GameManager::ResetForTests);
} // namespace

} // namespace game
