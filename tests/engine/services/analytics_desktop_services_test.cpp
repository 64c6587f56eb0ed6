/*
 * Runs four desktop analytics services against a temporary state directory and checks what they
 * report and when. Three are read back through the event names in their JSON-lines files, the
 * fourth through a callback made on another thread. The fixture drains the shared main-thread
 * queue and redirects the state directory before each test, so queued work and sink files do not
 * carry over.
 */
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/app_metrica_desktop_service.h"
#include "engine/services/apps_flyer_desktop_service.h"
#include "engine/services/facebook_desktop_service.h"
#include "engine/services/firebase_desktop_service.h"
#include "engine/services/service_directories.h"
#include "engine/time/main_thread_queue.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_dir.h"

namespace
{

using Lines = std::vector<std::string>;

/// The desktop analytics services writing their sinks into a fresh state directory.
class AnalyticsDesktopServices : public ::testing::Test
{
protected:
    AnalyticsDesktopServices()
    {
        // A completion still queued by earlier code would otherwise run at a test's own Drain.
        engine::MainThreadQueue::Drain();
        engine::ServiceDirectories::SetStateDir(state.Path());
    }
    // The destructor body runs before the members are destroyed, so the setting is cleared while
    // `state` still exists.
    ~AnalyticsDesktopServices() override { engine::ServiceDirectories::SetStateDir({}); }

    /// The event names of a service's sink, oldest first.
    Lines Events(const std::string& service) const
    {
        Lines names;
        // A missing file leaves the stream failed and the result empty, which the check before the
        // first flush relies on.
        std::ifstream in(state.Path() / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);)
        {
            // The searched key is 9 characters long, so `at` lands on the first letter of the
            // name. In {"event":"first"} the key is found at 1, `at` becomes 10, the closing quote
            // is at 15 and substr(10, 5) gives "first".
            const auto at = line.find("\"event\":\"") + 9;
            names.push_back(line.substr(at, line.find('"', at) - at));
        }
        return names;
    }

    testsupport::LogCapture log;
    testsupport::TempDir state;
};

TEST_F(AnalyticsDesktopServices, EventsBeforeTheSdkIsReadyAreDroppedAndAppMetricaWritesOnlyWhenFlushed)
{
    engine::AppMetricaDesktopService appMetrica;
    appMetrica.ReportEvent("early", {});
    appMetrica.Activate("key");
    appMetrica.ReportEvent("first", {{"n", 1}});
    appMetrica.ReportEvent("second", {});
    EXPECT_TRUE(Events("appmetrica").empty());
    appMetrica.SendEventsBuffer();
    EXPECT_EQ(Events("appmetrica"), (Lines{"first", "second"}));
    EXPECT_EQ(appMetrica.BufferedCount(), 0u);

    engine::AppsFlyerDesktopService appsFlyer;
    appsFlyer.StartSdk();
    EXPECT_EQ(log.Errors(), Lines{"AppsFlyer: start before initialization"});
    appsFlyer.SendEvent("early", {});
    appsFlyer.InitSdk("key", "");
    appsFlyer.SendEvent("still early", {});
    // The refused start above does not count later: "still early" is sent after InitSdk but is
    // missing from the sink, so events pass only once this second start succeeds.
    appsFlyer.StartSdk();
    appsFlyer.SendEvent("started", {{"n", "1"}});
    EXPECT_EQ(Events("appsflyer"), Lines{"started"});
}

TEST_F(AnalyticsDesktopServices, FacebookCompletesOnTheNextDrainAndNeverForAServiceThatIsGone)
{
    auto facebook = std::make_unique<engine::FacebookDesktopService>();
    int completions = 0;
    facebook->Init([&] { ++completions; });
    facebook->ActivateApp(); // not yet initialized
    EXPECT_EQ(log.Errors(), Lines{"Facebook: app activation before initialization"});
    EXPECT_EQ(completions, 0);
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(facebook->IsInitialized());
    facebook->ActivateApp();
    EXPECT_EQ(Events("facebook"), Lines{"fb_mobile_activate_app"});

    auto gone = std::make_unique<engine::FacebookDesktopService>();
    gone->Init([&] { ++completions; });
    // The completion is still queued when its service goes. The counter outlives both, so a stray
    // call would show up as 2.
    gone.reset();
    engine::MainThreadQueue::Drain();
    EXPECT_EQ(completions, 1);
}

TEST_F(AnalyticsDesktopServices, FirebaseReportsFromAWorkerAndIsWaitedForWhenItGoesAway)
{
    std::atomic<bool> reported = false;
    std::thread::id reporter;
    // Starts at a value other than the one configured below, so a match proves the callback
    // delivered it.
    engine::FirebaseDependencyStatus status = engine::FirebaseDependencyStatus::Available;
    {
        engine::FirebaseDesktopService firebase;
        firebase.SetDependencyStatus(engine::FirebaseDependencyStatus::UnavailableUpdating);
        firebase.CheckAndFixDependenciesAsync(
            [&](engine::FirebaseDependencyStatus s)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(30)); // still running at the end of scope
                reporter = std::this_thread::get_id();
                status = s;
                reported = true;
            });
    }
    // Must come before the two plain variables are read: the worker writes them before its atomic
    // store, so seeing true makes both writes visible here.
    ASSERT_TRUE(reported);
    EXPECT_NE(reporter, std::this_thread::get_id());
    EXPECT_EQ(status, engine::FirebaseDependencyStatus::UnavailableUpdating);
}

} // namespace
