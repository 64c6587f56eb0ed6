/*
 * Plays rewarded videos from launch to reward, frame by frame, and checks what the callback, the
 * time scale, the saved counter and the analytics sinks hold afterwards. The fixture joins the
 * static AdvertisingManager to a LocalAdNetwork whose settings a test can switch to a failure
 * while it runs. A test first initializes the manager and waits about 5.6 s for the first video,
 * then shows it and either taps the overlay or lets time pass. The end of a show starts the next
 * load, so a loop has to wait for that load before it shows again. Manager state, saves and sink
 * files last for a whole test, so later passes reset them or look at the newest lines.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/debug/debug_console.h"
#include "engine/services/device.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/rewarded_video_overlay.h"
#include "engine/services/web_page.h"
#include "engine/time/time.h"
#include "engine/ui/button.h"
#include "framework/core/save_manager.h"
#include "framework/core/vantrel_save_keys.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/app_metrica_manager.h"
#include "framework/services/user_consent_dialog.h"
#include "tests/framework/services/analytics_fixture.h"

namespace
{

using engine::AdFailure;
using engine::LocalAdNetwork;
using engine::Time;
using vantrel::AdvertisingManager;
using vantrel::SaveManager;
using Names = std::vector<std::string>;

/// The ad manager on the real local ad network, driven frame by frame (1/60 s of real time each),
/// with AppMetrica and Firebase writing their sinks.
/// The address that `open` has the web page opener open, read from a recording opener in `dir` (the opener runs
/// as a process of its own: it is waited for up to 5 s).
std::string PageOpenedBy(const std::filesystem::path& dir, const std::function<void()>& open)
{
    // The script writes to a .tmp name and then renames it, so once the final name exists the
    // address in it is complete. Waiting for a file written in place could read it half filled.
    const std::string recorder = dir / "opener";
    const std::string opened = dir / "opened";
    // The stream is a temporary, so the script is flushed and closed at the end of this statement,
    // before it is made executable and run.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << opened << ".tmp\" && mv \"" << opened
                            << ".tmp\" \"" << opened << "\"\n";
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    engine::WebPage::SetOpener(recorder);
    open();
    // 500 tries of 10 ms give the 5 s limit. If the opener never runs, the loop ends anyway, the
    // read below fails and the result is an empty string, which the caller's comparison reports.
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(opened); ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The opener is global state, so the usual one is put back for later tests, after the wait for
    // the recorder is over.
    engine::WebPage::SetOpener("xdg-open");
    std::string page;
    std::getline(std::ifstream(opened), page);
    return page;
}

// Fixture for the ad tests: a launched-but-not-initialized manager, its network and helpers that
// drive both. Tests call AdvertisingManager::Initialize themselves, because the consent and timing
// tests need to set things up before it.
class RewardedAds : public testsupport::AnalyticsTest
{
protected:
    RewardedAds()
    {
        // The manager and the device platform are static, so they are reset on both sides of a
        // test: here against leftovers of earlier tests, in the destructor for the later ones.
        AdvertisingManager::ResetForTests();
        engine::Device::ResetForTests();
        vantrel::AdvertisingSettings settings;
        settings.appId = "secret-ad-sdk-key-123";
        settings.adLoadDelay = 2;
        // Just the first unit is filled in; its id is the one expected later in the purchase
        // event.
        settings.units = vantrel::AdUnitsSettings{"tf-test-rewarded", "", ""};
        settings.privacyPolicyLink = "https://tetherfall.example/privacy";
        AdvertisingManager::SetSettingsForTests(settings);
        vantrel::AnalyticsManager::Initialize();
        vantrel::AppMetricaManager::Initialize();
        // Firebase has to be subscribed before a video is shown, or the purchase and the
        // milestones would be missing from its sink.
        StartFirebase();
        network = &runtime->AddSystem<LocalAdNetwork>(engine::LocalAdNetworkSettings{});
        // First launch is "now", which puts a test on day 0 unless it replaces this function, as
        // the milestone test does.
        AdvertisingManager::FirstLaunchTime = [] { return engine::DateTime::Now(); };
    }
    ~RewardedAds() override
    {
        AdvertisingManager::ResetForTests();
        engine::Device::ResetForTests();
    }

    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one: 0.6 s is 36 frames and 5.6 s is 336.
    void Seconds(double seconds) { Frames(int(seconds * 60.0 + 0.5)); }

    /// Launch, the ready callback, the 5-second first load and its latency: a video waits.
    void LaunchUntilLoaded()
    {
        AdvertisingManager::Initialize();
        Seconds(5.0 + 0.6);
        // A failed ASSERT here leaves this helper but not the test that called it, so the test's
        // later checks can fail as a consequence.
        ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable());
    }

    // What a show's callback reported. The count catches a callback that runs twice, and a time
    // scale of -1 means it has not run at all.
    struct Outcome
    {
        int calls = 0;
        bool success = false;
        float timeScaleInside = -1;
    };
    // The callback keeps a reference to the outcome, so the outcome must live until the show has
    // ended. Tests declare it before the show and let the frames run within the same scope.
    void Show(const std::string& placement, Outcome& outcome)
    {
        AdvertisingManager::ShowRewardedAd(placement,
                                           [&outcome](bool success)
                                           {
                                               ++outcome.calls;
                                               outcome.success = success;
                                               outcome.timeScaleInside = Time::TimeScale();
                                           });
    }

    /// The "result" of each video event AppMetrica received, as "<event>:<result>".
    Names VideoResults() const
    {
        // The sink file is read again from its start on each call, so the list covers the whole
        // test so far; loops therefore check back(). Each AppMetrica line must carry a "result",
        // which holds here because the tests send that service video events alone.
        Names results;
        for (const auto& line : Sink("appmetrica"))
        {
            results.push_back(line["event"].get<std::string>() + ":" + line["parameters"]["result"].get<std::string>());
        }
        return results;
    }

    LocalAdNetwork* network = nullptr;
};

TEST_F(RewardedAds, WithoutAVideoTheCallbackAnswersFalseAtOnceAndNoLoadIsStarted)
{
    AdvertisingManager::Initialize();
    Outcome outcome;
    // Shown straight after Initialize, before any frame, so the 5-second first load has not begun.
    // The callback must answer inside the call, and asking for a missing video must not trigger a
    // load early.
    Show("revive", outcome);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(VideoResults(), Names{"video_ads_available:not_available"});
    EXPECT_EQ(Sink("appmetrica")[0]["parameters"]["placement"], "revive");
    EXPECT_FALSE(log.Contains("Load Rewarded Ad"));
}

TEST_F(RewardedAds, AWatchedVideoStopsGameTimeRewardsOnceAndPreloadsTheNext)
{
    LaunchUntilLoaded();
    EXPECT_TRUE(log.Contains("Rewarded Ad Available"));
    // A value other than 1 tells restoring the caller's time scale apart from simply setting it to
    // 1.
    Time::SetTimeScale(0.75f);
    Outcome outcome;
    Show("get_x2_money", outcome);
    // No frame has run since Show: stopping time, using up the loaded video and opening the
    // overlay all happen inside the call.
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    EXPECT_FALSE(AdvertisingManager::IsRewardedAdAvailable());
    ASSERT_NE(network->Overlay(), nullptr);
    EXPECT_EQ(network->Overlay()->CountdownText(), "Reward in 5");

    const double gameTime = Time::GameTime();
    Seconds(2.5);
    // The countdown rounds up: 2.5 s of the 5 are left, shown as 3. It runs in real time, since
    // game time stands still during the video.
    EXPECT_EQ(network->Overlay()->CountdownText(), "Reward in 3");
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_DOUBLE_EQ(Time::GameTime(), gameTime);
    // 2.5 + 2.6 = 5.1 s, just past the end of the 5-second video, which closes without a tap.
    Seconds(2.6);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.success);
    EXPECT_EQ(outcome.timeScaleInside, 0.0f); // the caller runs before the time scale comes back
    EXPECT_EQ(Time::TimeScale(), 0.75f);
    EXPECT_EQ(network->Overlay(), nullptr);
    EXPECT_EQ(AdvertisingManager::WatchedAdsCounter(), 1);
    EXPECT_EQ(VideoResults(),
              (Names{"video_ads_available:success", "video_ads_started:start", "video_ads_watch:watched"}));

    const auto revenue = Sink("firebase");
    // The purchase stands alone because a first watched video on day 0 reaches no milestone. Its
    // transaction id carries the placement.
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["event"], "purchase");
    EXPECT_EQ(revenue[0]["parameters"]["transaction_id"], "get_x2_money");
    EXPECT_EQ(revenue[0]["parameters"]["adUnitIdentifier"], "tf-test-rewarded");
    EXPECT_EQ(revenue[0]["parameters"]["location"], "DE");

    Seconds(0.6); // the next video was asked for on close
    EXPECT_TRUE(AdvertisingManager::IsRewardedAdAvailable());
    // The SDK key from the fixture's settings must not show up in a log line of the whole run,
    // from launch to the second load.
    for (const auto& line : log.lines)
    {
        EXPECT_EQ(line.text.find("secret-ad-sdk-key-123"), std::string::npos) << line.text;
    }
}

TEST_F(RewardedAds, ClickedCancelledAndFailedShowsReportTheirResult)
{
    struct Case
    {
        const char* name;
        AdFailure failure;
        bool click;
        double closeAfter; // real seconds until the close button; 0: never pressed
        bool success;
        const char* result;
        // Saved counter expected after the show. The key is deleted before each case, so it is 1
        // after a reward and 0 otherwise.
        int counter;
    } cases[] = {
        {"clicked and rewarded", AdFailure::None, true, 0, true, "clicked", 1},
        {"cancelled", AdFailure::None, false, 2.0, false, "canceled", 0},
        {"display failure", AdFailure::DisplayFailure, false, 0, false, "failed", 0},
    };
    // One launch serves all cases: each later one shows the video that was reloaded at the end of
    // the case before it.
    LaunchUntilLoaded();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SaveManager::Delete(vantrel::VantrelSaveKeys::AdsWatchCounterSaveKey);
        network->Settings().failure = c.failure;
        Outcome outcome;
        Show("open_rare_skin", outcome);
        Frames(1);
        // The display failure case has neither a click nor a close, so the overlay is not touched
        // there. A click does not end the video; it still runs its 5 s and changes the reported
        // result from "watched" to "clicked".
        if (c.click)
        {
            network->Overlay()->TapAd();
        }
        if (c.closeAfter > 0)
        {
            Seconds(c.closeAfter);
            network->Overlay()->TapClose();
        }
        // Long enough for an untouched video to finish. A canceled one ended earlier, and the wait
        // shows that its callback is not called a second time.
        Seconds(5.2);
        EXPECT_EQ(outcome.calls, 1);
        EXPECT_EQ(outcome.success, c.success);
        EXPECT_EQ(outcome.timeScaleInside, 0.0f);
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        EXPECT_EQ(VideoResults().back(), std::string("video_ads_watch:") + c.result);
        EXPECT_EQ(AdvertisingManager::WatchedAdsCounter(), c.counter);
        // The failure is switched off again so that it does not reach the next load or show.
        network->Settings().failure = AdFailure::None;
        Seconds(0.6);
        ASSERT_TRUE(AdvertisingManager::IsRewardedAdAvailable()); // reloaded after every end
    }
}

TEST_F(RewardedAds, AShowThatNeverClosesBecomesADisplayFailureAfterTheTimeout)
{
    LaunchUntilLoaded();
    // Set after the load, so the video arrives normally and the fault concerns the show alone.
    network->Settings().failure = AdFailure::NeverCloses;
    Outcome outcome;
    Show("revive", outcome);
    Frames(1);
    ASSERT_NE(network->Overlay(), nullptr);
    EXPECT_FALSE(network->Overlay()->CloseVisible());
    // With the single frame above, about 19 s have passed and the show still counts as running.
    // The next 1.2 s bring it to about 20.2 s, so the timeout lies between the two. It counts real
    // time, as the time scale is 0.
    Seconds(19.0);
    EXPECT_EQ(outcome.calls, 0);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    Seconds(1.2);
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(network->Overlay(), nullptr);
    EXPECT_EQ(VideoResults().back(), "video_ads_watch:failed");
}

TEST_F(RewardedAds, ASecondShowWhileOneIsOnScreenAnswersFalseAtOnce)
{
    LaunchUntilLoaded();
    Outcome first;
    Outcome second;
    Show("revive", first);
    // The second request must neither replace the first callback nor wait in line: its count is
    // still 1 after the first video has finished with its reward.
    Show("revive", second);
    EXPECT_EQ(second.calls, 1);
    EXPECT_FALSE(second.success);
    Seconds(5.2);
    EXPECT_EQ(first.calls, 1);
    EXPECT_TRUE(first.success);
    EXPECT_EQ(second.calls, 1);
}

TEST_F(RewardedAds, FailedLoadsRetryAfterTheLoadDelayInGameTime)
{
    for (AdFailure failure : {AdFailure::NoFill, AdFailure::LoadFailure})
    {
        SCOPED_TRACE(int(failure));
        // Each kind of failure gets a fresh launch, so the 5-second wait and the first load happen
        // again. Clearing the log keeps the failure message of the first pass from satisfying the
        // check in the second.
        AdvertisingManager::ResetForTests();
        vantrel::AdvertisingSettings settings;
        settings.adLoadDelay = 2;
        settings.units = vantrel::AdUnitsSettings{"tf-test-rewarded", "", ""};
        AdvertisingManager::SetSettingsForTests(settings);
        network->Settings().failure = failure;
        log.Clear();
        AdvertisingManager::Initialize();
        Seconds(5.6);
        EXPECT_TRUE(log.Contains("Rewarded Ad Load failed"));
        // Loading would work from here on, so just the wait decides whether a video is there.
        // Three real seconds exceed the 2-second delay but add no game time.
        network->Settings().failure = AdFailure::None;
        Time::SetTimeScale(0); // the retry waits in game time
        Seconds(3);
        EXPECT_FALSE(AdvertisingManager::IsRewardedAdAvailable());
        Time::SetTimeScale(1);
        // 2 s of load delay plus 0.6 s for the load itself.
        Seconds(2.6);
        EXPECT_TRUE(AdvertisingManager::IsRewardedAdAvailable());
    }
}

TEST_F(RewardedAds, WatchCountMilestonesDependOnTheDaysSinceFirstLaunch)
{
    const struct
    {
        double days;
        int watchedBefore;
        // Milestones expected from the show that raises the count by one. The 8th video on day 0.5
        // sends one event and the 20th sends both a d0 and a d7 event, while the 10th counts on
        // day 3 but not on day 9.
        Names sent;
    } cases[] = {
        {0.5, 7, {"ads_watched_d0_8"}},
        {3.0, 9, {"ads_watched_d7_10"}},
        {9.0, 9, {}},
        {0.5, 19, {"ads_watched_d0_20", "ads_watched_d7_20"}},
        {6.9, 29, {"ads_watched_d7_30"}},
        {1.5, 14, {}},
    };
    LaunchUntilLoaded();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.days);
        // Moves the first launch back by a fraction of a day in ticks; 0.5 is half of TicksPerDay.
        const engine::DateTime first{engine::DateTime::Now().ticks -
                                     std::int64_t(c.days * double(engine::DateTime::TicksPerDay))};
        // The date is captured by value because the manager keeps the function after this pass of
        // the loop has ended.
        AdvertisingManager::FirstLaunchTime = [first] { return first; };
        SaveManager::Save(vantrel::VantrelSaveKeys::AdsWatchCounterSaveKey, std::int32_t(c.watchedBefore));
        // The Firebase sink grows from case to case, so the lines already there are counted and
        // skipped below.
        const std::size_t before = Sink("firebase").size();
        Outcome outcome;
        Show("open_epic_skin", outcome);
        Seconds(5.2);
        ASSERT_TRUE(outcome.success);
        EXPECT_EQ(AdvertisingManager::WatchedAdsCounter(), c.watchedBefore + 1);
        Names sent;
        const auto lines = Sink("firebase");
        for (const auto& line : std::vector(lines.begin() + std::ptrdiff_t(before), lines.end()))
        {
            // A watched video also writes its purchase, which is not a milestone.
            if (line["event"] != "purchase")
            {
                sent.push_back(line["event"].get<std::string>());
            }
        }
        EXPECT_EQ(sent, c.sent);
        // Lets the next video load; without it the next case would have nothing to show.
        Seconds(0.6);
    }
}

TEST_F(RewardedAds, AndroidAsksForConsentOnceAndDesktopNever)
{
    engine::Device::SetEmulatedPlatform(engine::Device::Android);
    int consentSignals = 0;
    // The handler refers to a local of this test; the base fixture clears ConsentReceived on
    // teardown.
    AdvertisingManager::ConsentReceived.Add([&] { ++consentSignals; });
    AdvertisingManager::Initialize();
    // Beyond the 5.6 s that a first load needs, so the missing video shows that loading waits for
    // the consent.
    Seconds(6);
    const auto dialogs = runtime->GetScene().FindComponents<vantrel::UserConsentDialog>();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_FALSE(AdvertisingManager::IsConsentReceived());
    EXPECT_FALSE(AdvertisingManager::IsRewardedAdAvailable());
    EXPECT_EQ(consentSignals, 0);

    // The privacy link opens the page of the settings through the web page opener.
    engine::Button* accept = nullptr;
    const std::string page =
        PageOpenedBy(dir.Path(),
                     [&]
                     {
                         for (engine::Button* button : runtime->GetScene().FindComponents<engine::Button>())
                         {
                             if (button->GetNode()->Name() == "Privacy Policy")
                             {
                                 button->Click();
                             }
                             // Keeps an Accept button already found while the loop goes on through
                             // the other buttons.
                             accept = button->GetNode()->Name() == "Accept" ? button : accept;
                         }
                     });
    EXPECT_EQ(page, "https://tetherfall.example/privacy");

    engine::Node* consoleNode = engine::Node::Create("Console");
    auto* console = consoleNode->AddComponent<engine::DebugConsole>();
    ASSERT_NE(accept, nullptr);
    accept->Click();
    accept->Click(); // a second tap before the dialog goes grants nothing more
    // Checked before any frame runs: the tap itself saves the consent and passes it to the
    // network, while the dialog goes with the next frame.
    EXPECT_TRUE(SaveManager::Load(AdvertisingManager::UserConsentKey, false));
    EXPECT_TRUE(network->HasUserConsent());
    Frames(1);
    EXPECT_TRUE(runtime->GetScene().FindComponents<vantrel::UserConsentDialog>().empty());
    EXPECT_EQ(consentSignals, 1);
    EXPECT_TRUE(console->InvokeAction(AdvertisingManager::MediationDebuggerLabel));
    EXPECT_TRUE(log.Contains("Local ad network: Tetherfall Local Network"));
    Seconds(5.6);
    EXPECT_TRUE(AdvertisingManager::IsRewardedAdAvailable());
    // Compares the whole text, so the double tap must have led to a single load request.
    EXPECT_EQ(
        std::count_if(log.lines.begin(), log.lines.end(), [](const auto& l) { return l.text == "Load Rewarded Ad"; }),
        1);

    // Later launches: consent saved, or the SDK says it does not apply, or the desktop: no dialog.
    const struct
    {
        const char* platform;
        bool saved;
        // In the second row 2 is the answer that consent does not apply, so no dialog comes
        // although nothing is saved. The other rows use 1 and leave it to the saved flag or the
        // platform.
        int dialogState;
    } launches[] = {{"android", true, 1}, {"android", false, 2}, {"linux", false, 1}};
    for (const auto& launch : launches)
    {
        SCOPED_TRACE(launch.platform);
        AdvertisingManager::ResetForTests();
        vantrel::AdvertisingSettings settings;
        settings.units = vantrel::AdUnitsSettings{"u", "", ""};
        AdvertisingManager::SetSettingsForTests(settings);
        engine::Device::SetEmulatedPlatform(launch.platform);
        // The first launch relies on the consent saved by the tap above; the other two must start
        // without it.
        if (!launch.saved)
        {
            SaveManager::Delete(AdvertisingManager::UserConsentKey);
        }
        network->Settings().consentDialogState = launch.dialogState;
        AdvertisingManager::Initialize();
        Frames(2);
        EXPECT_TRUE(runtime->GetScene().FindComponents<vantrel::UserConsentDialog>().empty());
        EXPECT_TRUE(AdvertisingManager::IsConsentReceived());
    }
}

} // namespace
