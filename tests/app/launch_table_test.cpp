/*
 * Registers the game's launch table, sorts it and compares the owners with the full expected
 * sequence, so adding, removing or moving an entry means updating this list too.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/core/launch_registry.h"
#include "game/game_launch_table.h"
#include "tests/support/log_capture.h"

namespace
{

TEST(LaunchTable, OrdersToTheDocumentedLaunchOrder)
{
    testsupport::LogCapture log;
    // The registry is shared by the whole process: entries left from elsewhere would upset the
    // count below, and the Clear at the end does the same favour for later tests.
    vantrel::LaunchRegistry::Clear();
    game::RegisterLaunchTable();
    std::vector<vantrel::LaunchInitializer> table = vantrel::LaunchRegistry::Entries();
    ASSERT_EQ(table.size(), 20u);
    // These two check the order of registration, before sorting. GameNotificationsManager is
    // registered first but launches eighth.
    EXPECT_EQ(table.front().owner, "GameNotificationsManager");
    EXPECT_EQ(table.back().owner, "AdvertisingManager");

    vantrel::LaunchRegistry::Order(table);
    std::vector<std::string> order;
    for (const auto& entry : table)
    {
        order.push_back(entry.owner);
    }
    const std::vector<std::string> expected = {
        "OfflineManager",
        "GameDataManager",
        "SpecialAnalyticsManager",
        "PubSubManager",
        "StoreReviewManager",
        "VibrationManager",
        "PoolingManager",
        "GameNotificationsManager",
        "InputManager",
        "GraphicsManager",
        "FadeGameManager",
        "GameCurrencyManager",
        "ConsoleDefaultActionsAndVariables",
        "AudioManager",
        "AnalyticsManager",
        "AppMetricaManager",
        "AppsFlyerManager",
        "FacebookManager",
        "FirebaseAnalyticsManager",
        "AdvertisingManager",
    };
    EXPECT_EQ(order, expected);
    // Ordering must also finish without logging an error, which the right sequence alone would not
    // show.
    EXPECT_TRUE(log.Errors().empty());
    vantrel::LaunchRegistry::Clear();
}

} // namespace
