/*
 * Checks the week of reminders that is planned when the player goes offline. Raising OnGoToOffline
 * makes the planner choose seven notifications from the level, the special skin targets and the
 * shop prices. The framework's scheduler passes them on to the local notification service, whose
 * pending list the tests translate into short names or times. Raising OnReturnToOnline cancels the
 * week, so loops over several cases raise both events in turn.
 */
#include <gtest/gtest.h>

#include "engine/services/calendar_time.h"
#include "engine/services/local_notification_service.h"
#include "engine/services/service_directories.h"
#include "framework/core/offline_manager.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/local_notifications_manager.h"
#include "game/data/emoji_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/game_notifications_manager.h"
#include "tests/game/data/game_data_fixture.h"

namespace
{

using engine::CalendarTime;
using engine::DateTime;
using engine::LocalNotificationService;
using game::GameDataManager;
using game::GameNotificationsManager;
using vantrel::OfflineManager;
using Week = std::vector<std::string>;

// A fixed month and year let the tests compare fire times with literal text.
DateTime At(int day, int hour, int minute)
{
    return DateTime::FromCalendar(2026, 12, day, hour, minute);
}

/// The real content launched on a fresh store; the planner and the framework's scheduler on one fixed clock,
/// the scheduled notifications kept by the desktop service in the fixture's save dir.
class ReminderNotifications : public testsupport::GameDataTest
{
protected:
    ReminderNotifications()
    {
        ResetAll();
        engine::ServiceDirectories::SetSaveDir(dir.Path());
        GameDataManager::Initialize();
        GameNotificationsManager::Initialize();
        // Ten o'clock is more than two hours before slot 0 at 19:20, so by default the week starts
        // on the same day.
        SetNow(At(22, 10, 0));
    }
    ~ReminderNotifications() override
    {
        ResetAll();
        engine::ServiceDirectories::SetSaveDir({});
    }
    static void ResetAll()
    {
        GameNotificationsManager::ResetForTests();
        GameDataManager::ResetForTests();
        vantrel::GameCurrencyManager::ResetForTests();
        vantrel::LocalNotificationsManager::ResetForTests();
        LocalNotificationService::ResetForTests();
    }
    // Both clocks must show the same moment. The planner picks the day from its own and the
    // scheduler works with delays from its own, so setting just one would shift the fire times.
    // The moment is copied into each lambda.
    static void SetNow(DateTime moment)
    {
        GameNotificationsManager::SetClock([moment] { return moment; });
        vantrel::LocalNotificationsManager::SetClock([moment] { return moment; });
    }

    /// Each pending notification by what it says: "boss", "enemy", "rope", "shop" or "general N".
    static Week Kinds()
    {
        // Names come out in the order of the pending list, which the tests compare slot by slot
        // with the expected week.
        const game::NotificationsData& texts = GameDataManager::NotificationsData();
        Week kinds;
        for (const auto& n : LocalNotificationService::Pending())
        {
            kinds.push_back(KindOf(texts, n.title, n.text));
        }
        return kinds;
    }
    static std::string KindOf(const game::NotificationsData& texts, const std::string& title, const std::string& body)
    {
        using E = game::EmojiManager;
        // Title and body must both match, and the body must end in a space, the emoji and "!!!".
        // The right text with another reminder's emoji is therefore not recognised.
        const auto is = [&](const game::NotificationData& text, const std::string& emoji)
        { return title == text.Title && body == text.Body + " " + emoji + "!!!"; };
        if (is(texts.BossNotification, E::RobotEmoji))
            return "boss";
        if (is(texts.EnemySkinNotification, E::ChipsEmoji))
            return "enemy";
        if (is(texts.SpecialRopeNotification, E::BlownEmoji))
            return "rope";
        if (is(texts.UnlockNewSkinNotification, E::HearEyesEmoji))
            return "shop";
        // Text and emoji share an index, so general text 2 only matches together with emoji 2.
        for (std::size_t g = 0; g < 4; ++g)
        {
            if (is(texts.DefaultNotifications[g], E::DefaultEmojis[g]))
                return "general " + std::to_string(g);
        }
        // The full text is kept in the name, so a failed comparison shows what was really
        // scheduled.
        return "unknown: " + title + " / " + body;
    }
    static Week PendingTimes()
    {
        Week times;
        for (const auto& n : LocalNotificationService::Pending())
        {
            times.push_back(CalendarTime::Text(n.fireTime));
        }
        return times;
    }
};

TEST_F(ReminderNotifications, TheWeekFollowsTheLevelTheSpecialSkinTargetsAndTheShop)
{
    struct Case
    {
        std::int32_t level;
        bool affordable;
        std::int32_t enemyTarget, ropeTarget;
        Week week;
    };
    // Four general texts fill seven slots in turn, so the fifth slot starts again with the first
    // text.
    const Week generalCycle = {"general 0", "general 1", "general 2", "general 3",
                               "general 0", "general 1", "general 2"};
    // The repeated reminder takes slots 0, 2, 4 and 6, and general texts 0 to 2 fill slots 1, 3
    // and 5.
    const auto alternating = [](std::string repeated)
    { return Week{repeated, "general 0", repeated, "general 1", repeated, "general 2", repeated}; };
    // A boss reminder belongs to levels ending in 0. A skin reminder belongs to the target level
    // and the one before it, so 14 and 15 give "enemy" for target 15, while 15 gives nothing for
    // rope target 17. An affordable skin alone repeats like the others; next to another reminder
    // it gets slot 1 only, and the repeated one moves to slots 0, 3 and 5.
    const std::vector<Case> cases = {
        {23, false, 25, 27, generalCycle},
        {23, true, 25, 27, alternating("shop")},
        {30, false, 35, 37, alternating("boss")},
        {30, true, 35, 37, {"boss", "shop", "general 0", "boss", "general 1", "boss", "general 2"}},
        {40, false, 40, 40, alternating("boss")}, // a level ending in 0 is a boss level whatever the targets
        {14, false, 15, 17, alternating("enemy")},
        {15, false, 15, 17, alternating("enemy")}, // before pressing play
        {15, false, 25, 17, generalCycle},         // after the offer moved the target on
        {16, false, 25, 17, alternating("rope")},
        {17, false, 25, 17, alternating("rope")},
        {17, false, 25, 27, generalCycle},
        {24, true, 25, 27, {"enemy", "shop", "general 0", "enemy", "general 1", "enemy", "general 2"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level << (c.affordable ? ", shop" : ""));
        GameDataManager::SetCurrentLevel(c.level);
        GameDataManager::SetTargetLevelForSpecialEnemySkin(c.enemyTarget);
        GameDataManager::SetTargetLevelForSpecialRopeSkin(c.ropeTarget);
        // A million covers the price of a locked skin and zero covers none, which switches the
        // shop reminder on and off.
        vantrel::GameCurrencyManager::SetCurrencyAmount(c.affordable ? 1e6f : 0.0f);
        OfflineManager::OnGoToOffline.Raise();
        EXPECT_EQ(Kinds(), c.week);
        EXPECT_EQ(GameNotificationsManager::Notifications().size(), 7u);
        // Cancels this week, so that the next case is planned afresh with its own level and
        // targets.
        OfflineManager::OnReturnToOnline.Raise();
    }
}

TEST_F(ReminderNotifications, TheSpecialSkinReminderComesOnlyWhenPlayWillOfferIt)
{
    // At the target level with a special skin still in force (the debug level jump leaves it on), play offers
    // nothing, so neither may the reminder; the day before, finishing that level ends the skin in force.
    GameDataManager::SetTargetLevelForSpecialEnemySkin(15);
    GameDataManager::SetTargetLevelForSpecialRopeSkin(17);
    // An index of 0 or more means that a special skin is in force, so both kinds are active here.
    GameDataManager::SetCurrentSpecialEnemySkinIndex(0);
    GameDataManager::SetCurrentSpecialRopeSkinIndex(1);
    const Week generalCycle = {"general 0", "general 1", "general 2", "general 3",
                               "general 0", "general 1", "general 2"};
    const struct
    {
        std::int32_t level;
        Week week;
    } cases[] = {
        {15, generalCycle},
        {17, generalCycle},
        {14, {"enemy", "general 0", "enemy", "general 1", "enemy", "general 2", "enemy"}},
        {16, {"rope", "general 0", "rope", "general 1", "rope", "general 2", "rope"}},
    };
    // Levels 15 and 17 are the targets themselves and get the general week. At 14 and 16 the skin
    // will have ended by the time the target level is played, so the reminder is planned.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "level " << c.level);
        GameDataManager::SetCurrentLevel(c.level);
        OfflineManager::OnGoToOffline.Raise();
        EXPECT_EQ(Kinds(), c.week);
        OfflineManager::OnReturnToOnline.Raise();
    }
}

TEST_F(ReminderNotifications, SlotTimesMoveADayWhenSlotZeroIsUnderTwoHoursAhead)
{
    // One slot a day, each with its own time of day. The second list is the same week moved on by
    // one day.
    const Week sameDay = {"2026-12-22 19:20:00", "2026-12-23 15:10:00", "2026-12-24 20:20:00", "2026-12-25 11:11:00",
                          "2026-12-26 18:40:00", "2026-12-27 11:40:00", "2026-12-28 19:45:00"};
    const Week nextDay = {"2026-12-23 19:20:00", "2026-12-24 15:10:00", "2026-12-25 20:20:00", "2026-12-26 11:11:00",
                          "2026-12-27 18:40:00", "2026-12-28 11:40:00", "2026-12-29 19:45:00"};
    // Slot 0 is at 19:20. At 17:19 it is 2 h 1 min ahead and the week stays; at 17:21 it is 1 h 59
    // min ahead and the whole week moves, not just slot 0. From 22:00 on, slot 0 has already
    // passed, which moves the week as well.
    const struct
    {
        DateTime now;
        Week times;
    } cases[] = {
        {At(22, 0, 5), sameDay},  {At(22, 10, 0), sameDay}, {At(22, 17, 19), sameDay}, {At(22, 17, 21), nextDay},
        {At(22, 18, 0), nextDay}, {At(22, 22, 0), nextDay}, {At(22, 23, 59), nextDay},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(CalendarTime::Text(c.now));
        SetNow(c.now);
        OfflineManager::OnGoToOffline.Raise();
        EXPECT_EQ(PendingTimes(), c.times);
        // Each reminder fires once; the week is made of seven separate notifications and not of
        // repeating ones.
        for (const game::Notification& n : GameNotificationsManager::Notifications())
        {
            EXPECT_EQ(n.RepeatTimes(), 0);
            EXPECT_EQ(n.RepeatDelay(), vantrel::TimeSpan::zero());
        }
        OfflineManager::OnReturnToOnline.Raise();
    }
}

TEST_F(ReminderNotifications, TheClampKeepsAStretchedWeekOutOfTheNight)
{
    // With a delay multiplier the scheduler drops its two-hour minimum and scales every delay; its night
    // clamp still moves what lands between 22:00 and 08:59 to the morning, minutes kept.
    vantrel::LocalNotificationsManager::SetupChannel(); // its set-up would put the multiplier back to 1
    vantrel::LocalNotificationsManager::NotificationsDelayMultiplier = 1.5f;
    SetNow(At(22, 10, 0));
    OfflineManager::OnGoToOffline.Raise();
    // Slot 0 is 9 h 20 min ahead, × 1.5 = 14 h → 00:00 the next day → clamped to 09:00.
    EXPECT_EQ(PendingTimes().at(0), "2026-12-23 09:00:00");
    // Other slots reach the night too: slot 1 is 29 h 10 min ahead, which becomes 43 h 45 min and
    // lands at 05:45 on the 24th.
    for (const std::string& time : PendingTimes())
    {
        // The hour is the two characters from position 11 of a text such as "2026-12-23 09:00:00".
        // The clamp's range leaves hours 9 to 21.
        const int hour = std::stoi(time.substr(11, 2));
        EXPECT_TRUE(hour >= 9 && hour <= 21) << time;
    }
}

TEST_F(ReminderNotifications, ReturningCancelsTheWeekAndASecondGoingOfflineSchedulesNothingNew)
{
    OfflineManager::OnGoToOffline.Raise();
    // The second raise meets a week that is already planned, so the count stays at 7 and does not
    // become 14.
    OfflineManager::OnGoToOffline.Raise();
    EXPECT_EQ(LocalNotificationService::Pending().size(), 7u);
    OfflineManager::OnReturnToOnline.Raise();
    EXPECT_TRUE(LocalNotificationService::Pending().empty());
    EXPECT_TRUE(GameNotificationsManager::Notifications().empty());
    // Going offline works again after a return, so the guard against a second plan lasts only
    // until the week is cancelled.
    OfflineManager::OnGoToOffline.Raise();
    EXPECT_EQ(LocalNotificationService::Pending().size(), 7u);
}

TEST_F(ReminderNotifications, WithoutReminderTextsTheFreeSlotsAreErrorsNotACrash)
{
    log.ExpectErrors();
    GameDataManager::ResetForTests(); // no "Notifications Data" loaded
    // Level 30 is a boss level, so four slots have a reminder that does not come from the general
    // texts.
    GameDataManager::SetCurrentLevel(30);
    OfflineManager::OnGoToOffline.Raise();
    EXPECT_EQ(LocalNotificationService::Pending().size(), 4u) << "the boss reminder in slots 0, 2, 4, 6";
    // One error for each of the free slots 1, 3 and 5: seven slots less the four scheduled ones.
    EXPECT_EQ(log.Errors().size(), 3u);
}

} // namespace
