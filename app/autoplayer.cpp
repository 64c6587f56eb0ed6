#include "app/autoplayer.h"

#include "app/game_harness.h"
#include "app/screen_sight.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/controllers/player_move_controller.h"
#include "game/data/game_data_manager.h"

namespace app
{

namespace
{

/// Frames between two looks at the screen: about a person's reaction time apart, and cheap.
constexpr int FramesPerLook = 3;
/// Seconds the player must have stood still before a tap (robots wake as it arrives).
constexpr double StillBeforeTap = 0.3;
/// Seconds between a rope's two taps (the first end's flight), and the longest wait for the second one.
constexpr double SecondEndDelay = 0.4;
constexpr double SecondEndGiveUp = 1.0;
/// Seconds a completed rope is given to pull before the next look chooses again.
constexpr double SettleTime = 1.6;
/// Seconds the menu gets to start the level, and the end screens to come back to the menu.
constexpr double EndScreensLimit = 60.0;
/// The player counts as walking while it moves more than this between two looks.
constexpr float StandingStill = 0.002f;

std::string_view KindName(SeenKind kind)
{
    switch (kind)
    {
    case SeenKind::Robot:
        return "robot";
    case SeenKind::Deadly:
        return "deadly";
    case SeenKind::Rolling:
        return "rolling";
    case SeenKind::Anchor:
        return "anchor";
    case SeenKind::Rim:
        return "rim";
    case SeenKind::Loose:
        return "loose";
    }
    return "thing";
}

} // namespace

std::string_view OutcomeName(AutoplayOutcome outcome)
{
    switch (outcome)
    {
    case AutoplayOutcome::Won:
        return "won";
    case AutoplayOutcome::Lost:
        return "lost";
    case AutoplayOutcome::Stuck:
        return "stuck";
    }
    return "stuck";
}

Autoplayer::Autoplayer(GameHarness& harness, Settings settings) : harness(harness), settings(settings)
{
}

double Autoplayer::Now() const
{
    return harness.GetSession().GetRuntime().GetClock().realTime;
}

double Autoplayer::GameTime() const
{
    return harness.GetSession().GetRuntime().GetClock().gameTime;
}

AutoplayResult Autoplayer::PlayLevel()
{
    AutoplayResult result;
    result.level = harness.Level();
    result.location = game::GameDataManager::CurrentLocationIndex() + 1;
    result.seed = engine::Random::CurrentSeed();
    std::optional<double> started;
    std::optional<double> ended;
    engine::Runtime& runtime = harness.GetSession().GetRuntime();
    const double begun = Now();
    while (!runtime.QuitRequested())
    {
        const vantrel::GameState state = harness.State();
        if (!started && Now() - begun >= EndScreensLimit)
        {
            break; // the level never started: no play button a person could press
        }
        if (state == vantrel::GameState::Menu && ended)
        {
            break; // back at the menu after the end screens
        }
        if (state == vantrel::GameState::Menu)
        {
            // When play offers a special skin, its panel opens instead: take the skin, and go on once the wheel
            // has stopped and next shows.
            if (!PressButton("Play Button") && !PressButton("Get Skin Button"))
            {
                PressButton("Next Button");
            }
        }
        else if (state == vantrel::GameState::Game)
        {
            if (!started)
            {
                started = lastGameTap = GameTime();
            }
            if (pressedRevive)
            {
                pressedRevive = false;
                ++result.revives;
                ended.reset();
                lastGameTap = GameTime();
                step = Step::Look;
            }
            PlayStep();
            if (GameTime() - lastGameTap >= settings.stuckSeconds || GameTime() - *started >= settings.longestLevel)
            {
                result.outcome = AutoplayOutcome::Stuck;
                ended = GameTime();
                NoteWhereItEnded();
                break;
            }
        }
        else if (state == vantrel::GameState::LevelComplete || state == vantrel::GameState::LevelFailed)
        {
            if (!ended)
            {
                ended = GameTime();
                NoteWhereItEnded();
            }
            EndScreenStep(result);
            if (GameTime() - *ended >= EndScreensLimit)
            {
                break;
            }
        }
        harness.StepFrames(FramesPerLook);
    }
    result.taps = ropeTaps;
    result.platform = endPlatform;
    result.pathPoint = endPathPoint;
    result.gameTime = started ? ended.value_or(GameTime()) - started.value_or(0.0) : 0.0;
    return result;
}

void Autoplayer::NoteWhereItEnded()
{
    const auto players = harness.GetSession().GetRuntime().GetScene().FindComponents<game::PlayerMoveController>();
    if (!players.empty())
    {
        endPlatform = players.front()->PlatformIndex();
        endPathPoint = players.front()->PathPointIndex();
    }
}

void Autoplayer::EndScreenStep(AutoplayResult& result)
{
    if (harness.State() == vantrel::GameState::LevelComplete)
    {
        result.outcome = AutoplayOutcome::Won;
        // The rate-us popup is closed without rating; the complete screen's button goes on to the menu.
        if (!PressButton("Close Button"))
        {
            PressButton("Next Button");
        }
        return;
    }
    result.outcome = AutoplayOutcome::Lost;
    if (settings.revive && result.revives == 0 && PressButton("Revive Button"))
    {
        pressedRevive = true;
        return;
    }
    if (!PressButton("No Thanks Button"))
    {
        PressButton("Restart Button");
    }
}

bool Autoplayer::PressButton(std::string_view name)
{
    if (!finger.Ready(Now()))
    {
        return false;
    }
    engine::Scene& scene = harness.GetSession().GetRuntime().GetScene();
    for (engine::Button* button : scene.FindComponents<engine::Button>())
    {
        const engine::RectTransform* rect = button->GetNode()->GetComponent<engine::RectTransform>();
        if (button->GetNode()->Name() != name || !button->IsActiveAndEnabled() || !button->Interactable() || !rect)
        {
            continue;
        }
        engine::Vec2 corners[4];
        rect->ScreenCorners(corners);
        const engine::Vec2 centre = (corners[0] + corners[2]) * 0.5f;
        // Only a button a person sees on top can be pressed: not one under a popup or a blocker.
        if (ScreenSight::ButtonAt(scene, centre) == button)
        {
            Tap(centre, "button " + std::string(name));
            return true;
        }
    }
    return false;
}

void Autoplayer::Tap(engine::Vec2 aim, std::string what)
{
    AutoplayTap tap;
    tap.what = std::move(what);
    tap.aim = aim;
    tap.time = Now();
    tap.landing = finger.Land(aim, tap.time);
    if (onTap)
    {
        onTap(tap);
    }
    harness.TapScreen(tap.landing);
}

void Autoplayer::PlayStep()
{
    const Sight sight = ScreenSight::Look(harness.GetSession().GetRuntime().GetScene());
    const double now = Now();
    if (!lastPlayer || glm::distance(*lastPlayer, sight.player) > StandingStill)
    {
        stillSince = now;
    }
    lastPlayer = sight.player;
    if (now - stillSince < StillBeforeTap)
    {
        // Walking on: a rope with one end out is gone with the platform, and the next one is chosen afresh.
        step = Step::Look;
        return;
    }
    if (step == Step::SecondEnd)
    {
        if (now - stepSince < SecondEndDelay || !finger.Ready(now))
        {
            return;
        }
        const SeenThing* planned = sight.Find(plan->second.id);
        std::optional<SeenThing> partner = planned ? std::optional<SeenThing>(*planned) : std::nullopt;
        if (!partner)
        {
            const SeenThing* first = sight.Find(plan->first.id);
            partner = planner.PartnerFor(sight, first ? *first : plan->first);
        }
        if (!partner)
        {
            if (now - stepSince >= SecondEndGiveUp)
            {
                step = Step::Look;
            }
            return;
        }
        plan->second = *partner;
        Tap(partner->screen, std::string(KindName(partner->kind)));
        ++ropeTaps;
        lastGameTap = GameTime();
        planner.NoteTried(*plan);
        step = Step::Settle;
        stepSince = now;
        return;
    }
    if (step == Step::Settle)
    {
        // The pull is watched until it has done its work or its robot is gone (dead, or out of view); a danger
        // rolling at the player is seen to at once, and one the rope has stopped needs no more watching.
        const bool rolling = !sight.Of(SeenKind::Rolling).empty() && plan->first.kind != SeenKind::Rolling;
        const SeenThing* watched = sight.Find(plan->first.id);
        if (now - stepSince < SettleTime && watched && watched->kind == plan->first.kind && !rolling)
        {
            return;
        }
        step = Step::Look;
    }
    if (!finger.Ready(now))
    {
        return;
    }
    plan = planner.Plan(sight);
    if (!plan)
    {
        return;
    }
    Tap(plan->first.screen, std::string(KindName(plan->first.kind)));
    ++ropeTaps;
    lastGameTap = GameTime();
    step = Step::SecondEnd;
    stepSince = now;
}

} // namespace app
