/*
 * Lists the framework's managers and the names of those each must follow. Entries are appended to
 * the LaunchRegistry table in the order written here, and LaunchRegistry::Order moves entries only
 * where a dependency stands after its dependent, so both the line order and the name lists shape
 * the launch.
 */
#include "framework/core/framework_launch_table.h"

#include "framework/core/input_manager.h"
#include "framework/core/launch_registry.h"
#include "framework/core/offline_manager.h"
#include "framework/core/pooling_manager.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/app_metrica_manager.h"
#include "framework/services/apps_flyer_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/console_default_actions_and_variables.h"
#include "framework/services/facebook_manager.h"
#include "framework/services/firebase_analytics_manager.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/graphics_manager.h"
#include "framework/services/store_review_manager.h"
#include "framework/services/vibration_manager.h"
#include "framework/ui/fade_game_manager.h"

namespace vantrel
{

void RegisterFrameworkLaunchInitializers()
{
    // Dependencies are plain strings compared with the owner's short type name, and a misspelt one
    // is silently ignored. Among these entries alone, ordering swaps VibrationManager with
    // PubSubManager two places later.
    LaunchRegistry::Register<VibrationManager>({"PubSubManager"});
    LaunchRegistry::Register<StoreReviewManager>();
    LaunchRegistry::Register<PubSubManager>();
    LaunchRegistry::Register<PoolingManager>();
    LaunchRegistry::Register<OfflineManager>();
    LaunchRegistry::Register<InputManager>();
    LaunchRegistry::Register<GraphicsManager>();
    LaunchRegistry::Register<FadeGameManager>({"PubSubManager"});
    LaunchRegistry::Register<GameCurrencyManager>({"PubSubManager", "OfflineManager"});
    LaunchRegistry::Register<ConsoleDefaultActionsAndVariables>({"InputManager"});
    LaunchRegistry::Register<AudioManager>({"PubSubManager"});
    LaunchRegistry::Register<AnalyticsManager>();
    LaunchRegistry::Register<AppMetricaManager>({"AnalyticsManager"});
    LaunchRegistry::Register<AppsFlyerManager>();
    LaunchRegistry::Register<FacebookManager>();
    LaunchRegistry::Register<FirebaseAnalyticsManager>({"AnalyticsManager"});
    // GameDataManager is not registered in this function; the dependency takes effect only if
    // other code registers it.
    LaunchRegistry::Register<AdvertisingManager>({"PubSubManager", "GameDataManager", "AppsFlyerManager"});
}

} // namespace vantrel
