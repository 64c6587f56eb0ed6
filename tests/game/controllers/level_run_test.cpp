/*
 * Drives the player through small locations and checks the rules of a level's course: which
 * platforms are shown, when a stop lets the player go, how deaths are counted and when the level
 * is won. The tests that play a location call harness.Play, act on enemies or dangers directly,
 * and step time where the rule needs it. GameManager's notifications are shared by the whole
 * process, so a handler that captures a test's locals must be disconnected before the test ends.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/path_point.h"
#include "game/controllers/player_look_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/vfx_manager.h"
#include "tests/game/controllers/level_fixture.h"

namespace
{

using game::PathPointType;
using vantrel::GameState;

class LevelRun : public testsupport::LevelTest
{
};

TEST_F(LevelRun, GathersInTreeOrderLeavingInactiveNodesOut)
{
    engine::Node* root = engine::Node::Create("Hand-made Location");
    // The tree is built under an inactive root, so the managers gather with every node in place
    // once the root is switched on below.
    root->SetActive(false);
    auto* location = root->AddComponent<game::LocationManager>();
    engine::Node* first = engine::Node::Create("First", root);
    auto* firstPlatform = first->AddComponent<game::PlatformManager>();
    auto* a = engine::Node::Create("A", first)->AddComponent<game::PathPoint>();
    engine::Node* hidden = engine::Node::Create("Hidden", first);
    hidden->AddComponent<game::PathPoint>();
    hidden->SetActive(false);
    // B sits one level deeper than A and C. The expected a, b, c is a depth-first walk; going
    // level by level would give a, c, b.
    engine::Node* group = engine::Node::Create("Group", first);
    auto* b = engine::Node::Create("B", group)->AddComponent<game::PathPoint>();
    auto* c = engine::Node::Create("C", first)->AddComponent<game::PathPoint>();
    engine::Node* off = engine::Node::Create("Switched Off Platform", root);
    off->AddComponent<game::PlatformManager>();
    off->SetActive(false);
    // A platform need not be a direct child of the location, and D counts for Second, not for
    // First.
    engine::Node* wrapper = engine::Node::Create("Wrapper", root);
    auto* second = engine::Node::Create("Second", wrapper)->AddComponent<game::PlatformManager>();
    engine::Node::Create("D", second->GetNode())->AddComponent<game::PathPoint>();
    root->SetActive(true);

    EXPECT_THAT(location->Platforms(), testing::ElementsAre(firstPlatform, second));
    EXPECT_THAT(firstPlatform->PathPoints(), testing::ElementsAre(a, b, c));
    ASSERT_EQ(second->PathPoints().size(), 1u);
    // Gathered once: a stop switched on later does not join.
    hidden->SetActive(true);
    EXPECT_EQ(firstPlatform->PathPoints().size(), 3u);
}

TEST_F(LevelRun, HidesPlatformsFromTheThirdAndRevealsOneAhead)
{
    harness.LoadLocation(Layout({{{Stop(PathPointType::Move, 0)}},
                                 {{Stop(PathPointType::Enemies, -2)}, 1},
                                 {{Stop(PathPointType::Move, 0)}},
                                 {{Stop(PathPointType::Move, 0)}}}));
    EXPECT_TRUE(PlatformShown(0));
    EXPECT_TRUE(PlatformShown(1));
    EXPECT_FALSE(PlatformShown(2));
    EXPECT_FALSE(PlatformShown(3));
    EXPECT_EQ(game::GameManager::EnemiesCount(), 1);

    harness.Play();
    // Platform 0 has a single Move stop, so the player is already bound for platform 1 when Play
    // returns. The index names the platform being headed for, and the one after it is revealed.
    EXPECT_EQ(Player().PlatformIndex(), 1);
    EXPECT_TRUE(PlatformShown(2));
    EXPECT_FALSE(PlatformShown(3));
}

TEST_F(LevelRun, IsABossFightOnlyWithABossOnTheSecondToLastPlatform)
{
    struct Case
    {
        std::size_t bossPlatform;
        bool bossFight;
    };
    // Of three platforms, index 1 is the second to last. The enemy count stays 3 in each case,
    // since a boss is included in it.
    for (const Case& c : {Case{1, true}, Case{0, false}, Case{2, false}})
    {
        std::vector<PlatformSpec> platforms{{{Stop(PathPointType::Move, 0)}, 1},
                                            {{Stop(PathPointType::Move, 0)}, 1},
                                            {{Stop(PathPointType::Move, 0)}, 1}};
        platforms[c.bossPlatform].boss = true;
        harness.LoadLocation(Layout(platforms));
        EXPECT_EQ(game::GameManager::IsBossFightLevel(), c.bossFight) << "boss on platform " << c.bossPlatform;
        EXPECT_EQ(game::GameManager::EnemiesCount(), 3);
    }
}

TEST_F(LevelRun, CountsDeathsBossesApartAndFiresTheFireworksPerBoss)
{
    harness.LoadLocation(Layout({{{Stop(PathPointType::Move, 0)}},
                                 {{Stop(PathPointType::Enemies, 0)}, 2, true},
                                 {{Stop(PathPointType::Move, 0)}}}));
    int bars = 0;
    game::GameManager::UpdateBar.Add([&] { ++bars; });
    harness.Play();
    // Enemy 0 is the boss, as Layout marks the first one. Its death adds to BossesDead alone and
    // the other's to EnemiesDead alone, while both raise UpdateBar; the repeated Die raises
    // nothing, hence 2.
    Enemy(1, 0).Die();
    Enemy(1, 1).Die();
    Enemy(1, 1).Die(); // dies once
    EXPECT_EQ(game::GameManager::BossesDead(), 1);
    EXPECT_EQ(game::GameManager::EnemiesDead(), 1);
    EXPECT_EQ(bars, 2);
    harness.StepSeconds(3.5);
    EXPECT_EQ(game::VfxManager::Current()->FireworkBursts(), 15);
    // The handler holds a reference to the local bars and UpdateBar outlives the test, so it has
    // to go before bars does.
    game::GameManager::UpdateBar.Clear();
}

TEST_F(LevelRun, ASingleMoveStopDoesNotHideThePlatformBefore)
{
    // Nobody kills the enemy on platform 3, so the Enemies stop there holds the player and the
    // state is still Game after 12 seconds.
    harness.LoadLocation(Layout({{{Stop(PathPointType::Move, 0)}},
                                 {{Stop(PathPointType::Move, -2), Stop(PathPointType::Move, 2)}},
                                 {{Stop(PathPointType::Move, 0)}},
                                 {{Stop(PathPointType::Enemies, 0)}, 1}}));
    harness.Play();
    harness.StepSeconds(12.0);
    ASSERT_EQ(Player().PlatformIndex(), 3);
    EXPECT_FALSE(PlatformShown(0)); // left from stop 0 to stop 1 of platform 1
    EXPECT_TRUE(PlatformShown(1));  // platform 2 has a single stop: nothing hidden
    EXPECT_TRUE(PlatformShown(2));
    EXPECT_EQ(harness.State(), GameState::Game);
}

TEST_F(LevelRun, AnEnemiesStopWaitsForItsDangersAndSkipsEnemiesAlreadyDead)
{
    harness.LoadLocation(Layout({{{Stop(PathPointType::Move, 0)}},
                                 {{Stop(PathPointType::Enemies, -2)}, 2, false, 1},
                                 {{Stop(PathPointType::Move, 0)}}}));
    harness.Play();
    Enemy(1, 0).Die(); // before the player arrives
    harness.StepSeconds(3.0);
    ASSERT_EQ(Player().PlatformIndex(), 1);
    EXPECT_FALSE(Enemy(1, 0).IsActive());
    EXPECT_TRUE(Enemy(1, 1).IsActive());
    auto* danger = Platform(1).DangerousObstacles().at(0);
    EXPECT_EQ(danger->Target(), Player().GetNode());
    auto* shoot = engine::Scene::Current().FindComponents<game::PlayerShootController>().front();
    EXPECT_TRUE(shoot->CanShoot());

    // With both enemies dead only the danger is left to hold the stop, and a full second passes
    // without the player moving on.
    Enemy(1, 1).Die();
    harness.StepSeconds(1.0);
    EXPECT_EQ(Player().PlatformIndex(), 1) << "the rolling danger still holds the player";
    // This releases the stop inside the call: shooting is off before another frame is stepped.
    danger->ActivatePhysics();
    EXPECT_FALSE(shoot->CanShoot());
    EXPECT_TRUE(harness.WaitUntilState(GameState::LevelComplete, 5.0));
}

TEST_F(LevelRun, CompletesOnlyPastTheLastStopAndGrabsOnTheFinalMove)
{
    harness.LoadLocation(
        Layout({{{Stop(PathPointType::Move, 0)}}, {{Stop(PathPointType::Jump, -3), Stop(PathPointType::Move, 3)}}}));
    auto* look = engine::Scene::Current().FindComponents<game::PlayerLookController>().front();
    harness.Play();
    EXPECT_GT(look->SmoothTime(), 0.0f);
    // The jump to platform 1's first stop, then the final walk.
    while (Player().PathPointIndex() == 0 && harness.State() == GameState::Game)
    {
        // One frame at a time, so that the checks below see the start of the final walk, before it
        // can finish.
        harness.StepFrames(1);
    }
    EXPECT_EQ(look->SmoothTime(), 0.0f) << "the final move grabs: the look turns at once";
    EXPECT_EQ(harness.State(), GameState::Game);
    ASSERT_TRUE(harness.WaitUntilState(GameState::LevelComplete, 5.0));
    const engine::Vec3 last = Platform(1).PathPoints().back()->GetNode()->Position();
    EXPECT_LT(glm::distance(Player().GetNode()->Position(), last), 0.01f);
}

TEST_F(LevelRun, AFinalEnemiesStopWaitsForItsEnemiesBeforeTheLevelIsWon)
{
    harness.LoadLocation(Layout({{{Stop(PathPointType::Move, 0)}}, {{Stop(PathPointType::Enemies, 0)}, 1}}));
    harness.Play();
    harness.StepSeconds(4.0);
    EXPECT_EQ(harness.State(), GameState::Game);
    // Killing the last enemy completes the level within Die itself, as no frame is stepped before
    // the check.
    Enemy(1, 0).Die();
    EXPECT_EQ(harness.State(), GameState::LevelComplete);
}

TEST_F(LevelRun, AllEnemiesDeadIsNotYetAWin)
{
    harness.LoadLocation(Layout({{{Stop(PathPointType::Move, 0)}, 1}, {{Stop(PathPointType::Move, 0)}}}));
    Enemy(0, 0).Die(); // ignored outside the Game state
    EXPECT_FALSE(Enemy(0, 0).IsDead());
    harness.Play();
    Enemy(0, 0).Die();
    EXPECT_EQ(game::GameManager::EnemiesDead(), 1);
    EXPECT_EQ(harness.State(), GameState::Game);
    EXPECT_TRUE(harness.WaitUntilState(GameState::LevelComplete, 5.0));
}

// A plain TEST under its own suite name, because GoogleTest does not let TEST and TEST_F share a
// suite. Five handlers add one each to heard, so a failure shows how many survived the reset.
TEST(LevelRunReset, TheProcessResetDisconnectsEveryClassWideNotification)
{
    int heard = 0;
    game::GameManager::UpdateBar.Add([&] { ++heard; });
    game::GameManager::ReviveAction.Add([&] { ++heard; });
    game::GameManager::EnemyDieAction.Add([&](bool) { ++heard; });
    game::GameManager::ActivateHpPanelAction.Add([&](bool) { ++heard; });
    game::GameManager::UpdateHpPanelAction.Add([&](float) { ++heard; });
    engine::ResetRegistry::ResetAll();
    game::GameManager::UpdateBar.Raise();
    game::GameManager::ReviveAction.Raise();
    game::GameManager::EnemyDieAction.Raise(true);
    game::GameManager::ActivateHpPanelAction.Raise(true);
    game::GameManager::UpdateHpPanelAction.Raise(0.5f);
    EXPECT_EQ(heard, 0);
}

} // namespace
