#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/date_time.h"

namespace game
{

/// What the progress snapshot reads from the level controller about the attempt in play.
struct LevelRunFigures
{
    /// Enemies of the whole location, bosses included.
    std::int32_t EnemiesCount = 0;
    /// Enemies that are not bosses and have died in this attempt.
    std::int32_t EnemiesDead = 0;
    bool IsBossFightLevel = false;
};

/// The game's progress analytics beyond level start and finish: the first-launch moment, the total play
/// time with its three one-time events, the levels reached on the first day and in the first week, and the
/// progress snapshot that reports a level left by closing the app as "game_closed" at the next start.
/// Static, main thread only; the level controller drives it through its play-time and snapshot routines.
class SpecialAnalyticsManager
{
public:
    /// Launch initializer: the first-launch moment (stored on the first launch, kept afterwards), the saved
    /// play time and flags. Connects the level-by-day check to GameDataManager::LevelComplete and hands the
    /// first-launch moment to the ad manager's watch-count milestones.
    static void Initialize();

    /// One second of play: the 500, 800 and 1100 second events once each per install (each saves the total
    /// at once); otherwise the total is saved every 10 seconds.
    static void CheckPlayTimeEvent();
    /// Saves "TotalPlayGameTime" and restarts the 10-second count.
    static void SaveTotalPlayTime();
    /// For CurrentLevel just completed: levels 30, 35, 40 within 24 hours of the first launch, levels 50, 60,
    /// 70 within 168 hours.
    static void CheckLevelCompleteEvent();
    /// With false stores a snapshot of the attempt in play (result "lose"); with true clears it.
    static void SaveCurrentGamePlayProgress(bool isFinished);
    /// Reports a stored snapshot once as a level finish with the result "game_closed", then clears it.
    static void CheckCurrentGamePlayProgress();

    static engine::DateTime FirstTimeLaunchGame() { return firstTimeLaunchGame; }
    static std::int32_t TotalPlayGameTime() { return totalPlayGameTime; }

    /// The level controller's figures of the attempt in play, read by every snapshot. The level controller
    /// connects it; unconnected, a snapshot sees no enemies and no boss fight.
    static inline std::function<LevelRunFigures()> LevelRunFiguresHook;

    /// Forgets everything loaded and disconnects what Initialize connected.
    static void ResetForTests();

private:
    static inline engine::DateTime firstTimeLaunchGame{};
    static inline std::int32_t totalPlayGameTime = 0;
    static inline bool playtime500EventActivated = false;
    static inline bool playtime800EventActivated = false;
    static inline bool playtime1100EventActivated = false;
    static inline std::int32_t counter = 0;
};

} // namespace game
