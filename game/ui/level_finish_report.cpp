/*
 * Gathers the figures of an attempt from GameDataManager and GameManager into one analytics event
 * and sends it, with the play time taken from the wall clock.
 */
#include "game/ui/level_finish_report.h"

#include "engine/core/date_time.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

int SecondsSinceLevelStart()
{
    const std::int64_t ticks = engine::DateTime::Now().ticks - GameDataManager::StartLevelTime().ticks;
    // Integer division drops the part second, so 59.9 seconds count as 59.
    return int(ticks / engine::DateTime::TicksPerSecond);
}

void SendLevelFinishEvent(const std::string& result, int progress)
{
    vantrel::Level_finishEvent event;
    event.Level_number = GameDataManager::CurrentLevel();
    // The location index counts from zero, so index 0 is reported as "level_1";
    // MainMenuScreen::PlayGame builds the same name for the start event.
    event.Level_name = "level_" + std::to_string(GameDataManager::CurrentLocationIndex() + 1);
    event.Level_count = GameDataManager::TotalNumberOfGames();
    event.Result = result;
    event.Time = SecondsSinceLevelStart();
    event.Progress = progress;
    event.Continue = GameDataManager::ReviveCount();
    event.Level_loop = GameDataManager::GetLevelLoop();
    event.Level_type = GameManager::IsBossFightLevel() ? "boss" : "normal";
    vantrel::AnalyticsManager::SendEvent(event);
}

} // namespace game
