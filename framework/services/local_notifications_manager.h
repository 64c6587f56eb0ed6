#pragma once

#include <functional>
#include <string>

#include "engine/core/date_time.h"
#include "framework/services/local_notification.h"

namespace vantrel
{

/// Schedules local notifications at least two hours ahead and outside the night (09:00 to 21:59:59
/// local time), on the channel "default_channel". Set up on first use: it cancels what earlier runs
/// left pending, cancels everything again on every return to online, and registers the channel.
class LocalNotificationsManager
{
public:
    static constexpr const char* ChannelId = "default_channel";
    static constexpr std::int64_t MinimumLeadSeconds = 7200;

    /// Scales every delay when it is not 1 (and then the two-hour minimum does not apply).
    static inline float NotificationsDelayMultiplier = 1;
    static bool IsNotificationsDelayMultiplierUsed() { return NotificationsDelayMultiplier != 1; }

    /// Schedules the record's notifications; a record whose first delay is not positive is skipped.
    static void ScheduleNotification(const ILocalNotification& notification);
    /// Cancels every scheduled and shown notification of the game.
    static void CancelAllNotifications();

    static void SetupChannel();
    /// Moves a time in the night to the morning: an hour of 8 or less gains (9 - hour) hours, then an
    /// hour of 22 or more gains (33 - hour) hours; minutes and seconds are kept.
    static engine::DateTime ClampNotificationDisplayTime(engine::DateTime time);
    static void LogNotification(const ILocalNotification& notification, engine::DateTime displayTime);
    /// False when the service refused it (too many pending): the record's later repetitions are not tried.
    static bool ScheduleAndroidNotification(const std::string& title, const std::string& body,
                                            engine::DateTime displayTime);

    /// The local clock the scheduler reads (tests set a fixed one).
    static void SetClock(std::function<engine::DateTime()> clock);
    static void ResetForTests();

private:
    static void EnsureSetUp();

    static inline bool isSetUp = false;
    static inline std::function<engine::DateTime()> now;
};

} // namespace vantrel
