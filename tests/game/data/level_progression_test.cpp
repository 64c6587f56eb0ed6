/*
 * Checks how the level number decides the location and the loop count, and what completing,
 * starting or setting a level changes. The fixture resets the static game data, initializes it and
 * installs a cycle of three locations for the levels after 90. The tests then move the level, run
 * one transition and compare the manager's values with those in the save store, so a change that
 * is made in memory but not saved is caught too. Hooks record the order in which the transition's
 * steps run.
 */
#include <gtest/gtest.h>

#include "framework/core/save_manager.h"
#include "game/data/game_data_manager.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using game::GameDataManager;
using vantrel::SaveManager;

class LevelProgression : public testsupport::GameDataTest
{
protected:
    LevelProgression()
    {
        // The manager is static, so a reset comes first. The cycle is set after Initialize so that
        // the tests rest on 12, 45, 60 and not on whatever the initialization leaves.
        GameDataManager::ResetForTests();
        GameDataManager::Initialize();
        GameDataManager::SetLocationsAfterEndGame({12, 45, 60});
    }
    ~LevelProgression() override { GameDataManager::ResetForTests(); }

    static void CompleteFrom(std::int32_t level)
    {
        GameDataManager::SetCurrentLevel(level);
        GameDataManager::LevelComplete();
    }
};

TEST_F(LevelProgression, LocationRuleAndLoopFollowTheCycleAfterLevel90)
{
    struct Case
    {
        std::int32_t level, locationIndex, loop;
    };
    // Cycle entries are 1-based location numbers: level 91 takes the first entry, 12, so index 11.
    // Up to level 90 the index is the level minus one and the loop is 1. Level 94 is three past
    // 91, so the cycle restarts there and the loop becomes 3.
    const Case cases[] = {{1, 0, 1},   {90, 89, 1}, {91, 11, 2}, {92, 44, 2},
                          {93, 59, 2}, {94, 11, 3}, {96, 59, 3}, {97, 11, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GameDataManager::LocationIndexForLevel(c.level), c.locationIndex);
        // LocationIndexForLevel takes the level as an argument, but GetLevelLoop reads the current
        // level, so it has to be set first.
        GameDataManager::SetCurrentLevel(c.level);
        EXPECT_EQ(GameDataManager::GetLevelLoop(), c.loop);
    }
}

TEST_F(LevelProgression, CompletingLevel90EntersTheCycleAndWrapsAfterIt)
{
    CompleteFrom(90);
    EXPECT_EQ(GameDataManager::CurrentLevel(), 91);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentLevel", 0), 91);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentLocationIndex", 0), 11);
    EXPECT_EQ(GameDataManager::GetLevelLoop(), 2);
    // Completing 93 makes the level 94, and (94 - 91) % 3 = 0 selects entry 12 again.
    CompleteFrom(93);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 11) << "level 94 plays the first entry again";
}

TEST_F(LevelProgression, CompletingEndsSpecialSkinsClearsTheSnapshotAndRunsTheAnalyticsFirst)
{
    // Both indexes start at something other than -1, so the -1 found later can only come from the
    // completion.
    GameDataManager::SetCurrentSpecialEnemySkinIndex(2);
    GameDataManager::SetCurrentSpecialRopeSkinIndex(0);
    SaveManager::SaveRecord("CurrentGamePlayProgress", R"({"Level_number": 4})");
    std::int32_t levelSeenByAnalytics = 0;
    GameDataManager::LevelCompleteAnalyticsHook.Add([&levelSeenByAnalytics]
                                                    { levelSeenByAnalytics = GameDataManager::CurrentLevel(); });
    CompleteFrom(4);
    EXPECT_EQ(levelSeenByAnalytics, 4);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentSpecialEnemySkinIndex", 0), -1);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentSpecialRopeSkinIndex", 0), -1);
    // A cleared snapshot is a record with the text "null"; the fallback "" tells it apart from a
    // record that does not exist.
    EXPECT_EQ(SaveManager::LoadRecord("CurrentGamePlayProgress").value_or(""), "null");
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 4);
}

TEST_F(LevelProgression, StartingTwiceCountsTwoGamesAndResetsRevives)
{
    int timers = 0;
    GameDataManager::ActivateTimerForSaveGamePlayProgressAction.Add([&timers] { ++timers; });
    GameDataManager::StartLevel();
    GameDataManager::Revive();
    GameDataManager::Revive();
    EXPECT_EQ(GameDataManager::ReviveCount(), 2);
    GameDataManager::StartLevel();
    EXPECT_EQ(GameDataManager::ReviveCount(), 0);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TotalNumberOfGames", 0), 2);
    EXPECT_EQ(timers, 2);
    EXPECT_GT(GameDataManager::StartLevelTime().ticks, 0);
}

TEST_F(LevelProgression, LevelSetToOneReturnsToTheFirstLocationAndReloads)
{
    // Leaves the level at 31, so the return to level 1 is a real change.
    CompleteFrom(30);
    int reloads = 0;
    std::string loaded;
    GameDataManager::ReloadSceneHook.Add([&reloads] { ++reloads; });
    GameDataManager::LoadLocationHook.Add([&loaded](const std::string& path) { loaded = path; });
    GameDataManager::LevelSet(vantrel::LevelSetEvent{1});
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentLevel", 0), 1);
    // The fallback is -1 because 0 is the expected value; a missing key would fail the check.
    EXPECT_EQ(SaveManager::Load<std::int32_t>("CurrentLocationIndex", -1), 0);
    EXPECT_EQ(loaded, "Locations/Location 1");
    EXPECT_EQ(reloads, 1);
}

TEST_F(LevelProgression, AnEmptyCycleIsAnErrorAndKeepsTheLastLocation)
{
    log.ExpectErrors();
    GameDataManager::SetLocationsAfterEndGame({});
    // The level becomes 96, which needs the cycle. With no entries the index falls back to 89, the
    // location of level 90, and the loop stays at 1.
    CompleteFrom(95);
    EXPECT_EQ(GameDataManager::CurrentLocationIndex(), 89);
    EXPECT_EQ(GameDataManager::GetLevelLoop(), 1);
    EXPECT_TRUE(log.Contains("LocationsAfterEndGame is empty"));
}

} // namespace
