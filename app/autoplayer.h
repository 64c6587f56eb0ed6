#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "app/human_finger.h"
#include "app/tap_planner.h"
#include "engine/core/math.h"

namespace app
{

class GameHarness;

/// How a level the autoplayer played ended.
enum class AutoplayOutcome
{
    Won,
    Lost,
    /// Still in play long after the last tap (nothing left to tap, or nothing a tap changes).
    Stuck,
};

std::string_view OutcomeName(AutoplayOutcome outcome);

/// One level played: where, from which seed, how it ended, with how many taps in play (the screens' buttons not
/// counted), in how much game time (from the play button to the end of play) and how many revives.
struct AutoplayResult
{
    int location = 0;
    int level = 0;
    std::uint64_t seed = 0;
    AutoplayOutcome outcome = AutoplayOutcome::Stuck;
    int taps = 0;
    double gameTime = 0.0;
    int revives = 0;
    /// Where play ended: the player's platform and stop (from 0, as a play script's dump says).
    int platform = -1;
    int pathPoint = -1;
};

/// One tap of the autoplayer: what it aimed at, where it aimed and where the finger landed.
struct AutoplayTap
{
    std::string what;
    engine::Vec2 aim{0.0f};
    engine::Vec2 landing{0.0f};
    /// Seconds of the input's clock.
    double time = 0.0;
};

/// Plays the level the game's menu shows as a person would, through a harness: presses the play button, looks
/// at the screen (ScreenSight), chooses what to tie to what (TapPlanner), taps with a person's finger
/// (HumanFinger) through the scripted pointer, and presses through the complete, failed and rate-us screens by
/// tapping their buttons; it declines the revive unless told to take it. It never calls the game to act.
class Autoplayer
{
public:
    struct Settings
    {
        /// Watch the revive video when it is offered (once per attempt).
        bool revive = false;
        /// The special rope the runs shoot, picked as the debug console's SpecialRope variable picks it (1 to the
        /// number of special ropes); 0: the ordinary rope.
        int specialRope = 0;
        /// A level still in play this many game seconds after the last tap is stuck.
        double stuckSeconds = 30.0;
        /// A level still in play after this many game seconds is stuck, however busy the taps.
        double longestLevel = 300.0;
    };

    Autoplayer(GameHarness& harness, Settings settings);

    /// Plays from the menu to the result and back to the menu (or to stuck).
    AutoplayResult PlayLevel();

    /// Called before every tap, with the tap; for screenshots and tests.
    std::function<void(const AutoplayTap&)> onTap;

private:
    enum class Step
    {
        Look,
        SecondEnd,
        Settle,
    };

    double Now() const;
    double GameTime() const;
    /// Taps a button by its node's name if a person could now (shown, interactable, on top, the finger ready).
    bool PressButton(std::string_view name);
    void Tap(engine::Vec2 aim, std::string what);
    void PlayStep();
    void EndScreenStep(AutoplayResult& result);
    /// Notes the player's platform and stop for the result (read, for the report only).
    void NoteWhereItEnded();

    GameHarness& harness;
    Settings settings;
    HumanFinger finger;
    TapPlanner planner;

    Step step = Step::Look;
    std::optional<TapPlan> plan;
    double stepSince = 0.0;
    double lastGameTap = 0.0;
    std::optional<engine::Vec3> lastPlayer;
    double stillSince = 0.0;
    bool pressedRevive = false;
    int ropeTaps = 0;
    int endPlatform = -1;
    int endPathPoint = -1;
};

} // namespace app
