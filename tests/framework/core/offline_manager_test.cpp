/*
 * Follows OfflineManager from reading its settings through launch, focus loss and pause to the
 * absence it works out, and then checks the SaveManager calls beneath it. A settings file in a
 * temp content folder supplies the minimum and maximum absence, and saved times placed in the past
 * stand for a long absence without any waiting. Initialize reads both and may raise signals
 * itself, so whether a test subscribes before or after it decides what gets counted. The last
 * tests cover save defaults, deletion and reserved key names.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "framework/core/offline_manager.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_save_keys.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using vantrel::OfflineManager;
using vantrel::SaveManager;
using vantrel::VantrelSaveKeys;

/// Offline settings written into a temp content folder.
class OfflineSignals : public testsupport::FrameworkTest
{
protected:
    OfflineSignals() : savedRoot(engine::Resources::ContentRoot())
    {
        // The settings are only read when a test calls Initialize, so a test can still replace
        // this file in its body.
        WriteSettings(60, 3600);
        engine::Resources::SetContentRoot(content.Path());
    }
    // Runs before the temp folder member is destroyed, so the content root does not go on pointing
    // at a removed folder.
    ~OfflineSignals() override { engine::Resources::SetContentRoot(savedRoot); }

    void WriteSettings(int minDelta, int maxDelta)
    {
        std::filesystem::create_directories(content.Path() / "Offline System");
        // The temporary stream truncates any earlier file and closes at the end of the statement,
        // so the whole text is on disk before the next read.
        std::ofstream(content.Path() / "Offline System" / "Settings.json")
            << R"({"minDeltaSeconds": )" << minDelta << R"(, "maxDeltaSeconds": )" << maxDelta << "}";
    }

    // Called before Initialize it also counts the signals of the launch itself; called after, only
    // later ones.
    void Count()
    {
        OfflineManager::OnGoToOffline.Add([this] { ++offline; });
        OfflineManager::OnReturnToOnline.Add([this] { ++online; });
        OfflineManager::OnOfflineThresholdPassed.Add([this] { ++thresholds; });
    }

    testsupport::TempDir content;
    std::filesystem::path savedRoot;
    int offline = 0;
    int online = 0;
    int thresholds = 0;
};

TEST_F(OfflineSignals, FirstLaunchCountsNoAbsenceAndWritesNothing)
{
    bool raisedAtLaunch = false;
    // Subscribed ahead of Initialize because the launch itself raises this signal, even with no
    // saved time.
    OfflineManager::OnReturnToOnline.Add([&] { raisedAtLaunch = true; });
    OfflineManager::Initialize();
    EXPECT_TRUE(raisedAtLaunch);
    EXPECT_NEAR(OfflineManager::OfflineTime(), 0.0f, 1.0f);
    EXPECT_NEAR(OfflineManager::OfflineTimeRate(), 0.0f, 1e-3f);
    EXPECT_FALSE(OfflineManager::IsOfflineThresholdPassed());
    // Launching only reads the saved times; they are written when the app goes offline.
    EXPECT_FALSE(SaveManager::Exists(VantrelSaveKeys::LastTimeOnline));
    EXPECT_FALSE(SaveManager::Exists(VantrelSaveKeys::LastTimeOnlineEarnings));
    EXPECT_EQ(OfflineManager::Settings().MaxDeltaSeconds(), 3600);
}

TEST_F(OfflineSignals, FocusLossThenPauseGoesOfflineTwiceAndSavesTwice)
{
    OfflineManager::Initialize();
    Count();
    Frames(1);
    runtime->SetFocus(false);
    const double firstSave = SaveManager::Load(VantrelSaveKeys::LastTimeOnline, 0.0);
    runtime->SetPaused(true);
    const double secondSave = SaveManager::Load(VantrelSaveKeys::LastTimeOnline, 0.0);
    // Losing focus and pausing are not merged: each raises the signal and saves, and each return
    // below raises its own signal too.
    EXPECT_EQ(offline, 2);
    EXPECT_GT(firstSave, 0.0);
    // Not strictly greater, since both saves can fall on the same clock reading.
    EXPECT_GE(secondSave, firstSave);
    EXPECT_TRUE(SaveManager::Exists(VantrelSaveKeys::LastTimeOnlineEarnings));

    runtime->SetPaused(false);
    runtime->SetFocus(true);
    EXPECT_EQ(online, 2);
}

TEST_F(OfflineSignals, ALongAbsencePassesTheThresholdAndFreezesTheEarningsTime)
{
    const double now = OfflineManager::Now();
    SaveManager::Save(VantrelSaveKeys::LastTimeOnline, now - 120.0);
    SaveManager::Save(VantrelSaveKeys::LastTimeOnlineEarnings, now - 1800.0);
    Count();
    OfflineManager::Initialize();
    EXPECT_TRUE(OfflineManager::IsOfflineThresholdPassed());
    EXPECT_NEAR(OfflineManager::OfflineTime(), 120.0f, 2.0f);
    // The rate comes from the earnings time and not from the 120 seconds above: 1800 / 3600 = 0.5,
    // where the last online time would give about 0.03.
    EXPECT_NEAR(OfflineManager::OfflineTimeRate(), 0.5f, 0.01f);
    EXPECT_EQ(online, 1);
    EXPECT_EQ(thresholds, 1);

    // Past the threshold, going offline leaves the earnings time alone...
    OfflineManager::ProcessGoToOfflineAction();
    // The old value must stay, because overwriting it with the current time would lose the 1800
    // seconds not yet reset.
    EXPECT_NEAR(SaveManager::Load(VantrelSaveKeys::LastTimeOnlineEarnings, 0.0), now - 1800.0, 1e-3);
    // ...until it is reset.
    OfflineManager::ResetLastTimeOnline();
    EXPECT_FALSE(OfflineManager::IsOfflineThresholdPassed());
    EXPECT_FALSE(SaveManager::Exists(VantrelSaveKeys::LastTimeOnlineEarnings));
}

TEST_F(OfflineSignals, AZeroMaximumGivesARateOfZeroAndNoThresholdSignal)
{
    // Replaces the fixture's file before Initialize reads it.
    WriteSettings(0, 0);
    SaveManager::Save(VantrelSaveKeys::LastTimeOnline, OfflineManager::Now() - 50.0);
    Count();
    OfflineManager::Initialize();
    EXPECT_TRUE(OfflineManager::IsOfflineThresholdPassed());
    // With a maximum of 0 the rate would be a division by zero, so it is 0. The threshold flag is
    // still set, as 50 seconds exceed the minimum of 0, but the signal is held back.
    EXPECT_EQ(OfflineManager::OfflineTimeRate(), 0.0f);
    EXPECT_EQ(thresholds, 0);
}

TEST_F(OfflineSignals, BrokenSettingsAreReportedAndTheSignalsStillWork)
{
    log.ExpectErrors();
    // A string where a number is expected, so the file parses as JSON and fails on the type of one
    // key.
    std::ofstream(content.Path() / "Offline System" / "Settings.json") << R"({"minDeltaSeconds": "soon"})";
    OfflineManager::Initialize();
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("Settings.json: minDeltaSeconds"), std::string::npos) << log.Errors().front();
    Count();
    runtime->SetFocus(false);
    EXPECT_EQ(offline, 1);
}

using SaveFacade = testsupport::FrameworkTest;

TEST_F(SaveFacade, DefaultsLeaveKeysAbsentAndDeleteAllEmptiesTheStore)
{
    EXPECT_TRUE(SaveManager::Load(VantrelSaveKeys::IsVibrationOn, true));
    // Load returns the caller's default without storing it, so the key stays absent.
    EXPECT_FALSE(SaveManager::Exists(VantrelSaveKeys::IsVibrationOn));
    SaveManager::Delete("never saved");

    SaveManager::Save(VantrelSaveKeys::IsMuted, true);
    SaveManager::Save(VantrelSaveKeys::CurrencyAmount, 12.5f);
    SaveManager::Save(VantrelSaveKeys::AdsWatchCounterSaveKey, 3);
    SaveManager::SaveRecord("Progress", R"({"level":4})");
    EXPECT_TRUE(SaveManager::Load(VantrelSaveKeys::IsMuted, false));
    // 12.5 has an exact float value, so an exact comparison is fine here.
    EXPECT_EQ(SaveManager::Load(VantrelSaveKeys::CurrencyAmount, 0.0f), 12.5f);
    EXPECT_EQ(SaveManager::Load(VantrelSaveKeys::AdsWatchCounterSaveKey, 0), 3);
    EXPECT_EQ(SaveManager::LoadRecord("Progress"), std::optional<std::string>(R"({"level":4})"));

    SaveManager::DeleteAll();
    for (auto key :
         {VantrelSaveKeys::IsMuted, VantrelSaveKeys::CurrencyAmount, VantrelSaveKeys::AdsWatchCounterSaveKey})
    {
        EXPECT_FALSE(SaveManager::Exists(key)) << key;
    }
    EXPECT_EQ(SaveManager::Load(VantrelSaveKeys::AdsWatchCounterSaveKey, 0), 0);
    EXPECT_FALSE(SaveManager::LoadRecord("Progress").has_value());
}

TEST(VantrelSaveKeysTest, ReservedNamesAndPrefixes)
{
    // Some names are reserved whole and others as prefixes: "VL_UP_3" and "VL_UPLS_speed" match by
    // their beginnings, while "VL_S" matches only in full, which is why "VL_SOUND" below is free.
    for (auto key : {"VL_S", "VL_H", "VL_CRI", "VL_CRP", "VL_LSRDT", "VL_UP_3", "VL_UPLS_speed"})
    {
        EXPECT_TRUE(VantrelSaveKeys::IsReserved(key)) << key;
    }
    for (auto key : {"VL_M", "VL_CA", "CurrentLevel", "VL_SOUND"})
    {
        EXPECT_FALSE(VantrelSaveKeys::IsReserved(key)) << key;
    }
}

} // namespace
