#include <cmath>
#include <cstdlib>

#include <gtest/gtest.h>

#include "app/game_harness.h"
#include "app/session.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/render/raster.h"
#include "engine/render/renderer.h"
#include "engine/time/runtime.h"
#include "engine/ui/frame_drawer.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/game_currency_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/location_manager.h"
#include "game/controllers/platform_manager.h"
#include "game/controllers/player_move_controller.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/data/game_data_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "tests/support/temp_dir.h"

namespace
{

/// How much a region of the picture (fractions from the top left) varies in brightness, and its mean colour.
struct Region
{
    engine::Vec3 mean{0.0f};
    float spread = 0;
};

Region Measure(const engine::Raster& image, float left, float top, float right, float bottom)
{
    Region region;
    double sum = 0;
    double squares = 0;
    int count = 0;
    for (int y = int((1 - bottom) * float(image.Height())); y < int((1 - top) * float(image.Height())); ++y)
    {
        for (int x = int(left * float(image.Width())); x < int(right * float(image.Width())); ++x)
        {
            const engine::Vec3 c(image.At(x, y));
            region.mean += c;
            const double b = (c.x + c.y + c.z) / 3.0;
            sum += b;
            squares += b * b;
            ++count;
        }
    }
    region.mean /= float(std::max(count, 1));
    const double m = sum / std::max(count, 1);
    region.spread = float(std::sqrt(std::max(0.0, squares / std::max(count, 1) - m * m)));
    return region;
}

/// The real game drawn by the GL renderer offscreen at 540×960: the menu, the HUD in play, the complete screen
/// and the revive offer. With TETHERFALL_DOCS_DIR set the pictures are written there (the README shows them).
class Screenshots : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::ResetRegistry::ResetAll();
        app::Options options;
        options.seed = 7;
        options.saveDir = (dir.Path() / "save").string();
        options.stateDir = (dir.Path() / "state").string();
        options.screenshot = (dir.Path() / "unused.png").string();
        // Taps come from the test through the scripted pointer, as in a scripted run (no script file is read).
        options.script = "taps from the test";
        if (!session.Open(options))
        {
            GTEST_SKIP() << "no offscreen OpenGL here";
        }
        drawer = std::make_unique<engine::FrameDrawer>(session.GetRenderer());
        // Drawn as the application draws, the scene and its canvases, on the frames a picture is read back from
        // (drawing every frame in software costs most of the test's time and changes no picture).
        session.GetRuntime().OnRender.Add(
            [this]
            {
                if (wanted)
                {
                    wanted = false;
                    drawer->Draw(session.GetRuntime().GetScene());
                    taken = session.GetRenderer().ReadPixels();
                }
            });
        harness.Attach(session);
        const char* docs = std::getenv("TETHERFALL_DOCS_DIR");
        out = docs && *docs ? std::filesystem::path(docs) : dir.Path();
    }
    void TearDown() override
    {
        harness.Close();
        if (session.IsOpen())
        {
            session.GetRuntime().OnRender.Clear();
        }
        drawer.reset();
        if (session.IsOpen())
        {
            session.Close();
        }
        engine::ResetRegistry::ResetAll();
    }

    engine::Raster Shoot(const std::string& name)
    {
        wanted = true;
        harness.StepFrames(1);
        engine::Raster picture = taken;
        EXPECT_TRUE(picture.SavePng(out / name));
        EXPECT_EQ(picture.Width(), 540);
        EXPECT_EQ(picture.Height(), 960);
        EXPECT_GT(Measure(picture, 0, 0, 1, 1).spread, 0.08f) << name << " is not a blank picture";
        return picture;
    }

    void Until(const std::function<bool()>& done, double seconds)
    {
        for (int i = 0; i < int(seconds * 60.0) && !done(); ++i)
        {
            harness.StepFrames(1);
        }
        ASSERT_TRUE(done());
    }

    /// The menu of the first port level, with a rewarded video loaded (the end screens offer one).
    void OpenMenu()
    {
        game::GameDataManager::SetCanShowRateUs(false);
        harness.LoadLocation(5);
        Until([] { return vantrel::AdvertisingManager::IsRewardedAdAvailable(); }, 20.0);
        harness.StepSeconds(0.5);
    }

    testsupport::TempDir dir;
    app::Session session;
    app::GameHarness harness;
    std::filesystem::path out;
    std::unique_ptr<engine::FrameDrawer> drawer;
    bool wanted = false;
    engine::Raster taken;
};

// Each picture is its own test, so that they are taken in parallel.
TEST_F(Screenshots, Menu)
{
    OpenMenu();
    const engine::Raster menu = Shoot("menu.png");
    // The play button near the bottom: green.
    const Region play = Measure(menu, 0.35f, 0.78f, 0.65f, 0.84f);
    EXPECT_GT(play.mean.y, play.mean.x + 0.2f);
}

TEST_F(Screenshots, Hud)
{
    OpenMenu();
    harness.Play();
    harness.StepSeconds(1.0);
    game::GameManager::EnemyDieAction.Raise(false);
    game::GameManager::ActivateHpPanelAction.Raise(true);
    harness.StepSeconds(0.35);
    game::GameManager::UpdateHpPanelAction.Raise(0.6f);
    harness.StepSeconds(0.5);
    const engine::Raster hud = Shoot("hud.png");
    // The progress bar at the top: its green fill has begun.
    EXPECT_GT(Measure(hud, 0.33f, 0.07f, 0.4f, 0.085f).mean.y, 0.5f);
}

TEST_F(Screenshots, LevelComplete)
{
    OpenMenu();
    harness.Play();
    harness.StepSeconds(1.0);
    game::GameManager::EnemyDieAction.Raise(false);
    harness.StepSeconds(0.85);
    game::GameManager::EnemyDieAction.Raise(false);
    vantrel::GameStateManager::SetCurrentState(vantrel::GameState::LevelComplete);
    harness.StepSeconds(0.85); // the coins on their way to the counter, the reward readable
    const engine::Raster complete = Shoot("level_complete.png");
    // The trophy over the shade: bright gold.
    const Region trophy = Measure(complete, 0.45f, 0.25f, 0.55f, 0.3f);
    EXPECT_GT(trophy.mean.x, 0.7f);
    EXPECT_GT(trophy.mean.x, trophy.mean.z + 0.3f);
}

TEST_F(Screenshots, LevelFailed)
{
    OpenMenu();
    harness.Play();
    harness.StepSeconds(1.5);
    vantrel::GameStateManager::SetCurrentState(vantrel::GameState::LevelFailed);
    harness.StepSeconds(2.2);
    const engine::Raster failed = Shoot("level_failed.png");
    // The revive button: green under the countdown ring.
    const Region revive = Measure(failed, 0.3f, 0.58f, 0.7f, 0.62f);
    EXPECT_GT(revive.mean.y, revive.mean.x + 0.2f);
}

/// The game's two moves in the real scene: a robot roped to the saw in location 1 dies on its blade, and in
/// location 3 a rope takes hold of the barrel rolling at the player and stops it (docs/robot_saw.png,
/// docs/rope_barrel.png).
TEST_F(Screenshots, ARobotDiesOnTheSawAndARopeStopsTheBarrel)
{
    game::GameDataManager::SetCanShowRateUs(false);
    game::GameDataManager::SetCurrentLevel(3);
    const auto shooter = [] { return engine::Scene::Current().FindComponents<game::PlayerShootController>().front(); };
    const auto player = [] { return engine::Scene::Current().FindComponents<game::PlayerMoveController>().front(); };
    const auto platform = [](std::size_t i) { return game::GameManager::CurrentLocation()->Platforms().at(i); };
    const auto reach = [&](int index)
    { Until([&] { return shooter()->CanShoot() && player()->PlatformIndex() == index; }, 30.0); };
    const auto tapAt = [this](engine::Vec3 world)
    {
        const engine::Vec3 screen = engine::Camera::Main()->WorldToScreenPoint(world);
        harness.TapScreen(engine::Vec2(screen.x, screen.y));
    };
    const auto middle = [](const engine::Node& node)
    { return node.GetComponentInChildren<engine::Collider>()->WorldBounds().Center(); };

    harness.LoadLocation(1);
    Until([] { return vantrel::AdvertisingManager::IsRewardedAdAvailable(); }, 20.0);
    harness.Play();
    reach(1);
    game::EnemyController& robot = *platform(1)->Enemies().front();
    ASSERT_TRUE(harness.TapEnemy(1));
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.TapTag("Deadly"));
    Until([&] { return robot.IsDead(); }, 3.0);
    Shoot("robot_saw.png");

    harness.LoadLocation(3);
    harness.Play();
    reach(1);
    for (game::EnemyController* enemy : platform(1)->Enemies())
    {
        enemy->Die(); // the container yard is not this picture's
    }
    reach(2);
    game::DangerousObstacleController& barrel = *platform(2)->DangerousObstacles().front();
    harness.StepSeconds(0.3);
    tapAt(middle(*barrel.GetNode()));
    harness.StepSeconds(0.5);
    tapAt(middle(*platform(2)->Enemies().back()->MainRigidBody()->GetNode()));
    Until([&] { return barrel.IsNotDangerous(); }, 1.0);
    harness.StepFrames(4); // the rope drawing the two together
    Shoot("rope_barrel.png");
    EXPECT_EQ(harness.State(), vantrel::GameState::Game);
}

/// The shop from the menu's button: the common tab with the money for a skin, the rare tab, the epic tab with a
/// skin picked, and the randomizer half way through an opening (docs/shop_*.png).
class ShopScreenshots : public Screenshots
{
protected:
    void OpenShop(float money)
    {
        OpenMenu();
        vantrel::GameCurrencyManager::SetCurrencyAmount(money);
        ASSERT_TRUE(harness.Press("Shop Button"));
        harness.StepSeconds(0.8); // the tiles' ripple over
    }
};

TEST_F(ShopScreenshots, Common)
{
    OpenShop(250.0f);
    const engine::Raster shop = Shoot("shop_common.png");
    // The buy button at the foot: green.
    const Region buy = Measure(shop, 0.35f, 0.86f, 0.65f, 0.9f);
    EXPECT_GT(buy.mean.y, buy.mean.x + 0.2f);
}

TEST_F(ShopScreenshots, Rare)
{
    OpenShop(150.0f);
    ASSERT_TRUE(harness.Press("Rare Tab"));
    harness.StepSeconds(0.8);
    Shoot("shop_rare.png");
}

TEST_F(ShopScreenshots, Epic)
{
    OpenShop(0.0f);
    ASSERT_TRUE(harness.Press("Epic Tab"));
    harness.StepSeconds(0.8);
    ASSERT_TRUE(harness.Press("Skin Frost"));
    harness.StepSeconds(0.2);
    Shoot("shop_epic.png");
}

TEST_F(ShopScreenshots, RandomizerMidWay)
{
    OpenShop(100.0f);
    ASSERT_TRUE(harness.Press("Open Common Button"));
    harness.StepSeconds(0.7);
    Shoot("shop_randomizer.png");
}

} // namespace

/// The special skin reward at level 5: the wheel of hidden cards under the headline, then the wheel stopped on the
/// drawn skin with next shown (docs/reward_before_spin.png, docs/reward_after_spin.png).
TEST_F(Screenshots, SpecialSkinReward)
{
    game::GameDataManager::SetCanShowRateUs(false);
    harness.SetLevel(5);
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.Press("Play Button").Value());
    harness.StepSeconds(0.5);
    const engine::Raster before = Shoot("reward_before_spin.png");
    // The front card, hidden: the navy back (beside its question mark) in the middle of the screen.
    const Region hidden = Measure(before, 0.33f, 0.39f, 0.38f, 0.43f);
    EXPECT_GT(hidden.mean.z, hidden.mean.x + 0.2f);
    // The get-skin button near the bottom: green.
    const Region get = Measure(before, 0.35f, 0.78f, 0.65f, 0.82f);
    EXPECT_GT(get.mean.y, get.mean.x + 0.2f);
    ASSERT_TRUE(harness.Press("Get Skin Button").Value());
    harness.StepSeconds(3.7);
    const engine::Raster after = Shoot("reward_after_spin.png");
    // The drawn skin's face now sits in front, no longer the navy back; next has taken get-skin's place.
    const Region shown = Measure(after, 0.33f, 0.39f, 0.38f, 0.43f);
    EXPECT_GT(glm::length(shown.mean - hidden.mean), 0.2f);
    const Region next = Measure(after, 0.35f, 0.78f, 0.65f, 0.82f);
    EXPECT_GT(next.mean.y, next.mean.x + 0.2f);
}

/// The special rope reward at level 7 after the spin: the rope cards are taller and narrower
/// (docs/reward_rope_after_spin.png).
TEST_F(Screenshots, SpecialRopeReward)
{
    game::GameDataManager::SetCanShowRateUs(false);
    harness.SetLevel(7);
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.Press("Play Button").Value());
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.Press("Get Skin Button").Value());
    harness.StepSeconds(3.7);
    const engine::Raster after = Shoot("reward_rope_after_spin.png");
    const Region next = Measure(after, 0.35f, 0.78f, 0.65f, 0.82f);
    EXPECT_GT(next.mean.y, next.mean.x + 0.2f);
}
