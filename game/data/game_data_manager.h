#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/date_time.h"
#include "engine/core/multicast.h"
#include "framework/core/bus_events.h"
#include "game/data/hands_data.h"
#include "game/data/materials_platforms_data.h"
#include "game/data/notifications_data.h"
#include "game/data/special_enemy_skin_data.h"
#include "game/data/special_rope_skin_data.h"

namespace game
{

/// The game's static progression store: the level to play next, the skin worn, the locked-skin lists, the
/// shop and analytics counters, the rate-us and tutorial flags, the special-skin schedule, the data assets
/// and the sound clips. Filled once at launch by Initialize and kept until the process ends; scene reloads
/// keep every value. Persistent values are saved under plain keys the moment an operation changes them;
/// the setters only change memory. Main-thread use only.
class GameDataManager
{
public:
    static constexpr std::int32_t PriceForSkin = 100;
    static constexpr std::int32_t MoneyForEnemy = 10;
    static constexpr std::int32_t MoneyForBoss = 30;
    static constexpr std::int32_t MoneyForLevel = 50;
    static constexpr std::int32_t NeedOpenShopCountForAdv = 4;
    static constexpr std::int32_t TotalLocationsCount = 90;
    /// Saved levels and skin indexes beyond these are damage: they load as their defaults.
    static constexpr std::int32_t MaxLevel = 1000000;
    static constexpr std::int32_t MaxSkinIndex = 1000;

    /// Launch initializer: listeners, sound clips, saved values, first-run special-skin schedule, data
    /// assets, the skins in rarity order with their flags and lists, then the saved location's layout.
    /// A content fault is an error line naming the file and field; the rest of the store still loads.
    static void Initialize();

    // Saved values (keys are the property names).
    static std::int32_t CurrentLevel() { return currentLevel; }
    static void SetCurrentLevel(std::int32_t value) { currentLevel = value; }
    /// The first two levels teach the rope: the tutorial's hints show, aiming is lenient and a robot knocked
    /// down dies soon.
    static bool IsTutorialLevel() { return currentLevel <= 2; }
    static std::int32_t CurrentLocationIndex() { return currentLocationIndex; }
    static void SetCurrentLocationIndex(std::int32_t value) { currentLocationIndex = value; }
    static std::int32_t CurrentSkinIndex() { return currentSkinIndex; }
    static void SetCurrentSkinIndex(std::int32_t value) { currentSkinIndex = value; }
    static bool AllSkinsOpened() { return allSkinsOpened; }
    static void SetAllSkinsOpened(bool value) { allSkinsOpened = value; }
    static std::int32_t OpenShopCounter() { return openShopCounter; }
    static void SetOpenShopCounter(std::int32_t value) { openShopCounter = value; }
    static std::int32_t TotalNumberOfGames() { return totalNumberOfGames; }
    static void SetTotalNumberOfGames(std::int32_t value) { totalNumberOfGames = value; }
    static engine::DateTime LastTimeRateUsFiveStarsDate() { return lastTimeRateUsFiveStarsDate; }
    static void SetLastTimeRateUsFiveStarsDate(engine::DateTime value) { lastTimeRateUsFiveStarsDate = value; }
    static bool CanShowRateUs() { return canShowRateUs; }
    static void SetCanShowRateUs(bool value) { canShowRateUs = value; }
    static bool RateUsShowed() { return rateUsShowed; }
    static void SetRateUsShowed(bool value) { rateUsShowed = value; }
    static bool PropaneTutorialActivated() { return propaneTutorialActivated; }
    static void SetPropaneTutorialActivated(bool value) { propaneTutorialActivated = value; }
    static bool BoxTutorialActivated() { return boxTutorialActivated; }
    static void SetBoxTutorialActivated(bool value) { boxTutorialActivated = value; }
    static std::int32_t TargetLevelForSpecialEnemySkin() { return targetLevelForSpecialEnemySkin; }
    static void SetTargetLevelForSpecialEnemySkin(std::int32_t value) { targetLevelForSpecialEnemySkin = value; }
    static std::int32_t CurrentSpecialEnemySkinIndex() { return currentSpecialEnemySkinIndex; }
    static void SetCurrentSpecialEnemySkinIndex(std::int32_t value) { currentSpecialEnemySkinIndex = value; }
    static std::int32_t TargetLevelForSpecialRopeSkin() { return targetLevelForSpecialRopeSkin; }
    static void SetTargetLevelForSpecialRopeSkin(std::int32_t value) { targetLevelForSpecialRopeSkin = value; }
    static std::int32_t CurrentSpecialRopeSkinIndex() { return currentSpecialRopeSkinIndex; }
    static void SetCurrentSpecialRopeSkinIndex(std::int32_t value) { currentSpecialRopeSkinIndex = value; }

    // Values that are not saved.
    static engine::DateTime StartLevelTime() { return startLevelTime; }
    static void SetStartLevelTime(engine::DateTime value) { startLevelTime = value; }
    static std::int32_t ReviveCount() { return reviveCount; }
    static void SetReviveCount(std::int32_t value) { reviveCount = value; }
    /// Common and rare skins owned: counted at launch, raised by each later unlock, never lowered.
    static inline std::int32_t unlockedSkinsCount = 0;
    /// Resource path of the layout loaded for CurrentLocationIndex ("Locations/Location <index + 1>").
    static const std::string& CurrentLocation() { return currentLocation; }

    // Data loaded at launch.
    /// Every skin, Common then Rare then Epic, each rarity in file-name order; the index is the skin index.
    static std::vector<HandsData>& Hands() { return hands; }
    static const std::vector<std::int32_t>& LocationsAfterEndGame() { return locationsAfterEndGame; }
    static void SetLocationsAfterEndGame(std::vector<std::int32_t> value) { locationsAfterEndGame = std::move(value); }
    static const game::MaterialsPlatformsData& MaterialsPlatformsData() { return materialsPlatformsData; }
    static const std::vector<SpecialEnemySkinData>& SpecialEnemySkins() { return specialEnemySkins; }
    static void SetSpecialEnemySkins(std::vector<SpecialEnemySkinData> value) { specialEnemySkins = std::move(value); }
    static const std::vector<SpecialRopeSkinData>& SpecialRopeSkins() { return specialRopeSkins; }
    static void SetSpecialRopeSkins(std::vector<SpecialRopeSkinData> value) { specialRopeSkins = std::move(value); }
    static const game::NotificationsData& NotificationsData() { return notificationsData; }

    // Skin lists: skin indices in ascending order as built.
    static std::vector<std::int32_t>& LockedCommonSkins() { return lockedCommonSkins; }
    static std::vector<std::int32_t>& LockedRareSkins() { return lockedRareSkins; }
    static std::vector<std::int32_t>& OpenedAndLockedEpicSkins() { return openedAndLockedEpicSkins; }

    /// Raised after every change of the worn skin.
    static inline engine::Multicast<> ChangeSkinAction;
    /// Raised after an epic skin is unlocked.
    static inline engine::Multicast<> UnlockEpicSkinAction;

    // Hooks the gameplay connects (nothing is connected until that code exists).
    /// Raised by LoadLocation with the layout's resource path; the level layout loader connects here.
    static inline engine::Multicast<const std::string&> LoadLocationHook;
    /// Raised by LevelSet after the location is loaded: kill every tween without completing, reload the scene.
    static inline engine::Multicast<> ReloadSceneHook;
    /// Raised by StartLevel: starts the level controller's periodic progress snapshot.
    static inline engine::Multicast<> ActivateTimerForSaveGamePlayProgressAction;
    /// Raised by LevelComplete before anything changes: the level-by-day analytics for CurrentLevel
    /// (SpecialAnalyticsManager::Initialize connects it).
    static inline engine::Multicast<> LevelCompleteAnalyticsHook;

    // Sound clips (null when the clip file is missing).
    static inline engine::AudioClipPtr BalloonAudio, ButtonAudio, FireworksAudio, LevelCompleteAudio, LevelFailAudio,
        OpenSkinAudio, RandomizerAudio, RobotExplosionAudio, ShootRopeAudio, SkinButtonAudio, LetsGoAudio,
        RopeConnectAudio, BossDamage, ElectrocutingAudio, TrampolineAudio, MachineGunAudio, CatapultAudio,
        RobotCollision;

    // Level progression.
    /// Records the layout path for CurrentLocationIndex and raises LoadLocationHook with it.
    static void LoadLocation();
    /// Revives 0, one more game (saved), the start time now, then the progress-snapshot timer.
    static void StartLevel();
    /// Analytics hook, clears the stored snapshot, ends special skins, next level and its location (saved).
    static void LevelComplete();
    static void Revive() { ++reviveCount; }
    /// Pass through the locations: 1 up to level 90, then 2, 3... per round of the after-end-game cycle.
    static std::int32_t GetLevelLoop();
    /// Debug jump; a level below 1 only logs "Pls set current location".
    static void LevelSet(const vantrel::LevelSetEvent& data);
    /// Zero-based location index for a level (the after-end-game cycle past level 90; an empty cycle logs an
    /// error and keeps the last location).
    static std::int32_t LocationIndexForLevel(std::int32_t level);

    // Skins.
    /// Owns and wears a skin: an epic one leaves the epic list (UnlockEpicSkinAction), a common or rare one
    /// raises unlockedSkinsCount; then its flag, the worn skin and the locked lists. An index outside Hands
    /// is an error line and changes nothing.
    static void UnlockSkin(std::int32_t skinIndex);
    /// Wears a skin: saves "CurrentSkinIndex" and raises ChangeSkinAction.
    static void ChangeSkin(std::int32_t skinIndex);
    /// Takes a common skin out of LockedCommonSkins, any other out of LockedRareSkins; once both are empty
    /// AllSkinsOpened is set and saved (again on every later call).
    static void UpdateLockedSkinsData(std::int32_t skinIndex, HandsRarityType handsRarityType);
    /// Unlocks every skin in index order; lists and counters are rebuilt at the next launch.
    static void UnlockAllSkins();
    static void OpenShop();
    static void ResetOpenShopCounter();
    /// PriceForSkin × unlockedSkinsCount.
    static std::int32_t GetPriceForCommonSkin() { return PriceForSkin * unlockedSkinsCount; }
    /// Twice the common price.
    static std::int32_t GetPriceForRareSkin() { return 2 * PriceForSkin * unlockedSkinsCount; }
    /// Whether the money buys a locked common or a locked rare skin.
    static bool CheckNotificationForShop();
    /// True (and the target moved on by 10, saved) when CurrentLevel is the target and no enemy skin is in force.
    static bool CheckLevelForSpecialEnemySkin();
    /// Draws a special enemy skin, saves it and reports it; with no asset, an error line and the index stays -1.
    static void ActivateSpecialEnemySkin();
    static void DeactivateSpecialEnemySkin();
    /// The rope twin of CheckLevelForSpecialEnemySkin.
    static bool CheckLevelForSpecialRopeSkin();
    /// The rope twin of ActivateSpecialEnemySkin.
    static void ActivateSpecialRopeSkin();
    static void DeactivateSpecialRopeSkin();

    // Rate-us and tutorial flags.
    /// The rate-us answer: reports it ("new_player" the first time, "daily_retry" after), then 0 stars (closed)
    /// stores the closing time, any other rating ends the popup for good; RateUsShowed is set once.
    static void ActivateRateUs(std::int32_t starsCount);
    /// Saves PropaneTutorialActivated and reports the "propane_tutorial" step.
    static void ActivatePropaneTutorial();
    /// Saves BoxTutorialActivated and reports the "box_tutorial" step.
    static void ActivateBoxTutorial();

    /// The sound clips' resource paths in load order.
    static const std::vector<std::string_view>& SoundPaths();
    /// Empties the store and disconnects every hook and action (tests and a second launch in one process).
    static void ResetForTests();

private:
    static void LoadSounds();
    static void LoadSavedValues();
    static void ScheduleSpecialSkinsOnFirstRun();
    static void LoadDataAssets();
    static void LoadHands();
    static void SortInSkin(std::int32_t index);

    static inline std::int32_t currentLevel = 1;
    static inline std::int32_t currentLocationIndex = 0;
    static inline std::int32_t currentSkinIndex = 0;
    static inline bool allSkinsOpened = false;
    static inline std::int32_t openShopCounter = 0;
    static inline std::int32_t totalNumberOfGames = 0;
    static inline engine::DateTime lastTimeRateUsFiveStarsDate{};
    static inline bool canShowRateUs = true;
    static inline bool rateUsShowed = false;
    static inline bool propaneTutorialActivated = false;
    static inline bool boxTutorialActivated = false;
    static inline std::int32_t targetLevelForSpecialEnemySkin = 5;
    static inline std::int32_t currentSpecialEnemySkinIndex = -2;
    static inline std::int32_t targetLevelForSpecialRopeSkin = 7;
    static inline std::int32_t currentSpecialRopeSkinIndex = -2;
    static inline engine::DateTime startLevelTime{};
    static inline std::int32_t reviveCount = 0;
    static inline std::string currentLocation;
    static inline std::vector<HandsData> hands;
    static inline std::vector<std::int32_t> locationsAfterEndGame;
    static inline game::MaterialsPlatformsData materialsPlatformsData;
    static inline std::vector<SpecialEnemySkinData> specialEnemySkins;
    static inline std::vector<SpecialRopeSkinData> specialRopeSkins;
    static inline game::NotificationsData notificationsData;
    static inline std::vector<std::int32_t> lockedCommonSkins;
    static inline std::vector<std::int32_t> lockedRareSkins;
    static inline std::vector<std::int32_t> openedAndLockedEpicSkins;
};

} // namespace game
