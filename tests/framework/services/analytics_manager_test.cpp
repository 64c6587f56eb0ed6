/*
 * Sends events through AnalyticsManager and checks which services receive them, in what form and
 * with what debug text. An event's marker interfaces decide its route: a service manager
 * subscribes a handler for its marker once it is ready, and SendEvent passes the event to the
 * handlers present at that moment. Nothing is kept for a late subscriber, so the order of starting
 * a service, raising consent, running frames and sending matters throughout. Firebase is ready a
 * frame after its check, AppsFlyer a real second after the consent. Results are read back from the
 * sink files or from the captured log.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/resources.h"
#include "framework/services/advertising_events.h"
#include "framework/services/analytics_events.h"
#include "framework/services/app_metrica_manager.h"
#include "tests/framework/services/analytics_fixture.h"

namespace
{

using namespace vantrel;
using Names = std::vector<std::string>;

// Adds nothing to the shared fixture; it gives these tests a suite name of their own. No service
// manager is initialized until a test does it.
class Analytics : public testsupport::AnalyticsTest
{
};

// A fully filled event shared by the routing and debug text tests. The numbers differ from each
// other, so two swapped parameters would show.
Level_startEvent LevelStart()
{
    Level_startEvent event;
    event.Level_number = 12;
    event.Level_name = "Location 2 / 4";
    event.Level_count = 15;
    event.Level_loop = 1;
    event.Level_type = "normal";
    return event;
}

TEST_F(Analytics, AppMetricaReceivesItsEventsFlushedInParameterOrder)
{
    AnalyticsManager::Initialize();
    AppMetricaManager::Initialize();
    AnalyticsManager::SendEvent(LevelStart());
    AnalyticsManager::SendEvent(LevelD030());

    const auto lines = Sink("appmetrica");
    // The milestone was sent too, but it lacks the AppMetrica marker. The empty buffer below
    // confirms that the line did not have to wait for a later flush.
    ASSERT_EQ(lines.size(), 1u); // flushed at once, and the milestone is not AppMetrica's
    EXPECT_EQ(services->appMetrica.BufferedCount(), 0u);
    EXPECT_EQ(lines[0]["service"], "appmetrica");
    EXPECT_EQ(lines[0]["event"], "level_start");
    EXPECT_EQ(
        lines[0]["parameters"].dump(),
        R"({"level_number":12,"level_name":"Location 2 / 4","level_count":15,"level_loop":1,"level_type":"normal"})");
    EXPECT_TRUE(lines[0]["time"].get<std::string>().ends_with("Z"));
}

TEST_F(Analytics, MilestoneReachesFirebaseBeforeConsentAndAppsFlyerOneRealSecondAfterIt)
{
    AppsFlyerManager::Initialize();
    StartFirebase();
    AnalyticsManager::SendEvent(LevelD030());
    // Firebase does not wait for the consent, while AppsFlyer misses this event for good: it is
    // absent from its sink at the end as well.
    EXPECT_EQ(SinkEvents("firebase"), Names{"level_d0_30"});
    EXPECT_TRUE(SinkEvents("appsflyer").empty());

    AdvertisingManager::ConsentReceived.Raise();
    engine::Time::SetTimeScale(0); // the wait is in real time
    // 55 frames are about 0.92 s, just short of the one-second wait. The 10 frames further down
    // make it about 1.08 s, so the start is pinned between the two.
    Frames(55);
    AnalyticsManager::SendEvent(LevelD035());
    EXPECT_TRUE(SinkEvents("appsflyer").empty());
    EXPECT_FALSE(log.Contains("AppsFlyer Version - "));

    Frames(10);
    EXPECT_TRUE(log.Contains("AppsFlyer Version - 6.12.2-local"));
    AnalyticsManager::SendEvent(LevelD040());
    // The event sent during the wait was not held back for AppsFlyer; Firebase has all three.
    EXPECT_EQ(SinkEvents("appsflyer"), Names{"level_d0_40"});
    EXPECT_EQ(SinkEvents("firebase"), (Names{"level_d0_30", "level_d0_35", "level_d0_40"}));

    // The consent signal comes once per launch; a second raise must not start a second SDK session.
    AdvertisingManager::ConsentReceived.Raise();
    // Again more than a second, enough for a second start to finish. It would add another handler
    // and write the next event twice.
    Frames(70);
    AnalyticsManager::SendEvent(Playtime500());
    EXPECT_EQ(SinkEvents("appsflyer"), (Names{"level_d0_40", "playtime_500"}));
}

TEST_F(Analytics, AppsFlyerGetsTextParametersAndTheKeysNeverReachTheLog)
{
    AnalyticsManager::Initialize();
    AppMetricaManager::Initialize();
    AppsFlyerManager::Initialize();
    AdvertisingManager::ConsentReceived.Raise();
    // 70 frames are about 1.17 s, past the AppsFlyer wait, so the log searched below includes the
    // SDK's start.
    Frames(70);
    ASSERT_TRUE(AppsFlyerManager::IsSubscribed());
    for (const auto& line : log.lines)
    {
        EXPECT_EQ(line.text.find("tfLocalDevKey"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("tetherfall01"), std::string::npos) << line.text;
    }

    // Carries two markers, so a single send reaches both services and their forms of the same
    // parameters can be compared.
    struct Both : IAppsFlyerEvent, IAppMetricaEvent
    {
        std::string GetEventName() const override { return "both"; }
        engine::AnalyticsParameters GetEventParameters() const override
        {
            return {{"n", 3}, {"ok", true}, {"rate", 0.25}};
        }
    };
    AnalyticsManager::SendEvent(Both());
    // AppsFlyer gets every value as text, with true written as "True", whereas AppMetrica keeps
    // numbers and booleans as JSON types.
    EXPECT_EQ(Sink("appsflyer").at(0)["parameters"].dump(), R"({"n":"3","ok":"True","rate":"0.25"})");
    EXPECT_EQ(Sink("appmetrica").at(0)["parameters"].dump(), R"({"n":3,"ok":true,"rate":0.25})");
}

TEST_F(Analytics, DebugTextIsExactAndOnlyWrittenWithDebugModeAndLoggingOn)
{
    // No service manager runs in this test: the text is written by SendEvent itself, whether or
    // not a handler is subscribed.
    AnalyticsManager::SetSettings({.debugMode = true});
    AnalyticsManager::SendEvent(LevelStart());
    // The whole text is one log entry with line breaks inside, hence a size of 1.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Analytics Event Name: level_start\n"
                                 "Type(s): AppMetrica\n"
                                 "Parameters:\n"
                                 "[level_number]: 12\n"
                                 "[level_name]: Location 2 / 4\n"
                                 "[level_count]: 15\n"
                                 "[level_loop]: 1\n"
                                 "[level_type]: normal\n");

    log.Clear();
    // An event with two markers lists both types, and one without parameters ends right after the
    // "Parameters:" heading.
    AnalyticsManager::SendEvent(AdsWatchedD7C10());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text,
              "Analytics Event Name: ads_watched_d7_10\nType(s): AppsFlyer, Firebase\nParameters:\n");

    VideoAdsWatchEvent watch;
    watch.Placement = "revive";
    watch.Result = "watched";
    watch.Connection = true;
    // Asks for the text directly, so it does not pass through the log. The ad type was not set
    // above and comes from the event itself.
    EXPECT_EQ(AnalyticsManager::DebugText(watch), "Analytics Event Name: video_ads_watch\nType(s): AppMetrica\n"
                                                  "Parameters:\n[ad_type]: rewarded\n[placement]: revive\n"
                                                  "[result]: watched\n[connection]: True\n");

    log.Clear();
    // Each switch is tested alone: first logging is off with debug mode on, then logging is on
    // again with debug mode off. Neither send may leave an entry.
    engine::Log::SetEnabled(false);
    AnalyticsManager::SendEvent(LevelStart());
    engine::Log::SetEnabled(true);
    AnalyticsManager::SetSettings({.debugMode = false});
    AnalyticsManager::SendEvent(LevelStart());
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Analytics, RevenueGoesToFirebaseAsAPurchaseAndIsLoggedWithLoggingOnEvenWithoutDebugMode)
{
    StartFirebase();
    AdRevenuePaidEvent revenue;
    // A float, which matters for the two expected texts below: widened to double for the sink it
    // reads 0.012500000186264515, while the log prints 0.0125.
    revenue.Price = 0.0125f;
    revenue.ItemId = "tf-rewarded-local";
    revenue.Affiliation = "LocalNetwork";
    revenue.TransactionId = "revive";
    revenue.Location = "DE";
    AnalyticsManager::SendEvent(revenue);

    const auto lines = Sink("firebase");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["event"], "purchase");
    EXPECT_EQ(lines[0]["parameters"].dump(),
              R"({"currency":"USD","value":0.012500000186264515,"networkName":"LocalNetwork",)"
              R"("adUnitIdentifier":"tf-rewarded-local","transaction_id":"revive","location":"DE"})");
    // Debug mode was not turned on here. Revenue has its own log text, headed "Type: Firebase
    // Only" instead of the "Type(s):" list of other events.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].text, "Analytics Event Name: purchase\nType: Firebase Only\nParameters:\n"
                                 "[currency]: USD\n[value]: 0.0125\n[networkName]: LocalNetwork\n"
                                 "[adUnitIdentifier]: tf-rewarded-local\n[transaction_id]: revive\n[location]: DE\n");

    log.Clear();
    // Logging off silences the text but not the sending: the sink grows to two lines.
    engine::Log::SetEnabled(false);
    AnalyticsManager::SendEvent(revenue);
    engine::Log::SetEnabled(true);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(Sink("firebase").size(), 2u);

    // A Firebase event that is neither parameterless nor revenue is dropped.
    struct Plain : IFirebaseEvent
    {
        std::string GetEventName() const override { return "plain"; }
        engine::AnalyticsParameters GetEventParameters() const override { return {}; }
    };
    // Returning empty parameters does not make an event count as parameterless, so the sink stays
    // at two lines.
    AnalyticsManager::SendEvent(Plain());
    EXPECT_EQ(Sink("firebase").size(), 2u);
}

TEST_F(Analytics, FirebaseSubscribesOnTheMainThreadOnlyAfterAnAvailableCheck)
{
    FirebaseAnalyticsManager::Initialize();
    services->firebase.WaitForCheck();                      // the worker has reported...
    EXPECT_FALSE(FirebaseAnalyticsManager::IsSubscribed()); // ...but the table is only touched by the main thread
    // Sent between the worker's report and the next frame, when no handler exists yet. It is lost
    // rather than queued, so the sink ends up with the later event alone.
    AnalyticsManager::SendEvent(LevelD750());
    Frames(1);
    EXPECT_TRUE(FirebaseAnalyticsManager::IsSubscribed());
    AnalyticsManager::SendEvent(LevelD760());
    EXPECT_EQ(SinkEvents("firebase"), Names{"level_d7_60"});
}

TEST_F(Analytics, FailedFirebaseCheckLogsTheStatusAndNeverRoutes)
{
    log.ExpectErrors();
    // The status has to be set before StartFirebase, which starts the check and waits for its
    // result.
    services->firebase.SetDependencyStatus(engine::FirebaseDependencyStatus::UnavailableMissing);
    StartFirebase();
    EXPECT_EQ(log.Errors(), Names{"Could not resolve all Firebase dependencies: UnavailableMissing"});
    AnalyticsManager::SendEvent(LevelD770());
    // Extra frames give a late subscription the chance to appear; the sink must stay empty even
    // so.
    Frames(3);
    EXPECT_TRUE(Sink("firebase").empty());
}

TEST_F(Analytics, HandlersOfOneMarkerRunInSubscriptionOrderAndUnroutedEventsReachNobody)
{
    Names calls;
    // Handlers are subscribed directly, without a service manager, so the list shows the table's
    // own order: "a" was added first and runs first.
    AnalyticsManager::Subscribe<IAppsFlyerEvent>([&](const IAppsFlyerEvent& e)
                                                 { calls.push_back("a " + e.GetEventName()); });
    AnalyticsManager::Subscribe<IAppsFlyerEvent>([&](const IAppsFlyerEvent& e)
                                                 { calls.push_back("b " + e.GetEventName()); });
    AnalyticsManager::SendEvent(Playtime800());
    AnalyticsManager::SendEvent(TutorialEvent()); // AppMetrica's, nobody subscribed
    EXPECT_EQ(calls, (Names{"a playtime_800", "b playtime_800"}));
    // An event without a subscriber is no error; it is dropped quietly.
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(Analytics, FacebookIgnoresResumesWhileInitializingThenActivatesDirectly)
{
    FacebookManager::Initialize();
    FacebookManagerBehaviour* behaviour = FacebookManager::Behaviour();
    ASSERT_NE(behaviour, nullptr);
    EXPECT_TRUE(behaviour->IsInitializing());
    // Going from paused to unpaused is what counts as a resume. No frame has run yet, so the
    // initialization is still open and this resume must not activate anything.
    runtime->SetPaused(true);
    runtime->SetPaused(false); // still initializing: ignored
    EXPECT_TRUE(Sink("facebook").empty());

    Frames(1); // the initialization completes and activates
    EXPECT_FALSE(behaviour->IsInitializing());
    EXPECT_EQ(SinkEvents("facebook"), Names{"fb_mobile_activate_app"});

    runtime->SetPaused(true); // pausing does nothing
    runtime->SetPaused(false);
    // The first activation came from the initialization and the second from the resume, at once
    // and without a frame in between.
    EXPECT_EQ(SinkEvents("facebook"), (Names{"fb_mobile_activate_app", "fb_mobile_activate_app"}));
}

} // namespace

namespace
{

using namespace vantrel;

TEST_F(Analytics, AMalformedAppsFlyerKeyIsReportedWithoutTheKeyAndNothingStarts)
{
    log.ExpectErrors();
    testsupport::TempDir content;
    // The content root is global, so it is remembered here and put back below.
    const std::filesystem::path savedRoot = engine::Resources::ContentRoot();
    std::filesystem::create_directories(content.Path() / "Analytics System");
    // The key in this file has 10 characters instead of 22. The temporary stream closes at the end
    // of the statement, so the file is complete before Initialize reads it.
    std::ofstream(content.Path() / "Analytics System" / "AppsFlyer.json") << R"({"developerKey": "shortKey99"})";
    engine::Resources::SetContentRoot(content.Path());
    AppsFlyerManager::Initialize();
    AdvertisingManager::ConsentReceived.Raise();
    // Consent plus more than a second is when a valid key would have led to a subscription, so the
    // checks below prove that nothing started.
    Frames(70);
    // Restored before the first ASSERT, which leaves the test on failure and would otherwise keep
    // the root on a temporary directory.
    engine::Resources::SetContentRoot(savedRoot);

    ASSERT_EQ(log.Errors().size(), 1u);
    // The message names the field and the two lengths, enough to find the mistake without showing
    // the key.
    EXPECT_NE(log.Errors()[0].find("developerKey: must be 22 characters, not 10"), std::string::npos)
        << log.Errors()[0];
    EXPECT_EQ(log.Errors()[0].find("shortKey99"), std::string::npos);
    EXPECT_FALSE(AppsFlyerManager::IsSubscribed());
    AnalyticsManager::SendEvent(LevelD030());
    EXPECT_TRUE(Sink("appsflyer").empty());
}

} // namespace
