#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/app_metrica_desktop_service.h"
#include "engine/services/apps_flyer_desktop_service.h"
#include "engine/services/facebook_desktop_service.h"
#include "engine/services/firebase_desktop_service.h"
#include "engine/services/service_directories.h"
#include "engine/time/main_thread_queue.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/apps_flyer_manager.h"
#include "framework/services/facebook_manager.h"
#include "framework/services/firebase_analytics_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace testsupport
{

/// The framework fixture with the analytics managers reset, fresh desktop analytics services
/// current and their sinks writing into a fresh state directory.
class AnalyticsTest : public FrameworkTest
{
protected:
    /// The four desktop services of one test; made current while they live.
    struct Services
    {
        Services()
        {
            engine::AppMetricaService::SetCurrent(&appMetrica);
            engine::AppsFlyerService::SetCurrent(&appsFlyer);
            engine::FacebookService::SetCurrent(&facebook);
            engine::FirebaseService::SetCurrent(&firebase);
        }
        ~Services()
        {
            engine::AppMetricaService::SetCurrent(nullptr);
            engine::AppsFlyerService::SetCurrent(nullptr);
            engine::FacebookService::SetCurrent(nullptr);
            engine::FirebaseService::SetCurrent(nullptr);
        }
        engine::AppMetricaDesktopService appMetrica;
        engine::AppsFlyerDesktopService appsFlyer;
        engine::FacebookDesktopService facebook;
        engine::FirebaseDesktopService firebase;
    };

    AnalyticsTest()
    {
        ResetAnalytics();
        engine::ServiceDirectories::SetStateDir(state.Path());
    }
    ~AnalyticsTest() override
    {
        services.reset(); // before the queue is drained: what they left queued must not run
        ResetAnalytics();
        engine::ServiceDirectories::SetStateDir({});
    }

    static void ResetAnalytics()
    {
        vantrel::FirebaseAnalyticsManager::ResetForTests();
        engine::MainThreadQueue::Drain();
        vantrel::AnalyticsManager::ResetForTests();
        vantrel::AppsFlyerManager::ResetForTests();
        vantrel::FacebookManager::ResetForTests();
        vantrel::AdvertisingManager::ConsentReceived.Clear();
    }

    /// Every line of a service's sink, parsed; none when the file does not exist.
    std::vector<nlohmann::ordered_json> Sink(const std::string& service) const
    {
        std::vector<nlohmann::ordered_json> lines;
        std::ifstream in(state.Path() / "analytics" / (service + ".jsonl"));
        for (std::string line; std::getline(in, line);)
        {
            lines.push_back(nlohmann::ordered_json::parse(line));
        }
        return lines;
    }

    std::vector<std::string> SinkEvents(const std::string& service) const
    {
        std::vector<std::string> names;
        for (const auto& line : Sink(service))
        {
            names.push_back(line["event"].get<std::string>());
        }
        return names;
    }

    /// Starts Firebase and lets its worker report; the route is applied by the next frame.
    void StartFirebase()
    {
        vantrel::FirebaseAnalyticsManager::Initialize();
        services->firebase.WaitForCheck();
        Frames(1);
    }

    TempDir state;
    std::optional<Services> services{std::in_place};
};

} // namespace testsupport
