#pragma once

#include <vector>

#include "game/data/notification_data.h"

namespace engine
{
class DataReader;
}

namespace game
{

/// "Notifications Data": the texts of the reminder notifications.
struct NotificationsData
{
    /// Fewest general reminders the asset must hold.
    static constexpr std::size_t MinDefaultNotifications = 4;

    NotificationData UnlockNewSkinNotification;
    NotificationData EnemySkinNotification;
    NotificationData SpecialRopeNotification;
    NotificationData BossNotification;
    std::vector<NotificationData> DefaultNotifications;
};

/// Refuses an empty title or body and fewer than four general reminders.
void ReadAsset(engine::DataReader& reader, NotificationsData& data);

} // namespace game
