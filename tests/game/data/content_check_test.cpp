/*
 * Runs the content check over the real content folder and over damaged copies of it, and looks at
 * the fault strings it returns. The check reads whichever folder the resource root names, so each
 * damaged case writes its files into the scratch folder and points the root there before running
 * it. The fixture's destructor puts the real root back, even when an assertion ends a test early.
 */
#include <gtest/gtest.h>

#include "game/data/content_check.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using ContentCheckTest = testsupport::GameDataTest;

TEST_F(ContentCheckTest, TheShippedContentHasNoFault)
{
    const std::vector<std::string> faults = game::ContentCheck::Run();
    // The message is evaluated only when the expectation fails, so `front()` is never called on an
    // empty list.
    EXPECT_TRUE(faults.empty()) << faults.front();
}

TEST_F(ContentCheckTest, EveryFaultIsOneLineNamingItsFile)
{
    UseScratchContent();
    // 3 is an accepted location and 95 is too high, so the fault must name index 1, the second
    // entry.
    WriteAsset("LocationsAfterEndGame", R"({"LocationsAfterEndGame": [3, 95]})");
    WriteAsset("Some System/Settings", R"({"broken": )");
    const std::vector<std::string> faults = game::ContentCheck::Run();
    const auto has = [&faults](const std::string& fragment) {
        return std::any_of(faults.begin(), faults.end(),
                           [&](const std::string& f) { return f.find(fragment) != f.npos; });
    };
    EXPECT_TRUE(has("Settings.json")) << "a malformed settings file";
    EXPECT_TRUE(has("LocationsAfterEndGame.json: LocationsAfterEndGame[1]"));
    EXPECT_TRUE(has("Hands: expected at least 1 assets"));
    EXPECT_TRUE(has("Notifications Data.json"));
}

TEST_F(ContentCheckTest, FrameworkSettingsFaultsNameTheFileAndTheField)
{
    // The shipped content with one settings asset changed at a time.
    struct Case
    {
        std::string resourcePath, json, fault;
    };
    const Case cases[] = {
        {"Debugging System/Settings", R"({"logsEnabled": "yes"})", "Debugging System/Settings.json: logsEnabled"},
        {"Advertising System/Settings", R"({"appId": "x", "adLoadDelay": -1})",
         "Advertising System/Settings.json: adLoadDelay"},
        {"Advertising System/Settings",
         R"({"appId": "x", "adLoadDelay": 1, "adUnitsSettings": "Advertising System/None"})",
         "Advertising System/None"},
        {"Pooling System/Settings", R"({"poolsSettings": [{"original": "A", "amount": -1}]})",
         "Pooling System/Settings.json: poolsSettings[0].amount"},
        {"Graphics System/2 Medium", R"({"memoryTreshold": 0, "targetFrameRate": 60, "qualityLevel": 1})",
         "Graphics System/2 Medium.json: resolutionScale"},
        {"Store Review System/Settings", R"({})", "Store Review System/Settings.json"},
        {"Offline System/Settings", R"([])", "Offline System/Settings.json"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.resourcePath + " " + c.json);
        // Each case starts from a new copy, so the asset damaged by the previous case cannot add a
        // second fault.
        std::filesystem::remove_all(content.Path());
        std::filesystem::copy(realContent, content.Path(), std::filesystem::copy_options::recursive);
        WriteAsset(c.resourcePath, c.json);
        UseScratchContent();
        const std::vector<std::string> faults = game::ContentCheck::Run();
        engine::Resources::SetContentRoot(realContent);
        // The untouched copy yields no faults, so exactly one means the changed asset was reported
        // once and nothing else was disturbed.
        ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? "no fault" : faults[0] + " / " + faults.back());
        EXPECT_NE(faults[0].find(c.fault), std::string::npos) << faults[0];
    }
}

} // namespace
