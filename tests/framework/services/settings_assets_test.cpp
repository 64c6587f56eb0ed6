/*
 * Feeds faulty settings JSON to the resource loader and checks that each error names the file and
 * the field, then loads the assets the game ships with. A faulty asset is written to a temp
 * directory, and the content root points there for that single load. The root is shared by the
 * process, so the fixture remembers it and puts it back.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "framework/core/pooling_settings.h"
#include "framework/services/debugging_settings.h"
#include "framework/services/game_currency_settings.h"
#include "framework/services/graphics_quality_settings.h"
#include "tests/support/temp_dir.h"

namespace
{

/// Bad settings assets are refused with the file and the field named; the shipped ones load.
class SettingsAssets : public ::testing::Test
{
protected:
    SettingsAssets() : shippedRoot(engine::Resources::ContentRoot()) {}
    ~SettingsAssets() override { engine::Resources::SetContentRoot(shippedRoot); }

    void Write(const std::string& path, const std::string& json)
    {
        const auto file = content.Path() / (path + ".json");
        // The path may contain folders, which a file stream does not create by itself.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << json;
    }
    template <typename T>
    std::string ErrorOf(const std::string& json)
    {
        // Each call overwrites the same file, so only the returned text outlives it.
        Write("Asset", json);
        engine::Resources::SetContentRoot(content.Path());
        auto loaded = engine::Resources::Load<T>("Asset");
        engine::Resources::SetContentRoot(shippedRoot);
        // An asset that loads gives an empty text, in which neither name can be found, so a fault
        // that is accepted fails the test.
        return loaded ? std::string() : loaded.Error();
    }

    std::filesystem::path shippedRoot;
    testsupport::TempDir content;
};

TEST_F(SettingsAssets, FaultsNameTheFileAndTheField)
{
    struct Case
    {
        std::string error;
        std::string names;
    };
    // The cases are a negative amount, a missing original, display steps that fall from 1e6 to
    // 1000 instead of rising, a step of 0, a scale of 0 and a string where a boolean belongs.
    // Elements of a braced list are evaluated in order, so the calls do not disturb each other's
    // file.
    const std::vector<Case> cases = {
        {ErrorOf<vantrel::PoolingSettings>(R"({"poolsSettings": [{"original": "A", "amount": -1}]})"),
         "poolsSettings[0].amount"},
        {ErrorOf<vantrel::PoolingSettings>(R"({"poolsSettings": [{"amount": 2}]})"), "original"},
        {ErrorOf<vantrel::GameCurrencySettings>(
             R"({"currencyDisplaySettings": [{"suffix": "M", "amount": 1e6}, {"suffix": "K", "amount": 1000}]})"),
         "amount"},
        {ErrorOf<vantrel::GameCurrencySettings>(R"({"currencyDisplaySettings": [{"suffix": "K", "amount": 0}]})"),
         "amount"},
        {ErrorOf<vantrel::GraphicsQualitySettings>(
             R"({"memoryTreshold": 0, "targetFrameRate": 60, "resolutionScale": 0, "qualityLevel": 0})"),
         "resolutionScale"},
        {ErrorOf<vantrel::DebuggingSettings>(R"({"logsEnabled": "yes"})"), "logsEnabled"},
    };
    for (const Case& c : cases)
    {
        EXPECT_NE(c.error.find("Asset.json"), std::string::npos) << c.error;
        EXPECT_NE(c.error.find(c.names), std::string::npos) << c.error;
    }
}

TEST_F(SettingsAssets, TheShippedAssetsLoad)
{
    auto debugging = engine::Resources::Load<vantrel::DebuggingSettings>("Debugging System/Settings");
    // Stops the test on failure, since the next line reads through the result.
    ASSERT_TRUE(debugging) << debugging.Error();
    EXPECT_FALSE(debugging->logsEnabled) << "the game ships with its log off";
    auto pools = engine::Resources::Load<vantrel::PoolingSettings>("Pooling System/Settings");
    EXPECT_TRUE(pools) << pools.Error();
    auto money = engine::Resources::Load<vantrel::GameCurrencySettings>("Game Currency System/Settings");
    ASSERT_TRUE(money) << money.Error();
    // Loading is not enough here: a list without steps would be valid but would leave large
    // amounts without a suffix.
    EXPECT_FALSE(money->DisplaySettings().empty());
}

} // namespace
