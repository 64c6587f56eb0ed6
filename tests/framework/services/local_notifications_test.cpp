/*
 * Runs the notification scheduler on a fixed clock and compares the stored times to the second,
 * which covers the minimum lead, the night clamp, the repeats and the pending limit. The manager
 * works out the times and hands them to the service, which keeps them in a file when a save dir is
 * set and in memory otherwise. Both hold static state: the fixture resets it around each test, and
 * a test can imitate a new process by resetting it midway. The store review test borrows the
 * fixture for its directory and its log.
 */
#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/calendar_time.h"
#include "engine/services/local_notification_service.h"
#include "engine/services/service_directories.h"
#include "engine/services/web_page.h"
#include "framework/core/offline_manager.h"
#include "framework/services/local_notifications_manager.h"
#include "framework/services/store_review_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using engine::CalendarTime;
using engine::DateTime;
using engine::LocalNotificationService;
using vantrel::LocalNotificationsManager;
using vantrel::TimeSpan;
using namespace std::chrono_literals;

// A notification whose answers can be changed field by field. Left alone it fires once, three
// hours ahead: from the fixture's noon that is 15:00, past the minimum lead and outside the night,
// so no rule moves it.
struct Reminder : vantrel::ILocalNotification
{
    std::string title = "Your rope is waiting";
    // Repeats come on top of the first display, so 0 means one notification and 2 means three.
    std::int32_t repeatTimes = 0;
    TimeSpan repeatDelay = 0s;
    TimeSpan firstDelay = 3h;

    std::string Title() const override { return title; }
    std::string Body() const override { return "Come back and swing"; }
    std::int32_t RepeatTimes() const override { return repeatTimes; }
    TimeSpan RepeatDelay() const override { return repeatDelay; }
    TimeSpan FirstDisplayDelay() const override { return firstDelay; }
};

// The month is fixed to December 2026, so day 31 is enough to test a change of both month and
// year.
DateTime At(int day, int hour, int minute)
{
    return DateTime::FromCalendar(2026, 12, day, hour, minute);
}

/// The scheduler on a fixed clock, with its schedule in the save dir of the fixture.
class LocalNotifications : public testsupport::FrameworkTest
{
protected:
    LocalNotifications()
    {
        LocalNotificationsManager::ResetForTests();
        LocalNotificationService::ResetForTests();
        // The schedule file goes into the test's own directory, so tests neither see each other's
        // schedule nor touch a real one.
        engine::ServiceDirectories::SetSaveDir(dir.Path());
        SetNow(At(22, 12, 0));
    }
    ~LocalNotifications() override
    {
        LocalNotificationsManager::ResetForTests();
        LocalNotificationService::ResetForTests();
        // Clears the path, so that a later test outside this fixture does not inherit this test's
        // directory.
        engine::ServiceDirectories::SetSaveDir({});
    }
    void SetNow(DateTime moment)
    {
        // The moment is captured by value, so the clock stands still until SetNow is called again.
        LocalNotificationsManager::SetClock([moment] { return moment; });
    }
    std::vector<std::string> PendingTimes() const
    {
        // Keeps the order in which the service lists its entries, so the tests compare the order
        // as well as the times.
        std::vector<std::string> times;
        for (const auto& n : LocalNotificationService::Pending())
        {
            times.push_back(CalendarTime::Text(n.fireTime));
        }
        return times;
    }
};

TEST(NotificationClamp, NightTimesMoveToTheMorningAndMinutesStay)
{
    // Hours 22 and 23 move to 9 on the next day and hours 0 to 8 move to 9 on the same day, with
    // the minutes kept: 8:59 becomes 9:59, not 9:00. From 9:00 to 21:59 nothing changes. Because
    // of the kept minutes, two times in one night can change places: 22:10 gives 09:10, while
    // 23:05 gives 09:05.
    const struct
    {
        int hour, minute;
        const char* shown;
    } cases[] = {
        {3, 25, "2026-12-22 09:25:00"},  {8, 59, "2026-12-22 09:59:00"},  {5, 40, "2026-12-22 09:40:00"},
        {0, 0, "2026-12-22 09:00:00"},   {22, 10, "2026-12-23 09:10:00"}, {23, 45, "2026-12-23 09:45:00"},
        {23, 15, "2026-12-23 09:15:00"}, {21, 59, "2026-12-22 21:59:00"}, {9, 0, "2026-12-22 09:00:00"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(CalendarTime::Text(LocalNotificationsManager::ClampNotificationDisplayTime(At(22, c.hour, c.minute))),
                  c.shown)
            << c.hour << ":" << c.minute;
    }
    // The last day of a month rolls into the next month and year.
    EXPECT_EQ(CalendarTime::Text(LocalNotificationsManager::ClampNotificationDisplayTime(At(31, 23, 5))),
              "2027-01-01 09:05:00");
}

TEST_F(LocalNotifications, NoNotificationIsScheduledLessThanTwoHoursAhead)
{
    Reminder soon;
    // Noon plus 30 minutes would be 12:30, which is under the minimum lead, so the time is raised
    // to 12:00 + 2h = 14:00.
    soon.firstDelay = 30min;
    LocalNotificationsManager::ScheduleNotification(soon);
    EXPECT_EQ(PendingTimes(), std::vector<std::string>{"2026-12-22 14:00:00"});
    EXPECT_TRUE(log.Contains("Schedule Notification:\nTitle: Your rope is waiting\n"
                             "Notification Display Time: 2026-12-22 14:00:00"));

    const auto pending = LocalNotificationService::Pending();
    EXPECT_EQ(pending[0].text, "Come back and swing");
    // The notification refers to its channel by id. The manager registers that channel itself as
    // part of scheduling, since the test never does.
    EXPECT_EQ(pending[0].channel, "default_channel");
    EXPECT_EQ(pending[0].smallIcon, "small");
    EXPECT_EQ(pending[0].largeIcon, "large");
    const auto channels = LocalNotificationService::Channels();
    ASSERT_EQ(channels.size(), 1u);
    EXPECT_EQ(channels[0].name, "Default Channel");
    EXPECT_EQ(channels[0].description, "Generic notifications");
    EXPECT_EQ(channels[0].importance, 4);
}

TEST_F(LocalNotifications, RepeatsCountFromTheClampedTime)
{
    // 19:30 + 2h is 21:30, just before the night. The first repeat at 22:30 moves to 09:30 the
    // next day, and the second counts on from there to 10:30. Counted from the unclamped 22:30 it
    // would be 23:30, and two notifications would land on 09:30.
    SetNow(At(22, 19, 30));
    Reminder evening;
    evening.firstDelay = 2h;
    evening.repeatTimes = 2;
    evening.repeatDelay = 1h;
    LocalNotificationsManager::ScheduleNotification(evening);
    EXPECT_EQ(PendingTimes(),
              (std::vector<std::string>{"2026-12-22 21:30:00", "2026-12-23 09:30:00", "2026-12-23 10:30:00"}));
}

TEST_F(LocalNotifications, AMultiplierScalesDelaysAndLiftsTheMinimum)
{
    LocalNotificationsManager::CancelAllNotifications(); // the set-up resets the multiplier, so run it first
    // Half of 30 minutes gives 12:15, and half of the 2h repeat gives 13:15. The minimum is
    // dropped and not merely halved, because half of it would have pushed the first time to 13:00.
    LocalNotificationsManager::NotificationsDelayMultiplier = 0.5f;
    Reminder soon;
    soon.firstDelay = 30min;
    soon.repeatTimes = 1;
    soon.repeatDelay = 2h;
    LocalNotificationsManager::ScheduleNotification(soon);
    EXPECT_EQ(PendingTimes(), (std::vector<std::string>{"2026-12-22 12:15:00", "2026-12-22 13:15:00"}));
}

TEST_F(LocalNotifications, RecordsWithoutAFirstDelayOrWithNegativeRepeatsScheduleNothing)
{
    Reminder none;
    // A first delay of zero or less means no notification at all; it is not lifted to the two hour
    // minimum.
    none.firstDelay = 0s;
    LocalNotificationsManager::ScheduleNotification(none);
    none.firstDelay = -5min;
    LocalNotificationsManager::ScheduleNotification(none);
    Reminder negative;
    // A negative count rejects the whole record, including the first display, although its delay
    // of 3h is valid.
    negative.repeatTimes = -1;
    LocalNotificationsManager::ScheduleNotification(negative);
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
    EXPECT_FALSE(log.Contains("Schedule Notification"));
}

TEST_F(LocalNotifications, AHugeRepeatCountStopsAtThePendingLimit)
{
    log.ExpectErrors();
    engine::ServiceDirectories::SetSaveDir({}); // in memory: the limit is what is under test
    Reminder endless;
    // The loop over the repeats has to end when the service is full; running through all two
    // billion would never finish in a test.
    endless.repeatTimes = INT_MAX;
    endless.repeatDelay = 24h;
    LocalNotificationsManager::ScheduleNotification(endless);
    EXPECT_EQ(LocalNotificationService::Pending().size(), LocalNotificationService::MaxPending);
    // One error for the whole call: scheduling stops at the first refusal and does not log each
    // repeat that is left.
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST_F(LocalNotifications, TheScheduleOutlivesTheProcessUntilTheFirstSchedulingOfTheNextRun)
{
    LocalNotificationsManager::ScheduleNotification(Reminder());
    ASSERT_EQ(LocalNotificationService::Pending().size(), 1u);

    // A new run: nothing in memory, the file is what is left.
    LocalNotificationsManager::ResetForTests();
    // From here on only counts and titles are checked, not times, because the manager has been
    // reset together with its clock setting.
    LocalNotificationService::ResetForTests();
    vantrel::OfflineManager::ResetForTests();
    // The entry can only have come from the file, since the service was reset just before.
    ASSERT_EQ(LocalNotificationService::Pending().size(), 1u);
    vantrel::OfflineManager::CheckOfflineThreshold(); // a return to online before any scheduling cancels nothing
    EXPECT_EQ(LocalNotificationService::Pending().size(), 1u);

    Reminder next;
    next.title = "New run";
    LocalNotificationsManager::ScheduleNotification(next); // the set-up cancels the old run's first
    const auto pending = LocalNotificationService::Pending();
    // One entry and not two: the old one was cancelled before the new one was added.
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].title, "New run");
    EXPECT_TRUE(log.Contains("Cancel all notifications"));

    vantrel::OfflineManager::CheckOfflineThreshold(); // now a return to online cancels everything
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
}

// A launch registers its channel and cancels what is pending: when that changes nothing, the file is not written
// again (a file written by hand in another layout keeps its bytes); a changed channel is written.
TEST_F(LocalNotifications, RegisteringAgainOrCancellingNothingLeavesTheFileAlone)
{
    // Equal in every field to the channel in the JSON below, so registering it again is no change.
    const engine::NotificationChannel channel{"default_channel", "Default Channel", "Generic notifications", 4};
    LocalNotificationService::RegisterChannel(channel);
    const std::string compact = R"({"channels":[{"id":"default_channel","name":"Default Channel",)"
                                R"("description":"Generic notifications","importance":4}],"pending":[],"nextId":1})";
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it. It has the same content as the service's own file but another layout,
    // which makes any rewrite visible in the bytes.
    std::ofstream(LocalNotificationService::File(), std::ios::trunc) << compact;
    const auto bytes = []
    {
        std::ifstream in(LocalNotificationService::File());
        return std::string(std::istreambuf_iterator<char>(in), {});
    };

    LocalNotificationService::RegisterChannel(channel);
    LocalNotificationService::CancelAllNotifications();
    EXPECT_EQ(bytes(), compact);

    engine::NotificationChannel renamed = channel;
    renamed.name = "Reminders";
    LocalNotificationService::RegisterChannel(renamed);
    EXPECT_NE(bytes(), compact);
    // The id is the key: the same id with a new name replaces the entry and does not add a second
    // channel.
    ASSERT_EQ(LocalNotificationService::Channels().size(), 1u);
    EXPECT_EQ(LocalNotificationService::Channels()[0], renamed);
}

TEST_F(LocalNotifications, DueNotificationsAreShownOnceAndLeaveTheSchedule)
{
    // No program answers to this name, so no popup appears and the test judges by the log, which
    // gets the title and the text even so.
    LocalNotificationService::SetNotifier("tetherfall-no-such-notifier");
    LocalNotificationsManager::ScheduleNotification(Reminder()); // 15:00
    // A notification is due from its exact minute on: 14:59 shows none and 15:00 shows one. The
    // call at 16:00 finds nothing, because showing an entry also removes it.
    EXPECT_EQ(LocalNotificationService::ShowDue(At(22, 14, 59)), 0u);
    EXPECT_EQ(LocalNotificationService::ShowDue(At(22, 15, 0)), 1u);
    EXPECT_TRUE(log.Contains("Notification: Your rope is waiting\nCome back and swing"));
    EXPECT_EQ(LocalNotificationService::ShowDue(At(22, 16, 0)), 0u);
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
}

TEST_F(LocalNotifications, ABrokenScheduleFileIsReportedAndStartsEmpty)
{
    log.ExpectErrors();
    // Written before the first call to the service in this test, so that Pending is what loads the
    // broken text.
    std::ofstream(LocalNotificationService::File()) << "{ not json";
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
    LocalNotificationsManager::ScheduleNotification(Reminder());
    // A failed load leaves the service usable: new entries are accepted after it.
    EXPECT_EQ(LocalNotificationService::Pending().size(), 1u);
}

TEST_F(LocalNotifications, StoreReviewOpensTheStorePageFromItsSettingsAndThePopupDoesNothing)
{
    // A small shell script stands in for the browser and records the address it was given.
    const std::string recorder = dir / "opener";
    const std::string output = dir / "opened";
    // The script writes to a .tmp file and then renames it, so the output appears only once it is
    // complete. The loop below waits for the file to exist and could otherwise read it half
    // written.
    std::ofstream(recorder) << "#!/bin/sh\nprintf '%s' \"$1\" > \"" << output << ".tmp\" && mv \"" << output
                            << ".tmp\" \"" << output << "\"\n";
    // The script is started as a program, so it needs the execute permission that a new file does
    // not have.
    std::filesystem::permissions(recorder, std::filesystem::perms::owner_all);
    engine::WebPage::SetOpener(recorder);

    vantrel::StoreReviewManager::Initialize();
    ASSERT_TRUE(log.Errors().empty());
    EXPECT_GT(vantrel::StoreReviewManager::Settings().MinIntervalInHoursBetweenRequests(), 0.0f);
    vantrel::StoreReviewManager::RequestStoreReviewFromPopup();
    vantrel::StoreReviewManager::RequestStoreReviewFromLink();
    // The opener runs as a separate process, so the result arrives some time later. The wait ends
    // as soon as the file is there, or after 500 × 10 ms = 5 seconds.
    for (int attempt = 0; attempt < 500 && !std::filesystem::exists(output); ++attempt)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::string opened;
    std::getline(std::ifstream(output), opened);
    EXPECT_EQ(opened, vantrel::StoreReviewManager::Settings().AppStoreLink());
    // The opener is static and the fixture does not reset it, so the test puts the usual one back
    // itself.
    engine::WebPage::SetOpener("xdg-open");
    vantrel::StoreReviewManager::ResetForTests();
}

} // namespace
