#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/date_time.h"

namespace engine
{

/// A notification channel. Importance uses the phone's scale (4 is high).
struct NotificationChannel
{
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;

    friend bool operator==(const NotificationChannel&, const NotificationChannel&) = default;
};

/// One scheduled notification. The fire time is on the local clock.
struct LocalNotification
{
    std::int32_t id = 0;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    std::string channel;
    DateTime fireTime;
};

/// The desktop's local notification service. Channels and pending notifications are kept in
/// `<save dir>/notifications.json` (in memory when no save dir is set), so that they outlive the
/// process. While the game runs, ShowDue shows what has fallen due with notify-send when it is
/// installed, else as a log line. Main-thread use only.
class LocalNotificationService
{
public:
    /// The most notifications that may wait at once (as on a phone, extra ones are refused).
    static constexpr std::size_t MaxPending = 500;

    /// Registers a channel, or replaces the one of that id; the schedule is written only when that changes it.
    static void RegisterChannel(const NotificationChannel& channel);
    /// Schedules a notification on a registered channel; returns its id, or 0 (with an error logged)
    /// when the channel is unknown or too many are pending.
    static std::int32_t SendNotification(LocalNotification notification);
    /// Cancels every scheduled notification (and forgets the shown ones); writes nothing when none is pending.
    static void CancelAllNotifications();
    /// The pending notifications, earliest first.
    static std::vector<LocalNotification> Pending();
    static std::vector<NotificationChannel> Channels();
    /// Shows and removes every notification due at `now`; returns how many were shown.
    static std::size_t ShowDue(DateTime now);

    /// The file behind the schedule (empty without a save dir).
    static std::filesystem::path File();
    /// The program that shows notifications ("notify-send"); tests put a recorder in its place.
    static void SetNotifier(std::string program) { notifier = std::move(program); }
    /// Forgets the in-memory schedule (the file stays).
    static void ResetForTests();

private:
    struct Schedule
    {
        std::vector<NotificationChannel> channels;
        std::vector<LocalNotification> pending;
        std::int32_t nextId = 1;
    };
    static Schedule Read();
    /// Moves an unreadable schedule file aside as `<file>.corrupt-<timestamp>`.
    static void SetAside(const std::filesystem::path& file, std::string_view reason);
    static void Write(const Schedule& schedule);
    static void Show(const LocalNotification& notification);

    static Schedule& Memory();
    static inline std::string notifier = "notify-send";
};

} // namespace engine
