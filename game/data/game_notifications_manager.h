#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/date_time.h"
#include "game/data/notification.h"

namespace game
{

namespace notifications
{

/// The planner's record of a scheduled reminder, kept so that the first progress reminder can be repeated.
struct NotificationData
{
    std::string Tile;
    std::string Body;
    vantrel::TimeSpan TimeTarget{};
    vantrel::TimeSpan ExtraTime{};
};

} // namespace notifications

/// The reminder planner: going to the background schedules a week of reminders, one a day at fixed times
/// (a boss level ahead, a special skin about to be offered, enough money for the shop, the general
/// reminders in between); coming back forgets them (the framework's scheduler cancels them on the same
/// signal). Static, main thread only.
class GameNotificationsManager
{
public:
    /// The seven slots: a day offset plus a time of day, counted from today's midnight.
    static const std::array<vantrel::TimeSpan, 7> TimesForNotifications;

    /// Launch initializer (after LocalNotificationsManager and OfflineManager): plans on going offline and
    /// forgets the plan on returning online.
    static void Initialize();
    /// Plans and schedules the week; does nothing while a week is pending.
    static void CalculateNotifications();
    /// Forgets the pending week.
    static void ClearNotifications();
    /// One day when slot 0 (19:20 today) is less than two hours ahead or already past, otherwise zero.
    static vantrel::TimeSpan CalculateExtraTime();
    /// Schedules one reminder at today's midnight + timeTarget + extraTime.
    static void PushNotification(const std::string& tittle, const std::string& body, vantrel::TimeSpan timeTarget,
                                 vantrel::TimeSpan extraTime);

    /// The reminders scheduled since the app last came back; empty when none are pending.
    static const std::vector<Notification>& Notifications() { return scheduled; }

    /// The local clock the planner reads (tests set a fixed one; by default the device's).
    static void SetClock(std::function<engine::DateTime()> clock) { now = std::move(clock); }
    static void ResetForTests();

private:
    static engine::DateTime Now() { return now ? now() : engine::DateTime::Now(); }
    static engine::DateTime Today();
    /// The progress reminder of CurrentLevel (boss, special enemy skin, special rope), if one is due.
    static std::optional<notifications::NotificationData> ProgressNotification();

    static inline std::vector<Notification> scheduled;
    static inline std::function<engine::DateTime()> now;
};

} // namespace game
