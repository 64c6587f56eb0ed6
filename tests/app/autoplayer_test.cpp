/*
 * Tests the automatic player from its parts up to whole levels. The finger that adds delay and
 * error to taps, the planner that picks two things to tie together, and the report are checked
 * alone with made-up input. The fixture then opens the real game headless, lets the autoplayer
 * play a level and records each tap it announces. Random numbers come from a seed, so that runs
 * can be repeated and compared exactly.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/autoplay_report.h"
#include "app/autoplay_runner.h"
#include "app/autoplayer.h"
#include "app/game_harness.h"
#include "app/human_finger.h"
#include "app/screen_sight.h"
#include "app/tap_planner.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/time/runtime.h"
#include "engine/ui/button.h"
#include "framework/core/game_state_manager.h"
#include "game/controllers/location_layout.h"
#include "tests/support/temp_dir.h"

namespace
{

using app::SeenKind;
using app::SeenThing;
using engine::Vec2;
using engine::Vec3;

TEST(HumanFinger, WaitsBetweenTapsAndLandsWithinItsErrorReproduciblyFromTheSeed)
{
    app::HumanFinger finger;
    EXPECT_TRUE(finger.Ready(0.0));
    // A tap at 1.0 starts a wait of 0.35 s: 1.349 is still too early, 1.35 is just enough.
    finger.Land(Vec2(270.0f, 480.0f), 1.0);
    EXPECT_FALSE(finger.Ready(1.2));
    EXPECT_FALSE(finger.Ready(1.349));
    EXPECT_TRUE(finger.Ready(1.35));

    auto landings = [](std::uint64_t seed)
    {
        // The generator is shared, so it is seeded again for each series, and a new finger starts
        // with no earlier tap. Both are needed for two series of one seed to match.
        engine::Random::Seed(seed);
        app::HumanFinger f;
        std::vector<Vec2> out;
        for (int i = 0; i < 400; ++i)
        {
            out.push_back(f.Land(Vec2(270.0f, 480.0f), double(i)));
        }
        return out;
    };
    const std::vector<Vec2> first = landings(3);
    float farthest = 0.0f;
    float sum = 0.0f;
    for (const Vec2& landing : first)
    {
        const float error = glm::distance(landing, Vec2(270.0f, 480.0f));
        farthest = std::max(farthest, error);
        sum += error;
    }
    EXPECT_LE(farthest, app::HumanFinger::MaxError + 1e-4f);
    EXPECT_GT(farthest, 10.0f) << "the error reaches out to its limit";
    // Points spread evenly over a disc of radius 12 lie 8 from its middle on average. Drawing the
    // distance itself evenly would crowd the middle and give 6, outside the tolerance of 1.
    EXPECT_NEAR(sum / float(first.size()), 8.0f, 1.0f) << "spread evenly over the disc (mean 2/3 of the radius)";
    EXPECT_EQ(first, landings(3));
    EXPECT_NE(first, landings(4));
}

TEST(HumanFinger, KeepsALandingNearTheCornerOnTheScreen)
{
    engine::Random::Seed(1);
    app::HumanFinger finger;
    for (int i = 0; i < 200; ++i)
    {
        // The aim is one unit from two edges, so an error in their direction would often leave the
        // screen. Only those two edges are checked.
        const Vec2 landing = finger.Land(Vec2(1.0f, float(engine::Screen::Height()) - 1.0f), double(i));
        ASSERT_GE(landing.x, 0.0f);
        ASSERT_LE(landing.y, float(engine::Screen::Height() - 1));
    }
}

// Sets just the fields the planner cases need. Rim points also need an owner, which the tests fill
// in afterwards.
SeenThing Thing(SeenKind kind, std::uintptr_t id, Vec3 world, bool lying = false)
{
    SeenThing thing;
    thing.kind = kind;
    thing.id = id;
    thing.world = world;
    thing.lying = lying;
    return thing;
}

/// The player at the origin facing +z; a robot 5 units ahead.
struct PlannerCase
{
    const char* name;
    std::vector<SeenThing> others;
    // The ids expected for the two ends of the rope, in tapping order. A first id of 0 means that
    // no plan may come out.
    std::uintptr_t first;
    std::uintptr_t second;
};

TEST(TapPlanner, TiesTheRobotToWhatFinishesItBest)
{
    const SeenThing robot = Thing(SeenKind::Robot, 1, Vec3(0, 1, 5));
    // The distances are chosen so that the nearest thing is often the wrong answer. In the first
    // case robot 3 is 1 unit from robot 1, yet it must be tied to the saw 2 units from it. In the
    // second the anchor is about 4.1 units from the robot and its rim point about 2.7, and the
    // anchor still wins.
    const std::vector<PlannerCase> cases = {
        {"deadly before a nearer robot",
         {Thing(SeenKind::Deadly, 2, Vec3(3, 1, 5)), Thing(SeenKind::Robot, 3, Vec3(1, 1, 5))},
         3,
         2},
        {"scenery off the deck before the rim",
         {Thing(SeenKind::Anchor, 4, Vec3(-4, 0, 5)),
          []
          {
              // The owner is the id of the thing this rim point belongs to, here robot 1. In the
              // last case it is 99, which leaves the robot without a partner.
              SeenThing rim = Thing(SeenKind::Rim, 5, Vec3(2.5f, 0, 5));
              rim.owner = 1;
              return rim;
          }()},
         1,
         4},
        {"a rolling danger first, held by the robot",
         {Thing(SeenKind::Rolling, 6, Vec3(0, 1, 3)), Thing(SeenKind::Deadly, 2, Vec3(3, 1, 5))},
         6,
         1},
        {"nothing beyond the rope's reach",
         {Thing(SeenKind::Deadly, 7, Vec3(0, 1, 20)), Thing(SeenKind::Anchor, 4, Vec3(-4, 0, 5))},
         1,
         4},
        {"a rim point of another robot is not this one's",
         {[]
          {
              SeenThing rim = Thing(SeenKind::Rim, 5, Vec3(2.5f, 0, 5));
              rim.owner = 99;
              return rim;
          }()},
         0,
         0},
    };
    for (const PlannerCase& c : cases)
    {
        app::Sight sight;
        sight.things = c.others;
        sight.things.insert(sight.things.begin(), robot);
        // A new planner for each case, since a planner remembers the choices noted as tried.
        const std::optional<app::TapPlan> plan = app::TapPlanner().Plan(sight);
        if (c.first == 0)
        {
            EXPECT_FALSE(plan) << c.name;
            continue;
        }
        ASSERT_TRUE(plan) << c.name;
        EXPECT_EQ(plan->first.id, c.first) << c.name;
        EXPECT_EQ(plan->second.id, c.second) << c.name;
    }
}

TEST(TapPlanner, AChoiceThatDidNotFinishItsRobotGivesWayToTheNext)
{
    app::Sight sight;
    sight.things = {Thing(SeenKind::Robot, 1, Vec3(0, 1, 5)), Thing(SeenKind::Deadly, 2, Vec3(1, 1, 5)),
                    Thing(SeenKind::Deadly, 3, Vec3(3, 1, 5))};
    app::TapPlanner planner;
    std::vector<std::uintptr_t> chosen;
    for (int i = 0; i < 3; ++i)
    {
        const std::optional<app::TapPlan> plan = planner.Plan(sight);
        ASSERT_TRUE(plan);
        chosen.push_back(plan->second.id);
        // Noting a try ranks that pair behind the untried ones without ruling it out. The saw 1
        // unit away is chosen first, then the one 3 units away, and once both have been tried the
        // nearer comes up again: 2, 3, 2.
        planner.NoteTried(*plan);
    }
    EXPECT_EQ(chosen, (std::vector<std::uintptr_t>{2, 3, 2}));
}

TEST(TapPlanner, DragsAStoppedDangerOverTheEdgeOnlyWhenNoRobotShows)
{
    SeenThing rim = Thing(SeenKind::Rim, 5, Vec3(-2.5f, 0, 3));
    rim.owner = 6;
    SeenThing otherRim = Thing(SeenKind::Rim, 8, Vec3(0.5f, 0, 3));
    otherRim.owner = 99;
    app::Sight sight;
    // The loose thing's own rim point is about 2.5 units from it, farther than the saw at about
    // 2.1 and the other owner's rim point at about 0.7. Ownership must therefore decide, not
    // distance.
    sight.things = {Thing(SeenKind::Loose, 6, Vec3(0, 0.5f, 3)), Thing(SeenKind::Deadly, 2, Vec3(2, 1, 3)), rim,
                    otherRim};
    app::TapPlanner planner;
    std::optional<app::TapPlan> plan = planner.Plan(sight);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->first.id, 6u);
    EXPECT_EQ(plan->second.id, 5u) << "its own rim point before a nearer saw and another's rim point";
    // Asked with the first end alone, the planner must arrive at the same partner as the full plan
    // did.
    ASSERT_TRUE(planner.PartnerFor(sight, plan->first));
    EXPECT_EQ(planner.PartnerFor(sight, plan->first)->id, 5u) << "the second end's choice when the rim is gone";

    sight.things.push_back(Thing(SeenKind::Robot, 1, Vec3(0, 1, 6), true));
    plan = planner.Plan(sight);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->first.id, 1u) << "a robot in view comes first";

    // The saw is gone, and the rim point belongs to the loose thing, so the robot has no partner
    // left. The plan falls back to the loose thing although a robot is in view.
    sight.things = {Thing(SeenKind::Loose, 6, Vec3(0, 0.5f, 3)), rim, Thing(SeenKind::Robot, 1, Vec3(0, 1, 6), true)};
    plan = planner.Plan(sight);
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->first.id, 6u) << "a robot with nothing to be tied to is not tied to the loose thing";
    EXPECT_EQ(plan->second.id, 5u);
}

TEST(AutoplayReport, OneJsonLinePerLevelAndATableOfTheLocations)
{
    app::AutoplayReport report;
    // The values stand in the order of the keys in the JSON line: location, level, seed, result,
    // taps, game time, revives. Platform and path point are left out here and print as -1.
    report.Add({1, 1, 0, app::AutoplayOutcome::Won, 2, 4.5, 0});
    report.Add({1, 1, 1, app::AutoplayOutcome::Stuck, 7, 40.25, 0});
    report.Add({3, 3, 0, app::AutoplayOutcome::Lost, 12, 20.0, 1});
    EXPECT_EQ(app::AutoplayReport::JsonLine(report.Results()[1]),
              R"({"location":1,"level":1,"seed":1,"result":"stuck","taps":7,"gameTime":40.25,"revives":0,)"
              R"("platform":-1,"pathPoint":-1})");
    const std::string summary = report.Summary();
    // Location 1 has two runs, one won and one stuck. The averages are (2 + 7) / 2 = 4.5 taps and
    // (4.5 + 40.25) / 2 = 22.375 seconds, printed as 22.4. The last column names each run that was
    // not won by its seed, here seed 1.
    EXPECT_NE(summary.find("       1     2    1     0      1       4.5         22.4  1:stuck\n"), std::string::npos)
        << summary;
    EXPECT_NE(summary.find("       3     1    0     1      0      12.0         20.0  0:lost\n"), std::string::npos)
        << summary;
}

/// The real game headless, played by the autoplayer.
class AutoplayerRun : public ::testing::Test
{
protected:
    /// Opens the game at a level from a fresh save, on a location of the test's own when given.
    void Open(int level, std::uint64_t seed, const game::LocationLayout* layout = nullptr)
    {
        app::GameHarness::Settings settings;
        // The counter gives each opening its own save and state directories, so a second run in
        // one test does not inherit the progress of the first.
        settings.saveDir = dir.Path() / ("save" + std::to_string(++opened));
        settings.stateDir = dir.Path() / ("state" + std::to_string(opened));
        settings.seed = seed;
        ASSERT_TRUE(harness.Open(settings));
        harness.SetLevel(level);
        if (layout)
        {
            // Loaded after the level is set, so that the test's own layout is the one played.
            harness.LoadLocation(*layout);
        }
    }
    app::AutoplayResult Play(app::Autoplayer::Settings settings = {})
    {
        app::Autoplayer autoplayer(harness, settings);
        // Taps are added to the fixture's list and never cleared here. A test that plays twice
        // clears the list in between.
        autoplayer.onTap = [this](const app::AutoplayTap& tap) { taps.push_back(tap); };
        const app::AutoplayResult result = autoplayer.PlayLevel();
        // Closed after each level, so that the same harness can be opened again.
        harness.Close();
        return result;
    }

    /// One deck: the player's stop, a robot standing still `robotZ` units ahead of it (behind it when negative),
    /// and a rolling danger `dangerZ` units ahead when given.
    static game::LocationLayout Deck(float robotZ, std::optional<float> dangerZ = std::nullopt)
    {
        game::LocationLayout layout;
        layout.locationDataPath = "Location Data/Port";
        game::PlatformLayout& start = layout.platforms.emplace_back();
        start.size = Vec3(5, 2, 6);
        start.pathPoints.push_back({game::PathPointType::Move, {{0, 0, -1}, {}}});
        game::PlatformLayout& deck = layout.platforms.emplace_back();
        deck.placement.position = Vec3(0, 0, 10);
        deck.size = Vec3(8, 2, 14);
        // The stop is at the deck's own origin, from which the robot and the danger are measured
        // too. A robotZ of -4 therefore puts the robot 4 units behind the waiting player.
        deck.pathPoints.push_back({game::PathPointType::Enemies, {{0, 0, 0}, {}}});
        game::EnemyLayout& robot = deck.enemies.emplace_back();
        robot.templatePath = "Enemies/Robot";
        robot.placement = {{0, 0, robotZ}, {0, 180, 0}};
        robot.isStaticEnemy = true;
        if (dangerZ)
        {
            deck.dangerousObstacles.push_back(
                {"Dangerous Obstacles/Rolling Barrel", {{0, 0, *dangerZ}, {0, 180, 0}}, nlohmann::json::object()});
        }
        game::PlatformLayout& end = layout.platforms.emplace_back();
        end.placement.position = Vec3(0, 0, 22);
        end.size = Vec3(5, 2, 6);
        end.pathPoints.push_back({game::PathPointType::Move, {{0, 0, 0}, {}}});
        return layout;
    }

    testsupport::TempDir dir;
    app::GameHarness harness;
    std::vector<app::AutoplayTap> taps;
    int opened = 0;
};

TEST_F(AutoplayerRun, SeesTheRobotAndTheSawOfTheFirstLevelAndNothingOfTheNextPlatform)
{
    Open(1, 0);
    engine::Scene& scene = harness.GetSession().GetRuntime().GetScene();
    ASSERT_EQ(harness.State(), vantrel::GameState::Menu);
    EXPECT_TRUE(app::ScreenSight::Look(scene).things.empty())
        << "from the pier: the robot and the saw wait on the deck";
    harness.Play();
    harness.StepSeconds(4.0); // at the deck's stop, the robot awake
    const app::Sight sight = app::ScreenSight::Look(scene);
    ASSERT_TRUE(sight.deck);
    EXPECT_EQ(sight.Of(SeenKind::Robot).size(), 1u);
    EXPECT_EQ(sight.Of(SeenKind::Deadly).size(), 1u) << "the saw";
    for (const SeenThing& thing : sight.things)
    {
        // The margin of 1.5 units lets a thing reach slightly past the deck's edge and still count
        // as being on it.
        EXPECT_TRUE(sight.deck->Holds(thing.world, 1.5f)) << int(thing.kind) << " lies on another platform";
        EXPECT_GE(thing.screen.x, app::ScreenSight::EdgeMargin);
        EXPECT_LE(thing.screen.x, float(engine::Screen::Width()) - app::ScreenSight::EdgeMargin);
        EXPECT_GE(thing.screen.y, app::ScreenSight::EdgeMargin);
        EXPECT_LE(thing.screen.y, float(engine::Screen::Height()) - app::ScreenSight::EdgeMargin);
        // A button over the point would take the tap meant for the thing behind it.
        EXPECT_EQ(app::ScreenSight::ButtonAt(scene, thing.screen), nullptr);
    }
    // Screen y grows upwards, so 885 is near the top.
    engine::Button* restart = app::ScreenSight::ButtonAt(scene, Vec2(495.0f, 885.0f));
    ASSERT_NE(restart, nullptr) << "the HUD's restart button, top right";
    EXPECT_EQ(restart->GetNode()->Name(), "Restart Button");
    harness.Close();
}

TEST_F(AutoplayerRun, WinsTheFirstLevelFromTheMenuWithAPersonsTapsAndReplaysFromItsSeed)
{
    Open(1, 5);
    const app::AutoplayResult result = Play();
    EXPECT_EQ(result.outcome, app::AutoplayOutcome::Won) << app::AutoplayReport::JsonLine(result);
    EXPECT_EQ(result.location, 1);
    EXPECT_GE(result.taps, 2);
    EXPECT_GT(result.gameTime, 1.0);
    ASSERT_GE(taps.size(), 4u) << "play, two rope ends and the complete screen's button";
    EXPECT_EQ(taps.front().what, "button Play Button");
    EXPECT_EQ(taps.back().what, "button Next Button");
    for (std::size_t i = 0; i < taps.size(); ++i)
    {
        EXPECT_LE(glm::distance(taps[i].aim, taps[i].landing), app::HumanFinger::MaxError + 1e-4f);
        // Aims stay 12 units inside a 540 by 960 screen: 528 is 540 - 12 and 948 is 960 - 12. This
        // leaves room for the finger's error.
        EXPECT_TRUE(taps[i].aim.x >= 12 && taps[i].aim.y >= 12 && taps[i].aim.x <= 528 && taps[i].aim.y <= 948);
        if (i > 0)
        {
            EXPECT_GE(taps[i].time - taps[i - 1].time, app::HumanFinger::MinInterval - 1e-9) << taps[i].what;
        }
    }
    const std::vector<app::AutoplayTap> first = taps;
    taps.clear();
    Open(1, 5);
    // Comparing the JSON lines covers the printed fields in one step, game time included. The
    // landings are then compared exactly, because the same seed must give the same finger errors.
    EXPECT_EQ(app::AutoplayReport::JsonLine(Play()), app::AutoplayReport::JsonLine(result));
    ASSERT_EQ(taps.size(), first.size());
    for (std::size_t i = 0; i < taps.size(); ++i)
    {
        EXPECT_EQ(taps[i].landing, first[i].landing);
    }
}

TEST_F(AutoplayerRun, NeverTapsARobotOutOfViewAndCallsTheLevelStuck)
{
    const game::LocationLayout layout = Deck(-4.0f);
    Open(3, 0, &layout);
    app::Autoplayer::Settings settings;
    // A short limit keeps the test quick. With the robot behind the player there is nothing to
    // tap, so the level must end by this limit, at about 5 s of game time.
    settings.stuckSeconds = 5.0;
    const app::AutoplayResult result = Play(settings);
    EXPECT_EQ(result.outcome, app::AutoplayOutcome::Stuck);
    EXPECT_EQ(result.taps, 0);
    EXPECT_NEAR(result.gameTime, 5.0, 0.1);
}

TEST_F(AutoplayerRun, DeclinesTheReviveUnlessToldToWatchIt)
{
    // A barrel rolling at the player from behind, where no one sees it coming.
    const game::LocationLayout layout = Deck(-4.0f, -3.0f);
    Open(3, 0, &layout);
    const app::AutoplayResult declined = Play();
    EXPECT_EQ(declined.outcome, app::AutoplayOutcome::Lost);
    EXPECT_EQ(declined.revives, 0);
    // Declining leads on to the failed level's Restart Button, which has to be the last thing
    // pressed.
    EXPECT_EQ(taps.back().what, "button Restart Button");

    taps.clear();
    Open(3, 0, &layout);
    app::Autoplayer::Settings settings;
    settings.revive = true;
    // The robot remains behind the player after the revive, so this limit bounds the rest of the
    // run. The outcome is not checked, only that one revive was used.
    settings.stuckSeconds = 10.0;
    const app::AutoplayResult revived = Play(settings);
    EXPECT_EQ(revived.revives, 1);
    std::vector<std::string> pressed;
    for (const app::AutoplayTap& tap : taps)
    {
        pressed.push_back(tap.what);
    }
    // The list is searched as a whole, since other taps may come before and after the revive.
    EXPECT_NE(std::find(pressed.begin(), pressed.end(), "button Revive Button"), pressed.end());
    EXPECT_EQ(std::find(pressed.begin(), pressed.end(), "button No Thanks Button"), pressed.end());
}

} // namespace
