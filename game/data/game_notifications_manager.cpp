/*
 * Turns the signal for going offline into a week of local reminders, and the signal for returning
 * into an empty plan. CalculateNotifications fills seven fixed slots from the first on: the
 * progress reminder and the shop reminder when they are due, then general texts alternating with a
 * repeat of the first of those two. Each reminder goes through PushNotification, which turns its
 * slot into a wait from now and records it in the scheduled list. That list is the state both
 * signals share: while it holds anything no new week is planned, and ClearNotifications empties
 * it.
 */
#include "game/data/game_notifications_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/core/offline_manager.h"
#include "framework/services/local_notifications_manager.h"
#include "game/data/emoji_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{

using vantrel::TimeSpan;
using namespace std::chrono_literals;

constexpr TimeSpan Slot(int dayOffset, std::chrono::hours hour, std::chrono::minutes minute)
{
    return std::chrono::days(dayOffset) + hour + minute;
}

std::string WithSuffix(const std::string& body, const char* emoji)
{
    return body + " " + emoji + "!!!";
}

/// Whether the menu's play button will really offer the special skin the reminder announces: at `level` (the
/// level before the target, whose completion ends any special skin in force) or at the target itself (only while
/// none is in force, as the play button checks); and only when there is a special skin of the kind to hand out.
bool OfferComes(std::int32_t level, bool dayBefore, std::int32_t target, std::int32_t inForce, std::size_t count)
{
    if (count == 0)
    {
        return false;
    }
    // Level 4 with target 5 passes the day-before test whatever skin is in force. Level 5 with
    // target 5 passes only when the index is -1, so any other value holds the reminder back.
    return dayBefore ? level + 1 == target : level == target && inForce == -1;
}

// Add and Remove are given these same bound handlers, so a removal takes off exactly what was
// connected and a repeated Initialize leaves one connection per signal.
const auto OnGoToOffline = engine::Multicast<>::Handler::Bind<&GameNotificationsManager::CalculateNotifications>();
const auto OnReturnToOnline = engine::Multicast<>::Handler::Bind<&GameNotificationsManager::ClearNotifications>();

} // namespace

const std::array<TimeSpan, 7> GameNotificationsManager::TimesForNotifications = {
    Slot(0, 19h, 20min), Slot(1, 15h, 10min), Slot(2, 20h, 20min), Slot(3, 11h, 11min),
    Slot(4, 18h, 40min), Slot(5, 11h, 40min), Slot(6, 19h, 45min),
};

void GameNotificationsManager::Initialize()
{
    vantrel::OfflineManager::OnGoToOffline.Remove(OnGoToOffline); // a second launch in one process
    vantrel::OfflineManager::OnGoToOffline.Add(OnGoToOffline);
    vantrel::OfflineManager::OnReturnToOnline.Remove(OnReturnToOnline);
    vantrel::OfflineManager::OnReturnToOnline.Add(OnReturnToOnline);
}

engine::DateTime GameNotificationsManager::Today()
{
    // Multiplying the whole day number by the ticks in a day drops the time of day and leaves
    // midnight.
    return engine::DateTime{Now().DayNumber() * engine::DateTime::TicksPerDay};
}

TimeSpan GameNotificationsManager::CalculateExtraTime()
{
    const engine::DateTime slot0{Today().ticks + TimesForNotifications[0].count()};
    const TimeSpan ahead{slot0.ticks - Now().ticks};
    // At 20:00 slot 0 lies 40 minutes back, so a day is added and the first reminder comes in 23
    // hours 20 minutes. The caller adds the same extra to every slot, which keeps their order and
    // spacing.
    return ahead < std::chrono::seconds(vantrel::LocalNotificationsManager::MinimumLeadSeconds)
               ? TimeSpan(std::chrono::days(1))
               : TimeSpan::zero();
}

void GameNotificationsManager::PushNotification(const std::string& tittle, const std::string& body, TimeSpan timeTarget,
                                                TimeSpan extraTime)
{
    const engine::DateTime display{Today().ticks + timeTarget.count()};
    // The slot counts from midnight while the wait counts from now: planned at 12:00, slot 1
    // (15:10 tomorrow) is 27 hours 10 minutes away.
    const TimeSpan delay = TimeSpan(display.ticks - Now().ticks) + extraTime;
    scheduled.emplace_back(tittle, body, delay);
    vantrel::LocalNotificationsManager::ScheduleNotification(scheduled.back());
}

std::optional<notifications::NotificationData> GameNotificationsManager::ProgressNotification()
{
    const std::int32_t level = GameDataManager::CurrentLevel();
    const std::int32_t enemyTarget = GameDataManager::TargetLevelForSpecialEnemySkin();
    const std::int32_t ropeTarget = GameDataManager::TargetLevelForSpecialRopeSkin();
    const NotificationsData& texts = GameDataManager::NotificationsData();
    const auto make = [](const NotificationData& text, const char* emoji) {
        return notifications::NotificationData{text.Title, WithSuffix(text.Body, emoji)};
    };
    // The last digit of the level selects at most one candidate, and a skin reminder must also
    // match its target: level 14 announces an enemy skin when the target is 15, but gives nothing
    // when it is 25. Level 20 gives the boss reminder without further conditions.
    switch (level % 10)
    {
    case 0:
        return make(texts.BossNotification, EmojiManager::RobotEmoji);
    case 4:
    case 5:
        if (OfferComes(level, level % 10 == 4, enemyTarget, GameDataManager::CurrentSpecialEnemySkinIndex(),
                       GameDataManager::SpecialEnemySkins().size()))
        {
            return make(texts.EnemySkinNotification, EmojiManager::ChipsEmoji);
        }
        break;
    case 6:
    case 7:
        if (OfferComes(level, level % 10 == 6, ropeTarget, GameDataManager::CurrentSpecialRopeSkinIndex(),
                       GameDataManager::SpecialRopeSkins().size()))
        {
            return make(texts.SpecialRopeNotification, EmojiManager::BlownEmoji);
        }
        break;
    default:
        break;
    }
    return std::nullopt;
}

void GameNotificationsManager::CalculateNotifications()
{
    // Without this test a second offline signal before a return would schedule the whole week
    // twice.
    if (!scheduled.empty())
    {
        return;
    }
    const TimeSpan extra = CalculateExtraTime();
    std::size_t slot = 0;
    std::optional<notifications::NotificationData> repeated = ProgressNotification();
    if (repeated)
    {
        repeated->TimeTarget = TimesForNotifications[slot];
        repeated->ExtraTime = extra;
        PushNotification(repeated->Tile, repeated->Body, TimesForNotifications[slot++], extra);
    }
    if (GameDataManager::CheckNotificationForShop())
    {
        const NotificationData& shop = GameDataManager::NotificationsData().UnlockNewSkinNotification;
        const std::string body = WithSuffix(shop.Body, EmojiManager::HearEyesEmoji);
        // With no progress reminder due, the shop reminder becomes the one to repeat. Its slot
        // time has to be read here, before the call below advances slot.
        if (!repeated)
        {
            repeated = notifications::NotificationData{shop.Title, body, TimesForNotifications[slot], extra};
        }
        PushNotification(shop.Title, body, TimesForNotifications[slot++], extra);
    }
    // Only the first four general reminders are used; a shorter list (a faulty asset) cycles through what it
    // has, and an empty one leaves its slots free.
    const std::vector<NotificationData>& general = GameDataManager::NotificationsData().DefaultNotifications;
    // The index g is used on both the texts and the emojis, so the shorter of the two lists sets
    // the limit.
    const std::size_t generalCount = std::min(general.size(), EmojiManager::DefaultEmojis.size());
    int sinceRepeat = 0;
    std::size_t next = 0;
    // With both reminders due, slots 0 and 1 are taken, 2, 4 and 6 get general texts, and 3 and 5
    // the repeat. With neither due, four general texts fill the seven slots in the order 0, 1, 2,
    // 3, 0, 1, 2.
    for (; slot < TimesForNotifications.size(); ++slot)
    {
        // The counter moves only when there is something to repeat, because the test stops at an
        // empty value. A slot left free for lack of general texts counts too, so the repeat still
        // takes every second slot.
        if (repeated && ++sinceRepeat >= 2)
        {
            PushNotification(repeated->Tile, repeated->Body, TimesForNotifications[slot], extra);
            sinceRepeat = 0;
        }
        else if (generalCount == 0)
        {
            engine::Log::Error("Notifications Data has no general reminder: reminder slot " + std::to_string(slot) +
                               " stays free");
        }
        else
        {
            const std::size_t g = next++ % generalCount;
            PushNotification(general[g].Title, WithSuffix(general[g].Body, EmojiManager::DefaultEmojis[g]),
                             TimesForNotifications[slot], extra);
        }
    }
}

void GameNotificationsManager::ClearNotifications()
{
    // An empty list lets the next offline signal plan afresh, from the level and money of that
    // moment.
    scheduled.clear();
}

void GameNotificationsManager::ResetForTests()
{
    scheduled.clear();
    // With no clock set, Now reads the device's time again. The signals stay disconnected until
    // the next Initialize.
    now = nullptr;
    vantrel::OfflineManager::OnGoToOffline.Remove(OnGoToOffline);
    vantrel::OfflineManager::OnReturnToOnline.Remove(OnReturnToOnline);
}

namespace
{
// Initializing this constant is what registers the reset; its value is not read.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::GameNotificationsManager", &GameNotificationsManager::ResetForTests);
} // namespace

} // namespace game
