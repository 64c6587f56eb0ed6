// Every data and settings asset the game and its framework read at launch, each reader on the same document.
#include "engine/services/local_ad_network_settings.h"
#include "framework/core/offline_settings.h"
#include "framework/core/pooling_settings.h"
#include "framework/services/ad_units_settings.h"
#include "framework/services/advertising_settings.h"
#include "framework/services/analytics_settings.h"
#include "framework/services/app_metrica_settings.h"
#include "framework/services/apps_flyer_settings.h"
#include "framework/services/debugging_settings.h"
#include "framework/services/game_currency_settings.h"
#include "framework/services/graphics_quality_settings.h"
#include "framework/services/store_review_settings.h"
#include "game/data/hands_data.h"
#include "game/data/location_data.h"
#include "game/data/locations_after_end_game_data.h"
#include "game/data/materials_platforms_data.h"
#include "game/data/notifications_data.h"
#include "game/data/special_enemy_skin_data.h"
#include "game/data/special_rope_skin_data.h"
#include "tests/fuzz/fuzz_support.h"

namespace
{

// The fold over the comma runs the reads from left to right. ReadAs makes a new reader and a new
// asset for each type and drops the result, so a document that is wrong for one type still reaches
// the next.
template <typename... Assets>
void ReadAsEach(const nlohmann::json& document)
{
    (fuzzsupport::ReadAs<Assets>(document), ...);
}

} // namespace

// Runs once before the first input. Most documents fit few of these types, so one input could
// otherwise log faults from many readers.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzsupport::Quiet();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Input that is not JSON stops in WithJson and reaches no reader. A type is covered only if it
    // stands in this list, so a new asset has to be added here.
    fuzzsupport::WithJson(
        data, size,
        ReadAsEach<game::HandsData, game::LocationData, game::LocationsAfterEndGameData, game::MaterialsPlatformsData,
                   game::NotificationsData, game::SpecialEnemySkinData, game::SpecialRopeSkinData,
                   engine::LocalAdNetworkSettings, vantrel::OfflineSettings, vantrel::PoolingSettings,
                   vantrel::AdUnitsSettings, vantrel::AdvertisingSettings, vantrel::AnalyticsSettings,
                   vantrel::AppMetricaSettings, vantrel::AppsFlyerSettings, vantrel::DebuggingSettings,
                   vantrel::GameCurrencySettings, vantrel::GraphicsQualitySettings, vantrel::StoreReviewSettings>);
    return 0;
}
