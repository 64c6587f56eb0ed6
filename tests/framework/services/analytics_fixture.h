#pragma once

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/services/app_metrica_service.h"
#include "engine/services/apps_flyer_service.h"
#include "engine/services/facebook_service.h"
#include "engine/services/firebase_service.h"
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

/// The framework fixture with the analytics managers and services reset and the sinks writing
/// into a fresh state directory.
class AnalyticsTest : public FrameworkTest
{
protected:
    AnalyticsTest()
    {
        ResetAnalytics();
        engine::ServiceDirectories::SetStateDir(state.Path());
    }
    ~AnalyticsTest() override
    {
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
        engine::AppMetricaService::ResetForTests();
        engine::AppsFlyerService::ResetForTests();
        engine::FacebookService::ResetForTests();
        engine::FirebaseService::ResetForTests();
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
        engine::FirebaseService::WaitForCheck();
        Frames(1);
    }

    TempDir state;
};

} // namespace testsupport
