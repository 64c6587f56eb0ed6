/*
 * Checks the local ad network's answers frame by frame, then the loading of its settings from
 * JSON. The first test steps a runtime with chosen frame lengths and counts callbacks before and
 * after the configured latency. The second points the content root at a temporary folder, rewrites
 * one settings file there for each case, and restores the root before loading the regular
 * settings.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/resources.h"
#include "engine/services/local_ad_network.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

using engine::AdFailure;
using engine::LocalAdNetwork;
using engine::LocalAdNetworkSettings;

TEST(LocalAdNetwork, AnswersOnLaterFramesWithItsConfigurationAndItsFillRate)
{
    testsupport::LogCapture log;
    engine::Runtime runtime;
    LocalAdNetworkSettings settings;
    settings.fillRate = 0.5f;
    settings.loadLatencySeconds = 0.25f;
    settings.countryCode = "FR";
    settings.consentDialogState = 2;
    LocalAdNetwork& network = runtime.AddSystem<LocalAdNetwork>(settings);
    EXPECT_EQ(engine::AdNetwork::Current(), &network);

    int ready = 0;
    // Handlers are added before Initialize, so an answer given too early, from inside the call,
    // would be counted as well.
    network.OnSdkInitialized.Add(
        [&](engine::AdSdkConfiguration configuration)
        {
            ++ready;
            EXPECT_EQ(configuration.countryCode, "FR");
            EXPECT_EQ(configuration.consentDialogState, engine::ConsentDialogState::DoesNotApply);
        });
    int filled = 0;
    int unfilled = 0;
    network.OnRewardedAdLoaded.Add([&](std::string, engine::AdInfo) { ++filled; });
    network.OnRewardedAdLoadFailed.Add(
        [&](std::string, engine::AdError error)
        {
            EXPECT_EQ(error.code, engine::AdNetwork::NoFillCode);
            ++unfilled;
        });
    network.Initialize();
    EXPECT_EQ(ready, 0); // never from inside the call
    runtime.Frame(1.0 / 60.0);
    EXPECT_EQ(ready, 1);

    // With a fill rate of 0.5, 400 loads should fill about 200 times with a standard deviation of
    // 10, so the bounds of 150 and 250 lie five deviations out and a random failure is very
    // unlikely.
    for (int i = 0; i < 400; ++i)
    {
        network.LoadRewardedAd("unit");
    }
    // 0.2 s is short of the 0.25 s latency; the next frame brings the total to 0.3 s and releases
    // all the answers.
    runtime.Frame(0.2);
    EXPECT_EQ(filled + unfilled, 0); // the latency has not passed
    runtime.Frame(0.1);
    EXPECT_EQ(filled + unfilled, 400);
    EXPECT_GT(filled, 150);
    EXPECT_LT(filled, 250);
}

TEST(LocalAdNetwork, SettingsAssetFaultsNameTheField)
{
    testsupport::TempDir content;
    // The content root is shared by the whole process, so it is kept here to be put back.
    const std::filesystem::path savedRoot = engine::Resources::ContentRoot();
    engine::Resources::SetContentRoot(content.Path());
    std::filesystem::create_directories(content.Path() / "Advertising System");
    // Each row pairs a faulty file with the field its error must mention. In the fourth, both
    // durations are 5, so a timeout equal to the video length is already refused, and the timeout
    // is the field blamed.
    const struct
    {
        const char* json;
        const char* field;
    } cases[] = {
        {R"({"failure": "sometimes"})", "failure"},
        {R"({"fillRate": 1.5})", "fillRate"},
        {R"({"consentDialogState": 3})", "consentDialogState"},
        {R"({"videoSeconds": 5, "showTimeoutSeconds": 5})", "showTimeoutSeconds"},
        {R"({"loadLatencySeconds": "fast"})", "loadLatencySeconds"},
    };
    for (const auto& c : cases)
    {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // file before Load reads it. Opening it also truncates the previous case.
        std::ofstream(content.Path() / "Advertising System" / "Local Ad Network.json") << c.json;
        auto loaded = engine::Resources::Load<LocalAdNetworkSettings>(LocalAdNetwork::SettingsPath);
        ASSERT_FALSE(loaded) << c.json;
        EXPECT_NE(loaded.Error().find(c.field), std::string::npos) << loaded.Error();
    }
    std::ofstream(content.Path() / "Advertising System" / "Local Ad Network.json") << R"({"failure": "never-closes"})";
    auto loaded = engine::Resources::Load<LocalAdNetworkSettings>(LocalAdNetwork::SettingsPath);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded.Value().failure, AdFailure::NeverCloses);
    // The same path now resolves to the regular content tree, so the load below no longer sees the
    // temporary file.
    engine::Resources::SetContentRoot(savedRoot);

    auto shipped = engine::Resources::Load<LocalAdNetworkSettings>(LocalAdNetwork::SettingsPath);
    ASSERT_TRUE(shipped) << shipped.Error();
    EXPECT_EQ(shipped.Value().failure, AdFailure::None);
    EXPECT_EQ(shipped.Value().videoSeconds, 5.0f);
}

} // namespace
