/*
 * Fills the launch registry with the game's managers first and the framework's initializers after
 * them. The order of the calls is the table's order, and GameNotificationsManager also names two
 * other entries, "LocalNotificationsManager" and "OfflineManager".
 */
#include "game/game_launch_table.h"

#include "framework/core/framework_launch_table.h"
#include "framework/core/launch_registry.h"
#include "game/data/game_data_manager.h"
#include "game/data/game_notifications_manager.h"
#include "game/data/special_analytics_manager.h"

namespace game
{

void RegisterLaunchTable()
{
    vantrel::LaunchRegistry::Register<GameNotificationsManager>({"LocalNotificationsManager", "OfflineManager"});
    vantrel::LaunchRegistry::Register<GameDataManager>();
    vantrel::LaunchRegistry::Register<SpecialAnalyticsManager>();
    vantrel::RegisterFrameworkLaunchInitializers();
}

} // namespace game
