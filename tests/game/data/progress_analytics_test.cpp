/*
 * Checks the analytics that depend on saved progress: the first launch time, play time thresholds,
 * levels reached early after installing, and the report on a level cut short by closing the app. A
 * test usually writes to the save store, calls Launch to act out a start of the app on that store,
 * drives the managers, and then reads the events back from the Firebase or AppMetrica sink. The
 * order matters, because the managers pick up stored values during Launch. Where a test launches
 * again, it checks what survives a restart.
 */
#include <gtest/gtest.h>

#include "framework/core/save_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/app_metrica_manager.h"
#include "game/data/current_game_play_progress.h"
#include "game/data/game_data_manager.h"
#include "game/data/special_analytics_manager.h"
#include "tests/framework/services/analytics_fixture.h"

namespace
{

using engine::DateTime;
using game::GameDataManager;
using game::SpecialAnalyticsManager;
using vantrel::SaveManager;
using Names = std::vector<std::string>;

/// The real content launched on a fresh store, with AppMetrica and Firebase writing their sinks.
class ProgressAnalytics : public testsupport::AnalyticsTest
{
protected:
    ProgressAnalytics()
    {
        Launch();
        vantrel::AnalyticsManager::Initialize();
        vantrel::AppMetricaManager::Initialize();
        StartFirebase();
    }
    ~ProgressAnalytics() override
    {
        SpecialAnalyticsManager::ResetForTests();
        GameDataManager::ResetForTests();
    }

    /// The two launch steps of a start of the app, on whatever the store holds.
    static void Launch()
    {
        // Only the static state of the two managers is reset here and the store is left alone, so
        // saved values outlive this call as they would a restart.
        SpecialAnalyticsManager::ResetForTests();
        GameDataManager::ResetForTests();
        GameDataManager::Initialize();
        SpecialAnalyticsManager::Initialize();
    }
    static DateTime HoursAgo(double hours)
    {
        // The product is formed in double and cut to whole ticks at the end, so fractions of an
        // hour work: HoursAgo(12.0 / 3600) is twelve seconds ago.
        return DateTime{DateTime::Now().ticks - std::int64_t(hours * 3600 * double(DateTime::TicksPerSecond))};
    }
    // One CheckPlayTimeEvent call counts as one second of play, so the tests pass through minutes
    // of play time without waiting.
    static void Ticks(int seconds)
    {
        for (int i = 0; i < seconds; ++i)
        {
            SpecialAnalyticsManager::CheckPlayTimeEvent();
        }
    }
    /// Firebase events sent since the last call.
    Names NewMilestones()
    {
        // Returns the part of the sink's list beyond the first seen entries and then moves seen to
        // the end. If one event was read before and the list now holds three, the last two are
        // returned. The list may only grow between calls, otherwise the start would lie past the
        // end.
        const Names all = SinkEvents("firebase");
        Names fresh(all.begin() + std::ptrdiff_t(seen), all.end());
        seen = all.size();
        return fresh;
    }
    // Gives the parameters of the level_finish events in the order they were written. The ordered
    // JSON type keeps the key order, which lets a test compare a whole dump as text.
    std::vector<nlohmann::ordered_json> LevelFinishes() const
    {
        std::vector<nlohmann::ordered_json> finishes;
        for (const auto& line : Sink("appmetrica"))
        {
            if (line["event"] == "level_finish")
            {
                finishes.push_back(line["parameters"]);
            }
        }
        return finishes;
    }
    static game::CurrentGamePlayProgress StoredSnapshot()
    {
        // A missing record is read as "null" and fails the expectation below. That expectation
        // does not stop the test, so a default snapshot is returned instead of reading an empty
        // optional.
        const auto stored = game::CurrentGamePlayProgress::FromJsonText(
            SaveManager::LoadRecord("CurrentGamePlayProgress").value_or("null"));
        EXPECT_TRUE(stored.has_value());
        return stored.value_or(game::CurrentGamePlayProgress{});
    }

    // Number of Firebase events NewMilestones has already handed out. Launch does not touch it, so
    // events from before a restart are not returned twice.
    std::size_t seen = 0;
};

TEST_F(ProgressAnalytics, FirstLaunchStoresItsTimeLaterLaunchesKeepItAndTheAdManagerReadsIt)
{
    const DateTime first = SaveManager::Load<DateTime>("FirstTimeLaunchGame", {});
    EXPECT_LE(DateTime::Now().ticks - first.ticks, 5 * DateTime::TicksPerSecond);
    // A fatal check, because the next line calls this callable and must not do so when it is
    // unset.
    ASSERT_TRUE(vantrel::AdvertisingManager::FirstLaunchTime);
    EXPECT_EQ(vantrel::AdvertisingManager::FirstLaunchTime(), first);

    SaveManager::Save<DateTime>("FirstTimeLaunchGame", HoursAgo(50));
    // The expected value is read back from the store and not taken from HoursAgo, so the
    // comparison uses the time in the form in which it was stored.
    const DateTime earlier = SaveManager::Load<DateTime>("FirstTimeLaunchGame", {});
    Launch();
    EXPECT_EQ(SpecialAnalyticsManager::FirstTimeLaunchGame(), earlier);
    EXPECT_EQ(SaveManager::Load<DateTime>("FirstTimeLaunchGame", {}), earlier);
    EXPECT_EQ(vantrel::AdvertisingManager::FirstLaunchTime(), earlier);
}

TEST_F(ProgressAnalytics, PlayTimeEventsAreSentOnceAtTheirThresholdsAndSaveTheTotal)
{
    // Saved before Launch, because the total is loaded there. One tick then gives 499, just under
    // the first threshold, and the next gives exactly 500.
    SaveManager::Save<std::int32_t>("TotalPlayGameTime", 498);
    Launch();
    Ticks(1);
    EXPECT_TRUE(NewMilestones().empty()) << "499 seconds send nothing";
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TotalPlayGameTime", 0), 498) << "not saved before ten seconds";
    Ticks(1);
    EXPECT_EQ(NewMilestones(), Names{"playtime_500"});
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TotalPlayGameTime", 0), 500) << "saved at once with the event";
    EXPECT_TRUE(SaveManager::Load<bool>("Playtime500EventActivated", false));

    // Nine ticks make 509 in memory while the store still holds 500; the tenth writes 510.
    Ticks(9);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TotalPlayGameTime", 0), 500);
    Ticks(1);
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TotalPlayGameTime", 0), 510) << "every ten seconds";
    EXPECT_TRUE(NewMilestones().empty());

    Launch(); // the flag survives: 500 is not sent again
    // Counts on from the stored 510 to 530, past the threshold whose flag is already set.
    Ticks(20);
    EXPECT_TRUE(NewMilestones().empty());
    EXPECT_EQ(SpecialAnalyticsManager::TotalPlayGameTime(), 530);
}

TEST_F(ProgressAnalytics, ALoadedTotalPastTwoThresholdsSendsBothInOneTick)
{
    SaveManager::Save<std::int32_t>("TotalPlayGameTime", 900);
    Launch();
    Ticks(1);
    // The first tick makes the total 901, past both 500 and 800 with neither flag set, so both
    // events go out, lowest first. The extra parentheses keep the comma inside the braces from
    // splitting the macro's arguments.
    EXPECT_EQ(NewMilestones(), (Names{"playtime_500", "playtime_800"}));
    // 901 + 199 = 1100, so the third event is due on exactly its threshold.
    Ticks(199);
    EXPECT_EQ(NewMilestones(), Names{"playtime_1100"});
    EXPECT_EQ(SaveManager::Load<std::int32_t>("TotalPlayGameTime", 0), 1100);
    for (const char* flag : {"Playtime500EventActivated", "Playtime800EventActivated", "Playtime1100EventActivated"})
    {
        EXPECT_TRUE(SaveManager::Load<bool>(flag, false)) << flag;
    }
}

TEST_F(ProgressAnalytics, LevelsCompletedOnTheFirstDayOrInTheFirstWeekAreReported)
{
    struct Case
    {
        double hoursSinceFirstLaunch;
        std::int32_t level;
        Names sent;
    };
    // Levels 30, 35 and 40 count within the first 24 hours, and 50, 60 and 70 within the first
    // 168. The limits are tried from both sides: 23.9 against 24.5 hours, and 167 against 169.
    // Elapsed hours decide, not the calendar date. Levels 31 and 90 send nothing even when they
    // are early enough.
    const Case cases[] = {
        {20, 30, {"level_d0_30"}},
        {30, 30, {}},
        {23.9, 35, {"level_d0_35"}},
        {1, 40, {"level_d0_40"}},
        {20, 31, {}},
        {130, 50, {"level_d7_50"}},
        {20, 60, {"level_d7_60"}},
        {167, 70, {"level_d7_70"}},
        {169, 70, {}},
        {24.5, 35, {}},
        {2, 90, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hoursSinceFirstLaunch << " h, level " << c.level);
        // The launch time is rewritten for each case and must be stored before Launch reads it.
        // The closest case is six minutes from its limit, so the running time of the test does not
        // tip it over.
        SaveManager::Save<DateTime>("FirstTimeLaunchGame", HoursAgo(c.hoursSinceFirstLaunch));
        Launch();
        GameDataManager::SetCurrentLevel(c.level);
        GameDataManager::LevelComplete(); // the check runs as its first step, on the level just completed
        EXPECT_EQ(NewMilestones(), c.sent);
    }
}

TEST_F(ProgressAnalytics, ALevelLeftByClosingTheAppIsReportedOnceAsGameClosed)
{
    // The level controller's part: its snapshot routine and its figures.
    GameDataManager::ActivateTimerForSaveGamePlayProgressAction.Add(
        [] { SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false); });
    // Eight enemies with three down gives 3 * 100 / 8 = 37 after integer division, and the true
    // flag turns the level type into "boss" in the report below.
    SpecialAnalyticsManager::LevelRunFiguresHook = [] { return game::LevelRunFigures{8, 3, true}; };
    GameDataManager::SetCurrentLevel(12);
    GameDataManager::SetCurrentLocationIndex(11);
    GameDataManager::StartLevel();
    EXPECT_EQ(StoredSnapshot().Time, 0) << "the first snapshot is written at once";
    GameDataManager::Revive();
    // Moving the start back replaces a real wait. The snapshot has to be saved again afterwards,
    // since the one written by StartLevel holds neither these twelve seconds nor the revive.
    GameDataManager::SetStartLevelTime(HoursAgo(12.0 / 3600)); // twelve seconds into the level
    SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false);

    Launch(); // the app was killed: the next start of the game scene reports it
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    const auto finishes = LevelFinishes();
    ASSERT_EQ(finishes.size(), 1u);
    // The single start gives level_count 1 and the single revive gives continue 1. The text
    // comparison also fixes the order of the keys.
    EXPECT_EQ(finishes[0].dump(), R"({"level_number":12,"level_name":"level_12","level_count":1,)"
                                  R"("result":"game_closed","time":12,"progress":37,"continue":1,)"
                                  R"("level_loop":1,"level_type":"boss"})");
    // The report leaves "null" behind, which is why the second restart below finds nothing to
    // send.
    EXPECT_EQ(SaveManager::LoadRecord("CurrentGamePlayProgress").value_or(""), "null");

    Launch();
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_EQ(LevelFinishes().size(), 1u) << "restarting again sends nothing";
}

TEST_F(ProgressAnalytics, AFinishedLevelLeavesNothingToReport)
{
    GameDataManager::ActivateTimerForSaveGamePlayProgressAction.Add(
        [] { SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false); });
    // Each StartLevel writes a snapshot through the action above, so both ways of ending a level,
    // completing it and finally losing it, have one to clear.
    GameDataManager::StartLevel();
    GameDataManager::LevelComplete();
    GameDataManager::StartLevel();
    SpecialAnalyticsManager::SaveCurrentGamePlayProgress(true); // the level failed screen, finally lost
    Launch();
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_TRUE(LevelFinishes().empty());
}

TEST_F(ProgressAnalytics, SnapshotProgressOfALevelWithoutEnemiesIsZero)
{
    struct Case
    {
        std::optional<game::LevelRunFigures> figures; // none: the level controller is not connected
        std::int32_t progress;
        std::string type;
    };
    // Progress is a percentage cut to a whole number: 2 of 3 gives 66. With zero enemies the
    // division has no meaning and the answer is 0, the same as when no hook is set.
    const Case cases[] = {
        {game::LevelRunFigures{0, 0, false}, 0, "normal"},
        {std::nullopt, 0, "normal"},
        {game::LevelRunFigures{3, 2, false}, 66, "normal"},
        {game::LevelRunFigures{5, 5, true}, 100, "boss"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.progress);
        // The hook is static and would keep the figures of the previous case, so it is emptied
        // before the case without figures can be tried.
        SpecialAnalyticsManager::LevelRunFiguresHook = nullptr;
        if (c.figures)
        {
            // The figures are copied into the lambda, so the hook does not depend on the loop
            // variable.
            SpecialAnalyticsManager::LevelRunFiguresHook = [figures = *c.figures] { return figures; };
        }
        GameDataManager::StartLevel();
        SpecialAnalyticsManager::SaveCurrentGamePlayProgress(false);
        const game::CurrentGamePlayProgress snapshot = StoredSnapshot();
        EXPECT_EQ(snapshot.Progress, c.progress);
        EXPECT_EQ(snapshot.Level_type, c.type);
        EXPECT_EQ(snapshot.Result, "lose");
    }
}

TEST_F(ProgressAnalytics, ADamagedSnapshotIsLoggedOnceAndCleared)
{
    log.ExpectErrors();
    // The level number is text where a number is expected, so the snapshot cannot be read. The
    // first check logs that and clears the record; the error count staying at 1 after the second
    // check shows that the clearing happened.
    SaveManager::SaveRecord("CurrentGamePlayProgress", R"({"Level_number": "twelve"})");
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(LevelFinishes().empty());
    SpecialAnalyticsManager::CheckCurrentGamePlayProgress();
    EXPECT_EQ(log.Errors().size(), 1u);
}

} // namespace
