/*
 * Holds the player's progress and the loaded game assets as static state, and writes each change
 * of a saved value to SaveManager at once. Initialize fills it: sounds, saved values, the special
 * skin schedule, assets, hands, then the location. After that the level calls move the player on,
 * the skin calls keep the lists of locked skins in step, and the special skin calls run a cycle of
 * target level, activation and deactivation. Scene loading and level analytics are left to
 * handlers on the hooks raised here.
 */
#include "game/data/game_data_manager.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/core/resources.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/core/save_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/game_currency_manager.h"
#include "game/data/locations_after_end_game_data.h"

namespace game
{

namespace
{

using vantrel::SaveManager;

// Ties a clip's resource path to the static field that receives it.
struct SoundSlot
{
    std::string_view path;
    engine::AudioClipPtr* clip;
};

// The one table behind SoundPaths, LoadSounds and ResetForTests. The array size has to match the
// number of rows: with fewer rows the rest would hold a null clip pointer, which LoadSounds writes
// through. Paths are used exactly as written, so the space at the end of "Sounds/KX_Lets_Go " is
// part of the file name looked for.
std::array<SoundSlot, 18> SoundSlots()
{
    using M = GameDataManager;
    return {{
        {"Sounds/KX_balloon", &M::BalloonAudio},
        {"Sounds/KX_button", &M::ButtonAudio},
        {"Sounds/KX_fireworks", &M::FireworksAudio},
        {"Sounds/KX_level_complete", &M::LevelCompleteAudio},
        {"Sounds/KX_level_fail", &M::LevelFailAudio},
        {"Sounds/KX_new skin_open", &M::OpenSkinAudio},
        {"Sounds/KX_randomizer", &M::RandomizerAudio},
        {"Sounds/KX_robot_explosion", &M::RobotExplosionAudio},
        {"Sounds/KX_shoot_rope", &M::ShootRopeAudio},
        {"Sounds/KX_skin_button", &M::SkinButtonAudio},
        {"Sounds/KX_Lets_Go ", &M::LetsGoAudio},
        {"Sounds/KX_rope_connect", &M::RopeConnectAudio},
        {"Sounds/KX_boss damage", &M::BossDamage},
        {"Sounds/KX_electrocuting", &M::ElectrocutingAudio},
        {"Sounds/KX_trampoline", &M::TrampolineAudio},
        {"Sounds/KX_machine gun", &M::MachineGunAudio},
        {"Sounds/KX_catapult", &M::CatapultAudio},
        {"Sounds/KX_robot_collision", &M::RobotCollision},
    }};
}

/// Loads one asset into `out`; a fault is an error line and leaves `out` as it was.
template <typename T>
bool LoadInto(std::string_view path, T& out)
{
    auto loaded = engine::Resources::Load<T>(path);
    if (!loaded)
    {
        engine::Log::Error(loaded.Error());
        return false;
    }
    out = std::move(loaded).Value();
    return true;
}

/// Every asset of a folder, in file-name order (so indices are the same on every launch); faulty ones skipped.
template <typename T>
std::vector<T> LoadFolder(std::string_view folder)
{
    std::vector<T> assets;
    for (const std::string& path : engine::Resources::List(folder))
    {
        T asset{};
        if (LoadInto(path, asset))
        {
            // A skipped asset leaves no hole: those after it move down by one index.
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

// Sets a special skin index in memory and in the save together. The index is -2 before the first
// schedule, -1 when no special skin is active, and otherwise a position in the list of special
// skins.
void SetSpecialIndex(std::int32_t& field, std::string_view key, std::int32_t value)
{
    field = value;
    SaveManager::Save<std::int32_t>(key, value);
}

} // namespace

const std::vector<std::string_view>& GameDataManager::SoundPaths()
{
    // Built once, on the first call. The views stay valid after the temporary table is gone
    // because they point at string literals.
    static const std::vector<std::string_view> paths = []
    {
        std::vector<std::string_view> result;
        for (const SoundSlot& slot : SoundSlots())
        {
            result.push_back(slot.path);
        }
        return result;
    }();
    return paths;
}

void GameDataManager::Initialize()
{
    vantrel::PubSubManager::RegisterListener<vantrel::LevelSetEvent>(
        vantrel::ParameterizedAction<vantrel::LevelSetEvent>::Bind<&GameDataManager::LevelSet>());
    vantrel::PubSubManager::RegisterListener<vantrel::UnlockAllSkinsEvent>(
        vantrel::PubSubManager::Action::Bind<&GameDataManager::UnlockAllSkins>());
    // SortInSkin only appends to these lists, so they have to be empty before LoadHands fills
    // them.
    lockedCommonSkins.clear();
    lockedRareSkins.clear();
    openedAndLockedEpicSkins.clear();
    ChangeSkinAction.Clear();
    ChangeSkinAction.Add([] {});
    LoadSounds();
    // Comes before the schedule, which needs the current level and the special skin indices, and
    // before LoadLocation, which needs the location index.
    LoadSavedValues();
    ScheduleSpecialSkinsOnFirstRun();
    LoadDataAssets();
    LoadHands();
    LoadLocation();
}

void GameDataManager::LoadSounds()
{
    std::string missing;
    for (const SoundSlot& slot : SoundSlots())
    {
        // Looks for the file first, so that absent clips end up in one warning rather than being
        // passed to the loader.
        const bool present =
            std::filesystem::exists(engine::Resources::ContentRoot() / (std::string(slot.path) + ".wav"));
        *slot.clip = present ? engine::Audio::LoadClip(slot.path) : nullptr;
        if (!present)
        {
            // Builds a quoted list: the first name opens with a quote, later ones with a comma and
            // a quote, as in "a", "b".
            missing += (missing.empty() ? "\"" : ", \"") + std::string(slot.path) + "\"";
        }
    }
    if (!missing.empty())
    {
        // A warning, not an error: the build synthesises the clips into content/Sounds (tools/sound_synth),
        // so a missing one means a content folder that was not built; a missing clip plays nothing.
        engine::Log::Warning("Sound clips missing (they play nothing): " + missing);
    }
}

void GameDataManager::LoadSavedValues()
{
    // The numbers after the key are the default, the lowest and the highest value.
    currentLevel = SaveManager::LoadInRange<std::int32_t>("CurrentLevel", 1, 1, MaxLevel);
    currentLocationIndex =
        SaveManager::LoadInRange<std::int32_t>("CurrentLocationIndex", 0, 0, TotalLocationsCount - 1);
    currentSkinIndex = SaveManager::LoadInRange<std::int32_t>("CurrentSkinIndex", 0, 0, MaxSkinIndex);
    allSkinsOpened = SaveManager::Load<bool>("AllSkinsOpened", false);
    openShopCounter = SaveManager::LoadInRange<std::int32_t>("OpenShopCounter", 0, 0, INT32_MAX);
    totalNumberOfGames = SaveManager::LoadInRange<std::int32_t>("TotalNumberOfGames", 0, 0, INT32_MAX);
    lastTimeRateUsFiveStarsDate = SaveManager::Load<engine::DateTime>("LastTimeRateUsFiveStarsDate", {});
    canShowRateUs = SaveManager::Load<bool>("CanShowRateUs", true);
    rateUsShowed = SaveManager::Load<bool>("RateUsShowed", false);
    propaneTutorialActivated = SaveManager::Load<bool>("PropaneTutorialActivated", false);
    boxTutorialActivated = SaveManager::Load<bool>("BoxTutorialActivated", false);
    // The upper limit is 10 above MaxLevel because CheckTarget moves a target 10 past the level
    // just reached, so at MaxLevel a valid target lies beyond it.
    targetLevelForSpecialEnemySkin =
        SaveManager::LoadInRange<std::int32_t>("TargetLevelForSpecialEnemySkin", 5, 1, MaxLevel + 10);
    // The default of -2 means nothing was saved yet, which ScheduleSpecialSkinsOnFirstRun looks
    // for.
    currentSpecialEnemySkinIndex =
        SaveManager::LoadInRange<std::int32_t>("CurrentSpecialEnemySkinIndex", -2, -2, MaxSkinIndex);
    targetLevelForSpecialRopeSkin =
        SaveManager::LoadInRange<std::int32_t>("TargetLevelForSpecialRopeSkin", 7, 1, MaxLevel + 10);
    currentSpecialRopeSkinIndex =
        SaveManager::LoadInRange<std::int32_t>("CurrentSpecialRopeSkinIndex", -2, -2, MaxSkinIndex);
}

// Sets the first target levels for a save that has none, starting from the player's current level
// so that an existing player is not sent back to the first targets.
void GameDataManager::ScheduleSpecialSkinsOnFirstRun()
{
    // Integer division rounds down to a multiple of ten. Level 1 gives 0 and targets 5 and 7;
    // level 23 gives 20 and targets 25 and 27.
    const std::int32_t decade = currentLevel / 10 * 10;
    if (currentSpecialEnemySkinIndex == -2)
    {
        // Saving -1 marks the schedule as done, so the next launch keeps the saved target instead
        // of computing it again.
        SetSpecialIndex(currentSpecialEnemySkinIndex, "CurrentSpecialEnemySkinIndex", -1);
        targetLevelForSpecialEnemySkin = decade + 5;
        SaveManager::Save<std::int32_t>("TargetLevelForSpecialEnemySkin", targetLevelForSpecialEnemySkin);
    }
    if (currentSpecialRopeSkinIndex == -2)
    {
        SetSpecialIndex(currentSpecialRopeSkinIndex, "CurrentSpecialRopeSkinIndex", -1);
        targetLevelForSpecialRopeSkin = decade + 7;
        SaveManager::Save<std::int32_t>("TargetLevelForSpecialRopeSkin", targetLevelForSpecialRopeSkin);
    }
}

void GameDataManager::LoadDataAssets()
{
    // Just the list inside this asset is kept, so it is read into a local. On a fault the list of
    // a default-constructed asset is what gets stored.
    LocationsAfterEndGameData cycle;
    LoadInto("LocationsAfterEndGame", cycle);
    locationsAfterEndGame = std::move(cycle.LocationsAfterEndGame);
    LoadInto("Materials Data", materialsPlatformsData);
    specialEnemySkins = LoadFolder<SpecialEnemySkinData>("Special Enemy Skins");
    specialRopeSkins = LoadFolder<SpecialRopeSkinData>("Special Rope Skins");
    LoadInto("Notifications Data", notificationsData);
}

void GameDataManager::LoadHands()
{
    hands.clear();
    for (const std::string& path : engine::Resources::List("Hands"))
    {
        HandsData skin;
        if (LoadInto(path, skin))
        {
            // The name is the last part of the path; when there is no slash, npos + 1 wraps to 0
            // and the whole path is used.
            skin.SetName(path.substr(path.rfind('/') + 1));
            hands.push_back(std::move(skin));
        }
    }
    // Orders by the numeric value of the rarity, and the stable sort keeps file-name order within
    // one rarity. The position reached here is the skin's index, the same number that is saved as
    // "CurrentSkinIndex", so adding or renaming hand assets can change which skin a saved index
    // means.
    std::stable_sort(hands.begin(), hands.end(),
                     [](const HandsData& a, const HandsData& b)
                     { return int(a.GetHandsRarityType()) < int(b.GetHandsRarityType()); });
    // Runs after the sort, because the locked lists record positions that a later sort would make
    // wrong.
    for (std::int32_t index = 0; index < std::int32_t(hands.size()); ++index)
    {
        SortInSkin(index);
    }
}

// Initializes one skin and files its index by rarity and state. Locked common and rare skins go to
// their lists, a locked epic skin is listed once it is opened, and unlocked common and rare skins
// are counted. Unlocked epic skins are neither listed nor counted.
void GameDataManager::SortInSkin(std::int32_t index)
{
    HandsData& skin = hands[std::size_t(index)];
    skin.Initialize();
    // The first skin is also the default of "CurrentSkinIndex", so a new player has to own it.
    if (index == 0 && !skin.Unlocked())
    {
        skin.Unlock();
    }
    const HandsRarityType rarity = skin.GetHandsRarityType();
    // Asked again rather than remembered, since the first skin may have been unlocked just above.
    if (!skin.Unlocked())
    {
        if (rarity == HandsRarityType::Common)
        {
            lockedCommonSkins.push_back(index);
        }
        else if (rarity == HandsRarityType::Rare)
        {
            lockedRareSkins.push_back(index);
        }
        else if (rarity == HandsRarityType::Epic && skin.Opened())
        {
            openedAndLockedEpicSkins.push_back(index);
        }
    }
    else if (rarity == HandsRarityType::Common || rarity == HandsRarityType::Rare)
    {
        ++unlockedSkinsCount;
    }
}

void GameDataManager::LoadLocation()
{
    // The index counts from 0 and the files from 1, so index 0 is "Locations/Location 1".
    currentLocation = "Locations/Location " + std::to_string(currentLocationIndex + 1);
    LoadLocationHook.Raise(currentLocation);
}

void GameDataManager::StartLevel()
{
    reviveCount = 0;
    ++totalNumberOfGames;
    SaveManager::Save<std::int32_t>("TotalNumberOfGames", totalNumberOfGames);
    // Set before the timer action is raised, so its handlers find the new start time.
    startLevelTime = engine::DateTime::Now();
    ActivateTimerForSaveGamePlayProgressAction.Raise();
}

void GameDataManager::LevelComplete()
{
    // Raised first, while the level number, the special skins and the stored progress are still
    // those of the finished level.
    LevelCompleteAnalyticsHook.Raise();
    // A stored null means no level is in play; FromJsonText gives nothing for it.
    SaveManager::SaveRecord("CurrentGamePlayProgress", "null");
    if (currentSpecialEnemySkinIndex != -1)
    {
        DeactivateSpecialEnemySkin();
    }
    if (currentSpecialRopeSkinIndex != -1)
    {
        DeactivateSpecialRopeSkin();
    }
    ++currentLevel;
    SaveManager::Save<std::int32_t>("CurrentLevel", currentLevel);
    // Worked out from the level just raised. The result is only stored here: currentLocation keeps
    // its old path until LoadLocation runs.
    currentLocationIndex = LocationIndexForLevel(currentLevel);
    SaveManager::Save<std::int32_t>("CurrentLocationIndex", currentLocationIndex);
}

// Maps a level counted from 1 to a location index counted from 0. The first TotalLocationsCount
// levels use the locations in order; later ones go round the list in locationsAfterEndGame, whose
// entries are location numbers from 1.
std::int32_t GameDataManager::LocationIndexForLevel(std::int32_t level)
{
    if (level <= TotalLocationsCount)
    {
        return level - 1;
    }
    const auto count = std::int32_t(locationsAfterEndGame.size());
    if (count == 0)
    {
        engine::Log::Error("LocationsAfterEndGame is empty: level " + std::to_string(level) + " keeps location index " +
                           std::to_string(TotalLocationsCount - 1));
        return TotalLocationsCount - 1;
    }
    // With a list of 3, 5, 2, the first level past the end has remainder 1, takes entry 1 and
    // gives index 2. The third has remainder 0, which stands for the last entry, and gives index
    // 1. The fourth starts again at entry 1.
    const std::int32_t remainder = (level - TotalLocationsCount) % count;
    const std::int32_t entry = remainder != 0 ? remainder : count;
    return locationsAfterEndGame[std::size_t(entry - 1)] - 1;
}

// Tells which round the player is in: 1 for the first pass through the locations, then one more
// for each pass through the after-end list.
std::int32_t GameDataManager::GetLevelLoop()
{
    const auto count = std::int32_t(locationsAfterEndGame.size());
    if (currentLevel <= TotalLocationsCount || count == 0)
    {
        return 1;
    }
    const std::int32_t past = currentLevel - TotalLocationsCount;
    // With a list of three, levels 1 to 3 past the end give 2 and the fourth gives 3. A level that
    // exactly completes a pass has no remainder and still belongs to that pass, hence the 1.
    return past / count + (past % count != 0 ? 2 : 1);
}

void GameDataManager::LevelSet(const vantrel::LevelSetEvent& data)
{
    // Levels start at 1; a lower one would give a negative location index.
    if (data.Level < 1)
    {
        engine::Log::Error("Pls set current location");
        return;
    }
    currentLevel = data.Level;
    currentLocationIndex = LocationIndexForLevel(currentLevel);
    SaveManager::Save<std::int32_t>("CurrentLocationIndex", currentLocationIndex);
    SaveManager::Save<std::int32_t>("CurrentLevel", currentLevel);
    // Comes after the index is updated, as the path is built from it, and before the scene reload
    // is raised.
    LoadLocation();
    ReloadSceneHook.Raise();
}

void GameDataManager::UnlockAllSkins()
{
    for (HandsData& skin : hands)
    {
        skin.Unlock();
    }
}

// Unlocks one skin and makes it the current one. An index outside the loaded hands is logged and
// changes nothing.
void GameDataManager::UnlockSkin(std::int32_t skinIndex)
{
    if (skinIndex < 0 || skinIndex >= std::int32_t(hands.size()))
    {
        engine::Log::Error("UnlockSkin: no skin " + std::to_string(skinIndex) + " among " +
                           std::to_string(hands.size()));
        return;
    }
    HandsData& skin = hands[std::size_t(skinIndex)];
    if (skin.GetHandsRarityType() == HandsRarityType::Epic)
    {
        // Removed before the action is raised, so handlers see the list without this skin, though
        // Unlock has not run on it yet.
        std::erase(openedAndLockedEpicSkins, skinIndex);
        UnlockEpicSkinAction.Raise();
    }
    else
    {
        ++unlockedSkinsCount;
    }
    skin.Unlock();
    ChangeSkin(skinIndex);
    UpdateLockedSkinsData(skinIndex, skin.GetHandsRarityType());
}

void GameDataManager::ChangeSkin(std::int32_t skinIndex)
{
    currentSkinIndex = skinIndex;
    SaveManager::Save<std::int32_t>("CurrentSkinIndex", currentSkinIndex);
    ChangeSkinAction.Raise();
}

void GameDataManager::UpdateLockedSkinsData(std::int32_t skinIndex, HandsRarityType handsRarityType)
{
    // An epic index also takes the rare branch, but it is not in that list, so nothing is erased.
    std::erase(handsRarityType == HandsRarityType::Common ? lockedCommonSkins : lockedRareSkins, skinIndex);
    // Epic skins have no say here: the flag is set once no common or rare skin is left locked.
    if (lockedCommonSkins.empty() && lockedRareSkins.empty())
    {
        allSkinsOpened = true;
        SaveManager::Save<bool>("AllSkinsOpened", allSkinsOpened);
    }
}

void GameDataManager::OpenShop()
{
    ++openShopCounter;
    SaveManager::Save<std::int32_t>("OpenShopCounter", openShopCounter);
}

void GameDataManager::ResetOpenShopCounter()
{
    openShopCounter = 0;
    SaveManager::Save<std::int32_t>("OpenShopCounter", openShopCounter);
}

// True when the player can pay for a skin that is still locked. Having exactly the price is
// enough, and a rarity with nothing left to unlock is passed over however much money there is.
bool GameDataManager::CheckNotificationForShop()
{
    const float money = vantrel::GameCurrencyManager::CurrencyAmount();
    return (!lockedCommonSkins.empty() && money >= float(GetPriceForCommonSkin())) ||
           (!lockedRareSkins.empty() && money >= float(GetPriceForRareSkin()));
}

namespace
{

// Tells whether a special skin is due at the current level, and uses up the target when it is: 5
// becomes 15, then 25. A second call on the same level therefore returns false, and the next
// chance comes ten levels later whether or not the caller activates a skin.
bool CheckTarget(std::int32_t& target, std::string_view key, std::int32_t index)
{
    if (GameDataManager::CurrentLevel() != target || index != -1)
    {
        return false;
    }
    target += 10;
    SaveManager::Save<std::int32_t>(key, target);
    return true;
}

void Activate(std::int32_t& index, std::string_view key, std::size_t count, const char* skinType)
{
    // With no skins loaded the index stays as it was and no event is sent.
    if (count == 0)
    {
        engine::Log::Error(std::string("No special skin of the kind \"") + skinType + "\" to activate");
        return;
    }
    SetSpecialIndex(index, key, engine::Random::Range(0, int(count)));
    vantrel::Skin_unlockEvent event;
    event.Skin_type = skinType;
    event.Skin_rarity = "common";
    event.Unlock_type = "random_ads";
    // The name counts from 1, so index 0 is reported as "skin_1".
    event.Skin_name = "skin_" + std::to_string(index + 1);
    vantrel::AnalyticsManager::SendEvent(event);
}

} // namespace

bool GameDataManager::CheckLevelForSpecialEnemySkin()
{
    return CheckTarget(targetLevelForSpecialEnemySkin, "TargetLevelForSpecialEnemySkin", currentSpecialEnemySkinIndex);
}

bool GameDataManager::CheckLevelForSpecialRopeSkin()
{
    return CheckTarget(targetLevelForSpecialRopeSkin, "TargetLevelForSpecialRopeSkin", currentSpecialRopeSkinIndex);
}

void GameDataManager::ActivateSpecialEnemySkin()
{
    Activate(currentSpecialEnemySkinIndex, "CurrentSpecialEnemySkinIndex", specialEnemySkins.size(), "enemy_body");
}

void GameDataManager::ActivateSpecialRopeSkin()
{
    Activate(currentSpecialRopeSkinIndex, "CurrentSpecialRopeSkinIndex", specialRopeSkins.size(), "special_rope");
}

void GameDataManager::DeactivateSpecialEnemySkin()
{
    // Back to -1, which CheckTarget requires before another special skin can come due.
    SetSpecialIndex(currentSpecialEnemySkinIndex, "CurrentSpecialEnemySkinIndex", -1);
}

void GameDataManager::DeactivateSpecialRopeSkin()
{
    SetSpecialIndex(currentSpecialRopeSkinIndex, "CurrentSpecialRopeSkinIndex", -1);
}

void GameDataManager::ActivateRateUs(std::int32_t starsCount)
{
    vantrel::Rate_usEvent event;
    event.Rate_result = starsCount;
    // Read before the flag is set below, so the first showing reports "new_player" and later ones
    // "daily_retry".
    event.Show_reason = rateUsShowed ? "daily_retry" : "new_player";
    vantrel::AnalyticsManager::SendEvent(event);
    // Zero stars stores the time and leaves canShowRateUs alone; another count turns it off in the
    // save as well.
    if (starsCount == 0)
    {
        lastTimeRateUsFiveStarsDate = engine::DateTime::Now();
        SaveManager::Save<engine::DateTime>("LastTimeRateUsFiveStarsDate", lastTimeRateUsFiveStarsDate);
    }
    else
    {
        canShowRateUs = false;
        SaveManager::Save<bool>("CanShowRateUs", canShowRateUs);
    }
    if (!rateUsShowed)
    {
        rateUsShowed = true;
        SaveManager::Save<bool>("RateUsShowed", rateUsShowed);
    }
}

namespace
{

// Marks a tutorial as done, saves that and reports the step. The flag is not tested first, so each
// call sends the event.
void ActivateTutorial(bool& flag, std::string_view key, const char* stepName)
{
    flag = true;
    SaveManager::Save<bool>(key, flag);
    vantrel::TutorialEvent event;
    event.Step_name = stepName;
    vantrel::AnalyticsManager::SendEvent(event);
}

} // namespace

void GameDataManager::ActivatePropaneTutorial()
{
    ActivateTutorial(propaneTutorialActivated, "PropaneTutorialActivated", "propane_tutorial");
}

void GameDataManager::ActivateBoxTutorial()
{
    ActivateTutorial(boxTutorialActivated, "BoxTutorialActivated", "box_tutorial");
}

// Puts the static state back to its values before Initialize and writes nothing to the save. The
// defaults for levels and special skins have to match those in LoadSavedValues: -2 makes the next
// Initialize schedule the special skins again.
void GameDataManager::ResetForTests()
{
    currentLevel = 1;
    currentLocationIndex = 0;
    currentSkinIndex = 0;
    allSkinsOpened = false;
    openShopCounter = 0;
    totalNumberOfGames = 0;
    lastTimeRateUsFiveStarsDate = {};
    canShowRateUs = true;
    rateUsShowed = false;
    propaneTutorialActivated = boxTutorialActivated = false;
    targetLevelForSpecialEnemySkin = 5;
    currentSpecialEnemySkinIndex = -2;
    targetLevelForSpecialRopeSkin = 7;
    currentSpecialRopeSkinIndex = -2;
    startLevelTime = {};
    reviveCount = 0;
    unlockedSkinsCount = 0;
    currentLocation.clear();
    hands.clear();
    locationsAfterEndGame.clear();
    materialsPlatformsData = {};
    specialEnemySkins.clear();
    specialRopeSkins.clear();
    notificationsData = {};
    lockedCommonSkins.clear();
    lockedRareSkins.clear();
    openedAndLockedEpicSkins.clear();
    for (engine::Multicast<>* action : {&ChangeSkinAction, &UnlockEpicSkinAction, &ReloadSceneHook,
                                        &ActivateTimerForSaveGamePlayProgressAction, &LevelCompleteAnalyticsHook})
    {
        action->Clear();
    }
    // Cleared apart from the others because its handlers take the location path, which makes it a
    // different type.
    LoadLocationHook.Clear();
    for (const SoundSlot& slot : SoundSlots())
    {
        slot.clip->reset();
    }
}

namespace
{
// The constant exists for its initializer, which registers the reset during static initialization;
// its value is not read.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::GameDataManager", &GameDataManager::ResetForTests);
} // namespace

} // namespace game
