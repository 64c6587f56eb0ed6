/*
 * Drives the static progression manager through launches over the test's save store: a fresh
 * install, a second launch, stores filled beforehand, damaged content and events from the bus.
 * Each test prepares saves and assets first and then calls `Initialize`, which reads both. The
 * results are checked in the manager's getters, in the saved keys and in the log. Hands are
 * referred to by their index in the sorted list, so the expected indices depend on the sort order.
 */
#include <gtest/gtest.h>

#include "framework/core/pub_sub_manager.h"
#include "framework/core/save_manager.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using game::GameDataManager;
using vantrel::SaveManager;

/// The real content (or a scratch one) and a fresh store; the progression store emptied around each test.
class GameDataManagerTest : public testsupport::GameDataTest
{
protected:
    GameDataManagerTest() { GameDataManager::ResetForTests(); }
    ~GameDataManagerTest() override { GameDataManager::ResetForTests(); }

    /// A second launch in the same process over the same save store.
    void Relaunch()
    {
        // The save store is deliberately left alone, since its values are what the second launch
        // must find. `Initialize` comes last because it loads the progression again and connects
        // it to the emptied bus.
        GameDataManager::ResetForTests();
        vantrel::PubSubManager::ResetForTests();
        GameDataManager::Initialize();
    }

    // Writes an asset that is valid apart from the rarity the caller picks: 0 is common, 1 rare
    // and 2 epic. `WriteHands("C", 1)` creates `Hands/C.json` with a rare skin named C. The number
    // is spliced between two raw strings, so the comma after it belongs to the second one.
    void WriteHands(const std::string& name, int rarity)
    {
        WriteAsset("Hands/" + name, R"({"HandsRarityType": )" + std::to_string(rarity) + R"(,
            "HandsTemplate": "Hands/Hands Preview", "HandsMesh": "Gloves",
            "SkinIcon": {"bottom": [0, 0, 0, 1], "top": [1, 1, 1, 1], "accent": [1, 0, 0, 1], "shape": "ring"},
            "Materials": [{"name": "Glove", "color": [0.5, 0.5, 0.5, 1]}], "RopeColor": [1, 1, 1, 1]})");
    }

    static std::vector<std::string> HandNames()
    {
        std::vector<std::string> names;
        for (const game::HandsData& hands : GameDataManager::Hands())
        {
            names.push_back(hands.Name());
        }
        return names;
    }
};

TEST_F(GameDataManagerTest, FreshInstallValuesAndWhatIsSaved)
{
    GameDataManager::Initialize();
    EXPECT_EQ(GameDataManager::CurrentLevel(), 1);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 0);
    EXPECT_EQ(GameDataManager::CurrentSkinIndex(), 0);
    EXPECT_TRUE(GameDataManager::CanShowRateUs());
    EXPECT_EQ(GameDataManager::LastTimeRateUsFiveStarsDate().ticks, 0);
    EXPECT_EQ(GameDataManager::CurrentLocation(), "Locations/Location 1");

    const auto& hands = GameDataManager::Hands();
    ASSERT_GE(hands.size(), 17u);
    EXPECT_EQ(hands[0].GetHandsRarityType(), game::HandsRarityType::Common);
    EXPECT_TRUE(hands[0].Unlocked());
    // The default is false, so this passes only if the first skin's unlock was really written to
    // the store.
    EXPECT_TRUE(SaveManager::Load<bool>("Unlocked" + hands[0].Name(), false));
    EXPECT_EQ(GameDataManager::unlockedSkinsCount, 1);
    // The lists hold indices into `Hands()`. Index 0 is already unlocked, so the first locked
    // common skin is 1.
    EXPECT_EQ(GameDataManager::LockedCommonSkins().front(), 1);
    // Each skin but the unlocked first one must be in one of the three lists: with 17 hands the
    // sizes add up to 16.
    EXPECT_EQ(GameDataManager::LockedCommonSkins().size() + GameDataManager::LockedRareSkins().size() +
                  GameDataManager::OpenedAndLockedEpicSkins().size(),
              hands.size() - 1)
        << "every epic skin starts opened";

    // The defaults passed to these four loads differ from the expected values, so a key that was
    // never saved fails the test.
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentSpecialEnemySkinIndex", 0), -1);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentSpecialRopeSkinIndex", 0), -1);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TargetLevelForSpecialEnemySkin", 0), 5);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TargetLevelForSpecialRopeSkin", 0), 7);
    // Values that only load are not written on a fresh install.
    for (const char* key : {"CurrentLevel", "CurrentLocationIndex", "CurrentSkinIndex", "CanShowRateUs",
                            "LastTimeRateUsFiveStarsDate", "OpenShopCounter", "TotalNumberOfGames"})
    {
        EXPECT_FALSE(SaveManager::Exists(key)) << key;
    }

    EXPECT_GE(GameDataManager::LocationsAfterEndGame().size(), 20u);
    EXPECT_EQ(GameDataManager::SpecialRopeSkins().size(), 4u);
    EXPECT_GE(GameDataManager::SpecialEnemySkins().size(), 4u);
    EXPECT_GE(GameDataManager::NotificationsData().DefaultNotifications.size(), 4u);
    EXPECT_EQ(GameDataManager::SoundPaths().size(), 18u);
    EXPECT_EQ(GameDataManager::SoundPaths()[10], "Sounds/KX_Lets_Go ");
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(GameDataManagerTest, SecondLaunchKeepsTheScheduleAndTheOwnedSkin)
{
    GameDataManager::Initialize();
    // 15 differs from the 5 a fresh level 1 store gets, so a launch that worked the target out
    // again would be noticed.
    SaveManager::Save<std::int32_t>("TargetLevelForSpecialEnemySkin", 15);
    Relaunch();
    EXPECT_EQ(GameDataManager::CurrentSpecialEnemySkinIndex(), -1);
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 15) << "the saved target is left alone";
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialRopeSkin(), 7);
    // The count is built anew at each launch; 2 here would mean the first skin had been counted
    // twice.
    EXPECT_EQ(GameDataManager::unlockedSkinsCount, 1);
}

TEST_F(GameDataManagerTest, AStoreWithALevelButNoScheduleTargetsItsDecade)
{
    // The level must be in the store before `Initialize`, which derives the missing targets from
    // it. Level 23 lies in the decade starting at 20, which gives 20 + 5 = 25 for the enemy skin
    // and 20 + 7 = 27 for the rope. The location index counts from zero, so 22 is Location 23.
    SaveManager::Save<std::int32_t>("CurrentLevel", 23);
    SaveManager::Save<std::int32_t>("CurrentLocationIndex", 22);
    GameDataManager::Initialize();
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialEnemySkin(), 25);
    EXPECT_EQ(GameDataManager::TargetLevelForSpecialRopeSkin(), 27);
    EXPECT_EQ(GameDataManager::CurrentLocation(), "Locations/Location 23");
}

TEST_F(GameDataManagerTest, SkinsAreStablySortedByRarityAndSortedIntoTheLists)
{
    log.ExpectErrors();
    UseScratchContent();
    // File-name order: A (epic), B (common), C (rare), D (common), E (epic, not opened), F (epic, unlocked).
    WriteHands("A", 2);
    WriteHands("B", 0);
    WriteHands("C", 1);
    WriteHands("D", 0);
    WriteHands("E", 2);
    WriteHands("F", 2);
    // Flags are keyed by asset name, so they can be saved before the assets are loaded. Without
    // this one E would start opened, as epic skins do by default.
    SaveManager::Save<bool>("OpenedE", false);
    SaveManager::Save<bool>("UnlockedF", true);
    SaveManager::Save<bool>("UnlockedD", true);
    GameDataManager::Initialize();
    // Rarity decides first and file-name order is kept within a rarity: B and D, then C, then A, E
    // and F. That makes the indices B 0, D 1, C 2, A 3, E 4 and F 5, which the lists below use.
    EXPECT_EQ(HandNames(), (std::vector<std::string>{"B", "D", "C", "A", "E", "F"}));
    // B is unlocked as the first skin and D by its saved flag, so no common skin is left.
    EXPECT_EQ(GameDataManager::LockedCommonSkins(), std::vector<std::int32_t>{});
    EXPECT_EQ(GameDataManager::LockedRareSkins(), std::vector<std::int32_t>{2});
    // Only A at index 3 qualifies: E is not opened and F is already unlocked.
    EXPECT_EQ(GameDataManager::OpenedAndLockedEpicSkins(), std::vector<std::int32_t>{3});
    EXPECT_EQ(GameDataManager::unlockedSkinsCount, 2) << "B and D; the unlocked epic F is not counted";
    // The scratch content has no other assets: each is one error naming its file, and the launch goes on.
    EXPECT_TRUE(log.Contains("LocationsAfterEndGame.json"));
    EXPECT_TRUE(log.Contains("Notifications Data.json"));
}

TEST_F(GameDataManagerTest, ADamagedAssetIsAnErrorNamingItsFileAndFieldAndIsSkipped)
{
    log.ExpectErrors();
    UseScratchContent();
    WriteHands("B", 0);
    // Only the rarity is present, so the template is the first field reported missing. The file
    // must cost one skin and not the launch: B still loads.
    WriteAsset("Hands/Broken", R"({"HandsRarityType": 0})");
    WriteAsset("LocationsAfterEndGame", R"({"LocationsAfterEndGame": [4, 0]})");
    GameDataManager::Initialize();
    EXPECT_EQ(HandNames(), std::vector<std::string>{"B"});
    EXPECT_TRUE(log.Contains("Broken.json: HandsTemplate: missing"));
    EXPECT_TRUE(log.Contains("LocationsAfterEndGame.json: LocationsAfterEndGame[1]"));
}

TEST_F(GameDataManagerTest, BusEventsReachTheStore)
{
    log.ExpectErrors();
    GameDataManager::Initialize();
    int reloads = 0;
    // The hook keeps a reference to the local counter, so it must not fire after this test body
    // has ended.
    GameDataManager::ReloadSceneHook.Add([&reloads] { ++reloads; });
    // Levels count from 1, so 0 is refused with an error and no scene reload.
    vantrel::PubSubManager::Publish(vantrel::LevelSetEvent{0});
    EXPECT_TRUE(log.Contains("Pls set current location"));
    EXPECT_EQ(reloads, 0);
    vantrel::PubSubManager::Publish(vantrel::LevelSetEvent{42});
    EXPECT_EQ(GameDataManager::CurrentLevel(), 42);
    // Level 42 is stored as the zero-based index 41, while the location path uses 42 again.
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentLocationIndex", 0), 41);
    EXPECT_EQ(GameDataManager::CurrentLocation(), "Locations/Location 42");
    EXPECT_EQ(reloads, 1);

    vantrel::PubSubManager::Publish(vantrel::UnlockAllSkinsEvent{});
    for (const game::HandsData& hands : GameDataManager::Hands())
    {
        // The event writes the flag of each skin at once, but the running count stays at 1 until
        // it is rebuilt.
        EXPECT_TRUE(SaveManager::Load<bool>("Unlocked" + hands.Name(), false)) << hands.Name();
    }
    EXPECT_EQ(GameDataManager::unlockedSkinsCount, 1) << "counters wait for the next launch";
}

} // namespace
