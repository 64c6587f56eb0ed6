/*
 * Loads the content the same way the game does and collects what goes wrong as lines of text, so
 * broken data shows up without a launch. Run hands one fault vector through four independent
 * passes: plain JSON parsing, game assets, framework settings and locations. Each pass appends to
 * that vector and carries on after a fault, so one run reports as much as it can. The two
 * templates at the top do the typed loading, and the type given to them picks the reader that
 * judges the file.
 */
#include "game/data/content_check.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "engine/core/resources.h"
#include "engine/services/local_ad_network.h"
#include "engine/services/local_ad_network_settings.h"
#include "framework/core/offline_manager.h"
#include "framework/core/offline_settings.h"
#include "framework/core/pooling_manager.h"
#include "framework/core/pooling_settings.h"
#include "framework/services/ad_units_settings.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/advertising_settings.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/analytics_settings.h"
#include "framework/services/app_metrica_manager.h"
#include "framework/services/app_metrica_settings.h"
#include "framework/services/apps_flyer_manager.h"
#include "framework/services/apps_flyer_settings.h"
#include "framework/services/debugging_manager.h"
#include "framework/services/debugging_settings.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/game_currency_settings.h"
#include "framework/services/graphics_manager.h"
#include "framework/services/graphics_quality_settings.h"
#include "framework/services/store_review_manager.h"
#include "framework/services/store_review_settings.h"
#include "game/data/hands_data.h"
#include "game/data/locations_after_end_game_data.h"
#include "game/data/materials_platforms_data.h"
#include "game/data/notifications_data.h"
#include "game/data/special_enemy_skin_data.h"
#include "game/data/special_rope_skin_data.h"
#include "game/controllers/location_layout.h"
#include "game/data/location_data.h"
#include "game/game_templates.h"

namespace game
{

namespace
{

// Loads one asset as T and returns it, or appends the loader's message and returns nothing. Most
// callers drop the value and want just the fault; CheckFrameworkSettings keeps one because it
// names a further asset.
template <typename T>
std::optional<T> Check(const std::string& path, std::vector<std::string>& faults)
{
    auto loaded = engine::Resources::Load<T>(path);
    if (!loaded)
    {
        faults.push_back(loaded.Error());
        return std::nullopt;
    }
    return std::move(loaded).Value();
}

// Checks each asset of a folder as T and that there are at least `fewest` of them. The count
// matters because an empty or misspelt folder would otherwise give no paths, and so no faults.
template <typename T>
void CheckFolder(const std::string& folder, std::size_t fewest, std::vector<std::string>& faults)
{
    const std::vector<std::string> paths = engine::Resources::List(folder);
    if (paths.size() < fewest)
    {
        faults.push_back((engine::Resources::ContentRoot() / folder).string() + ": expected at least " +
                         std::to_string(fewest) + " assets, found " + std::to_string(paths.size()));
    }
    // Runs after a count fault too, so the assets that are there still get their own faults
    // reported.
    for (const std::string& path : paths)
    {
        Check<T>(path, faults);
    }
}

} // namespace

/// Every JSON file under the content folder, so that a malformed file nothing names is caught too.
void ContentCheck::CheckEveryFileParses(std::vector<std::string>& faults)
{
    const std::filesystem::path& root = engine::Resources::ContentRoot();
    std::error_code error;
    std::vector<std::string> paths;
    // The error_code forms of the constructor and of increment end the walk on a file system error
    // instead of throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(root, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file() && it->path().extension() == ".json")
        {
            // Turns a file path into a resource path: relative to the root, without ".json" and
            // with forward slashes on every platform. "Locations/Location 1.json" under the root
            // becomes "Locations/Location 1".
            std::filesystem::path relative = std::filesystem::relative(it->path(), root);
            paths.push_back(relative.replace_extension().generic_string());
        }
    }
    // Directory iteration has no specified order; sorting keeps the fault list the same from run
    // to run.
    std::sort(paths.begin(), paths.end());
    for (const std::string& path : paths)
    {
        const auto json = engine::Resources::LoadJson(path);
        if (!json)
        {
            faults.push_back(json.Error());
        }
    }
}

std::vector<std::string> ContentCheck::Run()
{
    std::vector<std::string> faults;
    CheckEveryFileParses(faults);
    CheckGameDataAssets(faults);
    CheckFrameworkSettings(faults);
    CheckLocations(faults);
    return faults;
}

void ContentCheck::CheckGameDataAssets(std::vector<std::string>& faults)
{
    CheckFolder<HandsData>("Hands", 1, faults);
    CheckFolder<SpecialEnemySkinData>("Special Enemy Skins", 1, faults);
    CheckFolder<SpecialRopeSkinData>("Special Rope Skins", 1, faults);
    Check<LocationsAfterEndGameData>("LocationsAfterEndGame", faults);
    Check<MaterialsPlatformsData>("Materials Data", faults);
    Check<NotificationsData>("Notifications Data", faults);
}

void ContentCheck::CheckFrameworkSettings(std::vector<std::string>& faults)
{
    using namespace vantrel;
    // The ad units path is known from the loaded ad settings alone, so when those fail their own
    // fault is reported and the ad units are skipped.
    if (const auto ads = Check<AdvertisingSettings>(AdvertisingManager::SettingsPath, faults))
    {
        // An empty name in the settings stands for the default ad units asset.
        Check<AdUnitsSettings>(
            ads->adUnitsSettings.empty() ? AdvertisingSettings::DefaultAdUnitsPath : ads->adUnitsSettings, faults);
    }
    Check<engine::LocalAdNetworkSettings>(engine::LocalAdNetwork::SettingsPath, faults);
    Check<AnalyticsSettings>(AnalyticsManager::SettingsPath, faults);
    Check<AppsFlyerSettings>(AppsFlyerManager::SettingsPath, faults);
    Check<AppMetricaSettings>(AppMetricaManager::ConfigurationPath, faults);
    Check<DebuggingSettings>(DebuggingManager::SettingsPath, faults);
    Check<GameCurrencySettings>(GameCurrencyManager::SettingsPath, faults);
    CheckFolder<GraphicsQualitySettings>(GraphicsManager::ProfilesFolder, 1, faults);
    Check<OfflineSettings>(OfflineManager::SettingsPath, faults);
    Check<PoolingSettings>(PoolingManager::SettingsPath, faults);
    Check<StoreReviewSettings>(StoreReviewManager::SettingsPath, faults);
}

void ContentCheck::CheckLocations(std::vector<std::string>& faults)
{
    // Comes before the layouts are loaded below, since they name these templates.
    RegisterGameTemplates();
    CheckFolder<LocationData>("Location Data", 3, faults);
    const std::vector<std::string> locations = engine::Resources::List("Locations");
    if (locations.empty())
    {
        faults.push_back(engine::Resources::FileOf("Locations").string() + ": no location files");
    }
    for (const std::string& path : locations)
    {
        if (auto layout = engine::Resources::Load<LocationLayout>(path); !layout)
        {
            faults.push_back(layout.Error());
        }
    }
    // Testing 1 to the number of files is enough to find a gap. With files 1, 2 and 4 the count is
    // 3, so "Location 3" is looked for and reported; if all the numbers up to the count exist, no
    // file can lie outside them.
    for (std::size_t number = 1; number <= locations.size(); ++number)
    {
        const std::string expected = "Locations/Location " + std::to_string(number);
        if (!engine::Resources::Exists(expected))
        {
            faults.push_back(engine::Resources::FileOf(expected).string() +
                             ": missing (locations are numbered from 1 without a gap)");
        }
    }
}

} // namespace game
