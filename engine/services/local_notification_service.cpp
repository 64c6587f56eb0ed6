#include "engine/services/local_notification_service.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "engine/core/json_text.h"
#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/core/reset_registry.h"
#include "engine/save/save_files.h"
#include "engine/services/process_launcher.h"
#include "engine/services/service_directories.h"

namespace engine
{

namespace
{

nlohmann::json ToJson(const LocalNotification& n)
{
    return {{"id", n.id},
            {"title", n.title},
            {"text", n.text},
            {"smallIcon", n.smallIcon},
            {"largeIcon", n.largeIcon},
            {"channel", n.channel},
            {"fireTicks", n.fireTime.ticks}};
}

LocalNotification NotificationFromJson(const nlohmann::json& j)
{
    LocalNotification n;
    n.id = j.at("id").get<std::int32_t>();
    n.title = j.at("title").get<std::string>();
    n.text = j.at("text").get<std::string>();
    n.smallIcon = j.value("smallIcon", "");
    n.largeIcon = j.value("largeIcon", "");
    n.channel = j.at("channel").get<std::string>();
    n.fireTime.ticks = j.at("fireTicks").get<std::int64_t>();
    return n;
}

/// What the last look at the schedule file found: the game looks every second, and the file only changes when
/// something is scheduled, shown or cancelled. Unchanged since (same size and time) and nothing due before the
/// earliest fire time it held, there is nothing to show, and the file is not read again.
struct DueCheck
{
    std::string dir;
    std::string file;
    bool known = false;
    timespec modified{};
    off_t size = 0;
    bool anyPending = false;
    DateTime earliest;
};

DueCheck& LastCheck()
{
    static DueCheck check;
    return check;
}

/// Whether the schedule file is unchanged since the last look and holds nothing due at `now`; false when it
/// must be read. A missing file holds nothing.
bool NothingDue(DateTime now)
{
    const std::filesystem::path& dir = ServiceDirectories::SaveDir();
    if (dir.empty())
    {
        return false;
    }
    DueCheck& check = LastCheck();
    if (check.dir != dir.native())
    {
        check = DueCheck{};
        check.dir = dir.native();
        check.file = (dir / "notifications.json").string();
    }
    struct stat status{};
    if (::stat(check.file.c_str(), &status) != 0)
    {
        return true;
    }
    const bool unchanged = check.known && status.st_size == check.size &&
                           status.st_mtim.tv_sec == check.modified.tv_sec &&
                           status.st_mtim.tv_nsec == check.modified.tv_nsec;
    return unchanged && (!check.anyPending || now < check.earliest);
}

/// Remembers what the file holds now (after ShowDue read it and wrote what is left).
void Remember(const std::vector<LocalNotification>& pending)
{
    DueCheck& check = LastCheck();
    struct stat status{};
    check.known = !check.file.empty() && ::stat(check.file.c_str(), &status) == 0;
    check.size = status.st_size;
    check.modified = status.st_mtim;
    check.anyPending = !pending.empty();
    if (check.anyPending)
    {
        check.earliest = std::min_element(pending.begin(), pending.end(),
                                          [](const LocalNotification& a, const LocalNotification& b)
                                          { return a.fireTime < b.fireTime; })
                             ->fireTime;
    }
}

} // namespace

LocalNotificationService::Schedule& LocalNotificationService::Memory()
{
    static Schedule memory;
    return memory;
}

std::filesystem::path LocalNotificationService::File()
{
    const std::filesystem::path& dir = ServiceDirectories::SaveDir();
    return dir.empty() ? std::filesystem::path() : dir / "notifications.json";
}

LocalNotificationService::Schedule LocalNotificationService::Read()
{
    const std::filesystem::path file = File();
    if (file.empty())
    {
        return Memory();
    }
    std::error_code missing;
    if (!std::filesystem::exists(file, missing))
    {
        return Schedule{}; // nothing scheduled yet
    }
    Schedule schedule;
    auto parsed = JsonText::LoadFile(file);
    try
    {
        if (!parsed)
        {
            throw std::runtime_error(parsed.Error());
        }
        const nlohmann::json& j = parsed.Value();
        for (const nlohmann::json& c : j.at("channels"))
        {
            schedule.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                         c.at("description").get<std::string>(), c.at("importance").get<int>()});
        }
        for (const nlohmann::json& n : j.at("pending"))
        {
            schedule.pending.push_back(NotificationFromJson(n));
        }
        schedule.nextId = j.at("nextId").get<std::int32_t>();
    }
    catch (const std::exception& error)
    {
        SetAside(file, error.what());
        return Schedule{};
    }
    return schedule;
}

void LocalNotificationService::SetAside(const std::filesystem::path& file, std::string_view reason)
{
    // Kept for a look, never overwritten: the next write starts a fresh schedule beside it.
    const std::filesystem::path aside = SaveFiles::AsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    Log::Error(file.string() + ": unreadable notification schedule (" + std::string(reason) + "); " +
               (error ? "could not move it aside: " + error.message() : "moved it to " + aside.string()) +
               " and started empty");
}

void LocalNotificationService::Write(const Schedule& schedule)
{
    LastCheck().known = false; // a change within the file time's resolution must not look unchanged
    const std::filesystem::path file = File();
    if (file.empty())
    {
        Memory() = schedule;
        return;
    }
    nlohmann::json j = {
        {"channels", nlohmann::json::array()}, {"pending", nlohmann::json::array()}, {"nextId", schedule.nextId}};
    for (const NotificationChannel& c : schedule.channels)
    {
        j["channels"].push_back(
            {{"id", c.id}, {"name", c.name}, {"description", c.description}, {"importance", c.importance}});
    }
    for (const LocalNotification& n : schedule.pending)
    {
        j["pending"].push_back(ToJson(n));
    }
    // Write beside the file and rename over it, so that a crash leaves the old schedule or the new one.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        PrivateFiles::Create(temporary);
        std::ofstream out(temporary, std::ios::trunc);
        out << j.dump(2) << '\n';
        if (!out.flush())
        {
            Log::Error("Cannot write the notification schedule " + temporary.string());
            return;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error)
    {
        Log::Error("Cannot write the notification schedule " + file.string() + ": " + error.message());
    }
}

void LocalNotificationService::RegisterChannel(const NotificationChannel& channel)
{
    Schedule schedule = Read();
    // Every launch registers the game's channel again: already there as the last and only one of its id (where a
    // registration puts it), it leaves the file as it is.
    const auto ofId = [&](const NotificationChannel& c) { return c.id == channel.id; };
    if (!schedule.channels.empty() && schedule.channels.back() == channel &&
        std::count_if(schedule.channels.begin(), schedule.channels.end(), ofId) == 1)
    {
        return;
    }
    std::erase_if(schedule.channels, ofId);
    schedule.channels.push_back(channel);
    Write(schedule);
}

std::int32_t LocalNotificationService::SendNotification(LocalNotification notification)
{
    Schedule schedule = Read();
    const bool known = std::any_of(schedule.channels.begin(), schedule.channels.end(),
                                   [&](const NotificationChannel& c) { return c.id == notification.channel; });
    if (!known)
    {
        Log::Error("Notification not scheduled: no channel '" + notification.channel + "'");
        return 0;
    }
    if (schedule.pending.size() >= MaxPending)
    {
        Log::Error("Notification not scheduled: " + std::to_string(MaxPending) + " are already pending");
        return 0;
    }
    notification.id = schedule.nextId++;
    if (schedule.nextId <= 0)
    {
        schedule.nextId = 1;
    }
    schedule.pending.push_back(notification);
    Write(schedule);
    return notification.id;
}

void LocalNotificationService::CancelAllNotifications()
{
    Schedule schedule = Read();
    if (schedule.pending.empty())
    {
        return; // nothing to cancel: the file stays as it is
    }
    schedule.pending.clear();
    Write(schedule);
}

std::vector<LocalNotification> LocalNotificationService::Pending()
{
    std::vector<LocalNotification> pending = Read().pending;
    std::stable_sort(pending.begin(), pending.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    return pending;
}

std::vector<NotificationChannel> LocalNotificationService::Channels()
{
    return Read().channels;
}

std::size_t LocalNotificationService::ShowDue(DateTime now)
{
    if (NothingDue(now))
    {
        return 0;
    }
    Schedule schedule = Read();
    std::vector<LocalNotification> due;
    std::erase_if(schedule.pending,
                  [&](const LocalNotification& n)
                  {
                      if (n.fireTime > now)
                      {
                          return false;
                      }
                      due.push_back(n);
                      return true;
                  });
    if (due.empty())
    {
        Remember(schedule.pending);
        return 0;
    }
    Write(schedule);
    Remember(schedule.pending);
    std::stable_sort(due.begin(), due.end(),
                     [](const LocalNotification& a, const LocalNotification& b) { return a.fireTime < b.fireTime; });
    for (const LocalNotification& n : due)
    {
        Show(n);
    }
    return due.size();
}

void LocalNotificationService::Show(const LocalNotification& notification)
{
    if (ProcessLauncher::IsInstalled(notifier))
    {
        // "--" ends the options: a title that starts with '-' is still shown as a title.
        std::string error;
        if (ProcessLauncher::Launch({notifier, "--app-name=Tetherfall", "--", notification.title, notification.text},
                                    error))
        {
            return;
        }
        Log::Error("Cannot show the notification: " + error);
    }
    Log::Info("Notification: " + notification.title + "\n" + notification.text);
}

void LocalNotificationService::ResetForTests()
{
    LastCheck() = DueCheck{};
    Memory() = Schedule{};
    notifier = "notify-send";
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("engine::LocalNotificationService", &LocalNotificationService::ResetForTests);
} // namespace

} // namespace engine
