/*
 * Turns a notification record into a run of dated notifications and hands them one by one to the
 * platform service. Delays are scaled first, then the lead time is enforced, then each time is
 * moved out of the night before it is sent. Scheduling, cancelling and channel registration pass
 * through EnsureSetUp, whose flag makes the set-up run once. The flag, the delay multiplier and an
 * optional replacement clock are static state shared by these calls.
 */
#include "framework/services/local_notifications_manager.h"

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "engine/services/calendar_time.h"
#include "engine/services/local_notification_service.h"
#include "framework/core/offline_manager.h"

namespace vantrel
{

namespace
{

constexpr std::int64_t TicksPerHour = engine::DateTime::TicksPerSecond * 3600;

TimeSpan Scaled(TimeSpan span, float multiplier)
{
    // Scaling goes through seconds as a double: 4 hours at 0.5 is 14400 * 0.5 = 7200 seconds.
    // Casting back drops any part of a tick.
    const double seconds = std::chrono::duration<double>(span).count() * double(multiplier);
    return std::chrono::duration_cast<TimeSpan>(std::chrono::duration<double>(seconds));
}

} // namespace

void LocalNotificationsManager::EnsureSetUp()
{
    if (isSetUp)
    {
        return;
    }
    // Set before the calls below, because CancelAllNotifications and SetupChannel call EnsureSetUp
    // themselves and would otherwise recurse without end.
    isSetUp = true;
    // A multiplier assigned before the first use is overwritten here, so it has to be changed
    // after set-up.
    NotificationsDelayMultiplier = 1;
    CancelAllNotifications();
    OfflineManager::OnReturnToOnline.Add(engine::Delegate<void()>::Bind<&CancelAllNotifications>());
    SetupChannel();
}

void LocalNotificationsManager::SetupChannel()
{
    EnsureSetUp();
    engine::LocalNotificationService::RegisterChannel({ChannelId, "Default Channel", "Generic notifications", 4});
}

void LocalNotificationsManager::CancelAllNotifications()
{
    EnsureSetUp();
    engine::Log::Info("Cancel all notifications");
    engine::LocalNotificationService::CancelAllNotifications();
}

void LocalNotificationsManager::ScheduleNotification(const ILocalNotification& notification)
{
    EnsureSetUp();
    if (notification.FirstDisplayDelay() <= TimeSpan::zero())
    {
        return;
    }
    TimeSpan first = notification.FirstDisplayDelay();
    TimeSpan repeat = notification.RepeatDelay();
    if (IsNotificationsDelayMultiplierUsed())
    {
        first = Scaled(first, NotificationsDelayMultiplier);
        repeat = Scaled(repeat, NotificationsDelayMultiplier);
    }
    const engine::DateTime current = now ? now() : engine::DateTime::Now();
    // With no multiplier, a first delay of 1800 seconds is raised to 7200, and the repeats count
    // from that raised time.
    const bool tooSoon = first < std::chrono::seconds(MinimumLeadSeconds) && !IsNotificationsDelayMultiplierUsed();
    engine::DateTime t{current.ticks +
                       (tooSoon ? std::chrono::duration_cast<TimeSpan>(std::chrono::seconds(MinimumLeadSeconds)).count()
                                : first.count())};
    // A 64-bit counter: a record repeating the most times a 32-bit count allows must not overflow it.
    for (std::int64_t i = 0; i <= std::int64_t(notification.RepeatTimes()); ++i)
    {
        const engine::DateTime c = ClampNotificationDisplayTime(t);
        LogNotification(notification, c);
        if (!ScheduleAndroidNotification(notification.Title(), notification.Body(), c))
        {
            return;
        }
        // Counts on from the clamped time, not the planned one: with a 24-hour repeat, a first
        // time of 23:30 is sent at 09:30 and the next falls at 09:30 a day later.
        t = engine::DateTime{c.ticks + repeat.count()};
    }
}

engine::DateTime LocalNotificationsManager::ClampNotificationDisplayTime(engine::DateTime time)
{
    int hour = engine::CalendarTime::Of(time).hour;
    if (hour <= 8)
    {
        // 03:20 gains 6 hours and becomes 09:20. The hour is then read again so that the evening
        // test sees the moved time.
        time.ticks += (9 - hour) * TicksPerHour;
        hour = engine::CalendarTime::Of(time).hour;
    }
    if (hour >= 22)
    {
        // 33 is 9 o'clock on the next day (24 + 9), so 22:15 gains 11 hours and becomes 09:15.
        time.ticks += (33 - hour) * TicksPerHour;
    }
    return time;
}

void LocalNotificationsManager::LogNotification(const ILocalNotification& notification, engine::DateTime displayTime)
{
    engine::Log::Info("Schedule Notification:\nTitle: " + notification.Title() +
                      "\nNotification Display Time: " + engine::CalendarTime::Text(displayTime));
}

bool LocalNotificationsManager::ScheduleAndroidNotification(const std::string& title, const std::string& body,
                                                            engine::DateTime displayTime)
{
    engine::LocalNotification notification;
    notification.title = title;
    notification.text = body;
    notification.smallIcon = "small";
    notification.largeIcon = "large";
    notification.fireTime = displayTime;
    notification.channel = ChannelId;
    return engine::LocalNotificationService::SendNotification(std::move(notification)) != 0;
}

void LocalNotificationsManager::SetClock(std::function<engine::DateTime()> clock)
{
    now = std::move(clock);
}

void LocalNotificationsManager::ResetForTests()
{
    isSetUp = false;
    NotificationsDelayMultiplier = 1;
    now = nullptr;
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("vantrel::LocalNotificationsManager", &LocalNotificationsManager::ResetForTests);
} // namespace

} // namespace vantrel
