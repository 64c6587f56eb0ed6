/*
 * Counts play time, checks level milestones against the first launch and keeps a snapshot of the
 * running attempt, sending analytics events from all three. Initialize must run first, since it
 * loads the saved total, flags and first-launch moment that the checks use. Play-time ticks then
 * drive the threshold events and the periodic save, while GameDataManager's hook drives the level
 * check. The snapshot is stored as a record during play, and a record that survives to the next
 * start is reported as a closed game and cleared.
 */
#include "game/data/special_analytics_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/reset_registry.h"
#include "framework/core/save_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "game/data/current_game_play_progress.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{

using vantrel::SaveManager;

constexpr const char* SnapshotKey = "CurrentGamePlayProgress";

/// Sends the event once when the total has reached its threshold, then saves its flag and the total.
template <typename Event>
void CheckPlayTimeThreshold(bool& flag, const char* key, std::int32_t threshold, std::int32_t total)
{
    // Comparing with "less than" rather than "equal" lets a saved total that is already past the
    // threshold still send its event: 600 loaded with the 500 flag unset sends it on the next
    // tick.
    if (flag || total < threshold)
    {
        return;
    }
    vantrel::AnalyticsManager::SendEvent(Event());
    flag = true;
    SaveManager::Save<bool>(key, true);
    // Stores the total next to its flag and restarts the save count, so after the event at 500 the
    // next periodic save comes at 510.
    SpecialAnalyticsManager::SaveTotalPlayTime();
}

// Gives every event type the same plain function signature, so that one table can point to all of
// them.
template <typename Event>
void Send()
{
    vantrel::AnalyticsManager::SendEvent(Event());
}

/// A level completed within so many hours of the first launch, and its event.
struct LevelByDay
{
    // Exclusive limit: at exactly 24 hours the first-day entries no longer apply.
    double withinHours;
    std::int32_t level;
    void (*send)();
};

// Level 35 completed at hour 23.5 sends LevelD035, but at hour 30 it sends nothing. Level 50 at
// hour 100 sends LevelD750.
constexpr LevelByDay LevelsByDay[] = {
    {24, 30, &Send<vantrel::LevelD030>},  {24, 35, &Send<vantrel::LevelD035>},  {24, 40, &Send<vantrel::LevelD040>},
    {168, 50, &Send<vantrel::LevelD750>}, {168, 60, &Send<vantrel::LevelD760>}, {168, 70, &Send<vantrel::LevelD770>},
};

double HoursSince(engine::DateTime moment)
{
    // Both sides become double before the division, so parts of an hour count: 90 minutes give
    // 1.5.
    return double(engine::DateTime::Now().ticks - moment.ticks) / double(engine::DateTime::TicksPerSecond * 3600);
}

/// Enemies dead in percent of the location's enemies, cut to an integer; a location without enemies is 0.
std::int32_t ProgressPercent(const LevelRunFigures& figures)
{
    // Guards the division below, also for the default figures used while no hook is connected.
    if (figures.EnemiesCount <= 0)
    {
        return 0;
    }
    // Two dead of three give 66. Since the dead exclude bosses and the total includes them, a
    // location of ten with one boss shows at most 90.
    return std::int32_t(double(figures.EnemiesDead) * 100.0 / double(figures.EnemiesCount));
}

CurrentGamePlayProgress SnapshotNow()
{
    // Calling an empty std::function throws, so the hook is tested first. The defaults lead to a
    // progress of 0 and the type "normal".
    const LevelRunFigures figures = SpecialAnalyticsManager::LevelRunFiguresHook
                                        ? SpecialAnalyticsManager::LevelRunFiguresHook()
                                        : LevelRunFigures{};
    CurrentGamePlayProgress progress;
    progress.Level_number = GameDataManager::CurrentLevel();
    // The location index counts from zero, so index 0 is reported as "level_1".
    progress.Level_name = "level_" + std::to_string(GameDataManager::CurrentLocationIndex() + 1);
    progress.Level_count = GameDataManager::TotalNumberOfGames();
    progress.Result = "lose";
    // The difference stays in 64-bit ticks and is narrowed only after the division into whole
    // seconds.
    const std::int64_t elapsed = engine::DateTime::Now().ticks - GameDataManager::StartLevelTime().ticks;
    progress.Time = std::int32_t(elapsed / engine::DateTime::TicksPerSecond);
    progress.Progress = ProgressPercent(figures);
    progress.Continue = GameDataManager::ReviveCount();
    progress.Level_loop = GameDataManager::GetLevelLoop();
    progress.Level_type = figures.IsBossFightLevel ? "boss" : "normal";
    return progress;
}

} // namespace

void SpecialAnalyticsManager::Initialize()
{
    // The current time is only the fallback for a first launch. Saving the result straight away
    // fixes that moment, and later launches load it and write the same value back.
    firstTimeLaunchGame = SaveManager::Load<engine::DateTime>("FirstTimeLaunchGame", engine::DateTime::Now());
    SaveManager::Save<engine::DateTime>("FirstTimeLaunchGame", firstTimeLaunchGame);
    totalPlayGameTime = SaveManager::LoadInRange<std::int32_t>("TotalPlayGameTime", 0, 0, INT32_MAX);
    playtime500EventActivated = SaveManager::Load<bool>("Playtime500EventActivated", false);
    playtime800EventActivated = SaveManager::Load<bool>("Playtime800EventActivated", false);
    playtime1100EventActivated = SaveManager::Load<bool>("Playtime1100EventActivated", false);
    counter = 0;

    const auto levelComplete = engine::Multicast<>::Handler::Bind<&SpecialAnalyticsManager::CheckLevelCompleteEvent>();
    GameDataManager::LevelCompleteAnalyticsHook.Remove(levelComplete); // a second launch in one process
    GameDataManager::LevelCompleteAnalyticsHook.Add(levelComplete);
    // The lambda reads the static member at each call instead of holding a copy, so it follows
    // later changes such as a reset.
    vantrel::AdvertisingManager::FirstLaunchTime = [] { return firstTimeLaunchGame; };
}

void SpecialAnalyticsManager::CheckPlayTimeEvent()
{
    ++totalPlayGameTime;
    ++counter;
    // The three checks are independent, so one tick can send several events when a loaded total is
    // past more than one unset threshold.
    CheckPlayTimeThreshold<vantrel::Playtime500>(playtime500EventActivated, "Playtime500EventActivated", 500,
                                                 totalPlayGameTime);
    CheckPlayTimeThreshold<vantrel::Playtime800>(playtime800EventActivated, "Playtime800EventActivated", 800,
                                                 totalPlayGameTime);
    CheckPlayTimeThreshold<vantrel::Playtime1100>(playtime1100EventActivated, "Playtime1100EventActivated", 1100,
                                                  totalPlayGameTime);
    // True on the tenth tick since the last save. An app that is closed in between loses at most
    // nine counted seconds.
    if (counter > 9)
    {
        SaveTotalPlayTime();
    }
}

void SpecialAnalyticsManager::SaveTotalPlayTime()
{
    counter = 0;
    SaveManager::Save<std::int32_t>("TotalPlayGameTime", totalPlayGameTime);
}

void SpecialAnalyticsManager::CheckLevelCompleteEvent()
{
    const double hours = HoursSince(firstTimeLaunchGame);
    const std::int32_t level = GameDataManager::CurrentLevel();
    for (const LevelByDay& entry : LevelsByDay)
    {
        if (hours < entry.withinHours && level == entry.level)
        {
            entry.send();
        }
    }
}

void SpecialAnalyticsManager::SaveCurrentGamePlayProgress(bool isFinished)
{
    if (isFinished)
    {
        // The text "null" stands for "no snapshot". CheckCurrentGamePlayProgress compares against
        // exactly this text, so the two must stay the same.
        SaveManager::SaveRecord(SnapshotKey, "null");
        return;
    }
    // Saved every few seconds while a level is played: the text's memory is kept from save to save.
    static std::string text;
    SnapshotNow().WriteJson(text);
    SaveManager::SaveRecord(SnapshotKey, text);
}

void SpecialAnalyticsManager::CheckCurrentGamePlayProgress()
{
    const std::optional<std::string> stored = SaveManager::LoadRecord(SnapshotKey);
    // Nothing to report: either no record was ever stored or the last one was cleared.
    if (!stored || *stored == "null")
    {
        return;
    }
    // A damaged record has been logged by FromJsonText; it is cleared below so that it is logged once.
    if (const std::optional<CurrentGamePlayProgress> snapshot = CurrentGamePlayProgress::FromJsonText(*stored))
    {
        vantrel::Level_finishEvent event;
        event.Level_number = snapshot->Level_number;
        event.Level_name = snapshot->Level_name;
        event.Level_count = snapshot->Level_count;
        // Replaces the stored "lose"; the other fields are passed on as they were at the last
        // save.
        event.Result = "game_closed";
        event.Time = snapshot->Time;
        event.Progress = snapshot->Progress;
        event.Continue = snapshot->Continue;
        event.Level_loop = snapshot->Level_loop;
        event.Level_type = snapshot->Level_type;
        vantrel::AnalyticsManager::SendEvent(event);
    }
    // Clearing comes after sending, so an app stopped between the two reports the attempt again at
    // the next start instead of losing it.
    SaveCurrentGamePlayProgress(true);
}

// Clears memory only and leaves the saved values alone. Initialize does not restore
// LevelRunFiguresHook; RegisterGameScene has to connect it again.
void SpecialAnalyticsManager::ResetForTests()
{
    firstTimeLaunchGame = {};
    totalPlayGameTime = 0;
    playtime500EventActivated = playtime800EventActivated = playtime1100EventActivated = false;
    counter = 0;
    LevelRunFiguresHook = nullptr;
    GameDataManager::LevelCompleteAnalyticsHook.Remove(
        engine::Multicast<>::Handler::Bind<&SpecialAnalyticsManager::CheckLevelCompleteEvent>());
    vantrel::AdvertisingManager::FirstLaunchTime = nullptr;
}

namespace
{
// Exists only for its initializer, which registers the reset during static initialization.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::SpecialAnalyticsManager", &SpecialAnalyticsManager::ResetForTests);
} // namespace

} // namespace game
