#include <cstdio>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "app/play_script.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "framework/core/game_state_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "tests/support/temp_dir.h"

namespace
{

/// The first location from the menu, the way a new player wins it: hook the robot, hook the saw, and the rope
/// drags the robot into the blade; the player walks on to the end.
constexpr const char* WinLocationOne = R"(location 1
play
wait-until state Game 2
wait 2.5
tap tag Enemy
wait 0.8
tap tag Deadly
wait-until state LevelComplete 20
expect state LevelComplete
)";

TEST(TutorialLocation, AScriptWinsLocationOneFromTheMenu)
{
    testsupport::TempDir dir;
    app::GameHarness harness;
    app::GameHarness::Settings settings;
    settings.saveDir = dir.Path() / "save";
    settings.stateDir = dir.Path() / "state";
    ASSERT_TRUE(harness.Open(settings));
    auto script = app::PlayScript::Parse(WinLocationOne, "win location 1");
    ASSERT_TRUE(script) << script.Error();
    EXPECT_TRUE(app::RunPlayScript(script.Value(), harness, stdout, stderr, "win location 1"));
    EXPECT_EQ(game::GameManager::EnemiesDead(), 1);
    harness.Close();

    // Closing puts every self-registered manager back as a new process has it, the attempt's too.
    EXPECT_EQ(game::GameManager::EnemiesDead(), 0);
    EXPECT_EQ(game::GameManager::EnemiesCount(), 0);
    EXPECT_TRUE(game::GameManager::EnemyDieAction.Empty());
    EXPECT_EQ(vantrel::GameStateManager::CurrentState(), vantrel::GameState::None);
}

} // namespace
