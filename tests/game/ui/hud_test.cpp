/*
 * Tests what the player sees and touches during play: the top bar, the boss health panel, touch
 * blocking, restarting and button pops. A test loads a level through the shared fixture, acts on
 * it through harness presses, screen taps or raised actions, then steps simulated time and reads
 * nodes back by path. Animations advance with the stepped time, so a check right after an action
 * sees the starting value and a check after StepSeconds sees a later one.
 */
#include "engine/ui/rect_transform.h"
#include "framework/core/bus_events.h"
#include "framework/core/pub_sub_manager.h"
#include "game/controllers/game_manager.h"
#include "game/ui/button_animation.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/money_animation.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using testsupport::ScreensTest;
using vantrel::GameState;

class Hud : public ScreensTest
{
protected:
    static constexpr const char* Top = "HUD/Top Bar/";

    // Leaves the game in play with the HUD up. The enemy count includes the boss, so Enter(4,
    // true) means three robots and one boss.
    void Enter(int enemies, bool boss = false, int level = 1)
    {
        Load(enemies, boss, level);
        harness.Play();
        ASSERT_EQ(harness.State(), GameState::Game);
    }
    static float Fill(const std::string& path) { return Get<engine::Image>(path)->FillAmount(); }
    static float Alpha(const std::string& path) { return Get<engine::Image>(path)->Color().w; }
};

// Six and seven enemies lie on either side of the cutoff: 5/6 = 0.833 gives x = 133.3, while 6/7 =
// 0.857 would give about 142.9 and goes to 160 instead.
TEST_F(Hud, TheBossMarkerSitsAtTheBossesShareOfTheBarUpToItsEnd)
{
    struct Case
    {
        int enemies;
        bool boss;
        bool shown;
        float x;
    };
    // The bar is 400 wide: x = -200 + f × 400 with f = (n − 1) / n, and 160 once f passes 0.85.
    for (const Case c : {Case{4, true, true, 100.0f}, Case{2, true, true, 0.0f}, Case{6, true, true, 133.333f},
                         Case{7, true, true, 160.0f}, Case{12, true, true, 160.0f}, Case{4, false, false, 0.0f}})
    {
        SCOPED_TRACE(std::to_string(c.enemies) + (c.boss ? " with a boss" : " without a boss"));
        Enter(c.enemies, c.boss);
        EXPECT_EQ(Shown(std::string(Top) + "Boss Marker"), c.shown);
        // Without a boss the marker is hidden, so its position is not checked.
        if (c.shown)
        {
            EXPECT_NEAR(Get<engine::RectTransform>(std::string(Top) + "Boss Marker")->AnchoredPosition().x, c.x, 0.01f);
        }
    }
}

// At level 99 the next level is 100, the first number with three digits. Both badges switch to
// auto size together there, although the current one still has two digits; at 98 neither does.
TEST_F(Hud, LevelNumbersSizeThemselvesFromLevel99)
{
    for (const int level : {1, 98, 99, 1000})
    {
        SCOPED_TRACE(level);
        Enter(0, false, level);
        for (const char* badge : {"Current Level/Number", "Next Level/Number"})
        {
            EXPECT_EQ(Get<engine::Text>(std::string(Top) + badge)->Settings().autoSize, level >= 99) << badge;
        }
        EXPECT_EQ(TextOf(std::string(Top) + "Current Level/Number"), std::to_string(level));
        EXPECT_EQ(TextOf(std::string(Top) + "Next Level/Number"), std::to_string(level + 1));
    }
}

TEST_F(Hud, TheBarFillsWithTheDeadOverHalfASecond)
{
    Enter(4, true);
    EXPECT_EQ(Fill(std::string(Top) + "Bar"), 0.0f);
    // One robot and the boss make two dead of four, so the bar heads for 0.5. It is still on its
    // way at 0.2 seconds and must rest exactly there at 0.6.
    Kill(1, 1);
    harness.StepSeconds(0.2);
    const float midway = Fill(std::string(Top) + "Bar");
    EXPECT_GT(midway, 0.0f);
    EXPECT_LT(midway, 0.5f);
    harness.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(Fill(std::string(Top) + "Bar"), 0.5f);
}

TEST_F(Hud, TheBossPanelFadesInAtFullHealthAndOutAfterTheLastHit)
{
    Enter(2, true);
    EXPECT_FALSE(Shown("HUD/Boss Health"));
    // The panel becomes active at once with a full bar but zero alpha, so the fade starts from
    // nothing and needs stepped time to be seen.
    game::GameManager::ActivateHpPanelAction.Raise(true);
    EXPECT_TRUE(Shown("HUD/Boss Health"));
    EXPECT_EQ(Alpha("HUD/Boss Health/Health Bar"), 0.0f);
    EXPECT_EQ(Fill("HUD/Boss Health/Health Bar"), 1.0f);
    harness.StepSeconds(0.4);
    for (const char* image : {"Health Back", "Health Lines", "Health Bar"})
    {
        EXPECT_FLOAT_EQ(Alpha(std::string("HUD/Boss Health/") + image), 1.0f) << image;
    }

    game::GameManager::UpdateHpPanelAction.Raise(0.4f);
    harness.StepSeconds(0.7);
    EXPECT_NEAR(Fill("HUD/Boss Health/Health Bar"), 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(Alpha("HUD/Boss Health/Health Bar"), 1.0f) << "a boss still standing keeps its panel";

    game::GameManager::UpdateHpPanelAction.Raise(0.0f);
    // At 0.2 seconds the bar is still draining and the panel must be opaque; by 0.7 seconds both
    // the drain and the fade that follows it are over.
    harness.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(Alpha("HUD/Boss Health/Health Bar"), 1.0f) << "the fill runs first";
    harness.StepSeconds(0.5);
    EXPECT_EQ(Fill("HUD/Boss Health/Health Bar"), 0.0f);
    for (const char* image : {"Health Back", "Health Lines", "Health Bar"})
    {
        EXPECT_FLOAT_EQ(Alpha(std::string("HUD/Boss Health/") + image), 0.0f) << image;
    }
}

TEST_F(Hud, TheDebugToggleHidesAndShowsTheWholeInterface)
{
    Load(0);
    engine::Node* root = app::GameHarness::FindNode("Game Scene/Screens");
    vantrel::PubSubManager::Publish(vantrel::ActivateDeactivateUIEvent{});
    // No frame is stepped between publishing and checking, so the toggle has to act inside Publish
    // itself.
    EXPECT_FALSE(root->ActiveSelf());
    vantrel::PubSubManager::Publish(vantrel::ActivateDeactivateUIEvent{});
    EXPECT_TRUE(root->ActiveSelf());
    EXPECT_TRUE(Shown("Main Menu"));
}

TEST_F(Hud, TouchesAreBlockedForTheFirstHalfSecondOfEveryScene)
{
    Load(0);
    EXPECT_TRUE(game::DeactivateTouchManager::IsTouchBlocked());
    // The two steps of 0.3 seconds land on either side of the half second mark.
    harness.StepSeconds(0.3);
    EXPECT_TRUE(game::DeactivateTouchManager::IsTouchBlocked());
    harness.StepSeconds(0.3);
    EXPECT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
}

TEST_F(Hud, RestartReloadsTheSameLevelIntoTheMenu)
{
    Enter(2, false, 6);
    ASSERT_TRUE(harness.Press("Restart Button"));
    harness.StepFrames(2);
    EXPECT_EQ(harness.State(), GameState::Menu);
    EXPECT_EQ(harness.Level(), 6);
    EXPECT_TRUE(Shown("Main Menu"));
    EXPECT_EQ(game::GameManager::EnemiesDead(), 0);
    // The old HUD is gone and the new one has not shown yet: the boss hooks reach no one meanwhile.
    EXPECT_EQ(game::GameManager::ActivateHpPanelAction.Count(), 0u);
    EXPECT_EQ(game::GameManager::UpdateHpPanelAction.Count(), 0u);
    harness.Play();
    // The HUD subscribes when play starts. A handler left behind by the old HUD would make this
    // two.
    EXPECT_EQ(game::GameManager::UpdateHpPanelAction.Count(), 1u);
}

} // namespace

namespace
{

using testsupport::ScreensTest;

class Touch : public ScreensTest
{
protected:
    /// Where a widget's centre is on the screen, in pixels.
    static engine::Vec2 CentreOf(const std::string& path)
    {
        return engine::Vec2(game::MoneyAnimation::ScreenPosition(*Get<engine::RectTransform>(path)));
    }
};

TEST_F(Touch, TheBlockerSwallowsTapsUntilItGoesAndThenTheMenuPlaysByTouch)
{
    Load(0);
    const engine::Vec2 play = CentreOf("Main Menu/Main Screen/Play Button");
    harness.TapScreen(play);
    EXPECT_EQ(harness.State(), vantrel::GameState::Menu) << "the scene's first half second swallows taps";
    harness.StepSeconds(0.5);
    // Confirms that the blocker has gone, so that a failure of the second tap points to the button
    // and not to the blocker.
    ASSERT_FALSE(game::DeactivateTouchManager::IsTouchBlocked());
    harness.TapScreen(play);
    EXPECT_EQ(harness.State(), vantrel::GameState::Game);
}

TEST_F(Touch, ButtonsPopWhenClicked)
{
    struct Case
    {
        game::ButtonAnimationType type;
        engine::Vec3 peak;
    };
    Load(0);
    // Each pass adds a new button node of its own, so the second type starts from an untouched
    // scale of one.
    for (const Case c : {Case{game::ButtonAnimationType::AllSide, engine::Vec3(1.1f, 1.1f, 1.1f)},
                         Case{game::ButtonAnimationType::UpSide, engine::Vec3(1.0f, 1.3f, 1.0f)}})
    {
        engine::Node* node = engine::Node::Create("Popping", app::GameHarness::FindNode("Game Scene/Screens"));
        node->AddComponent<engine::RectTransform>();
        node->AddComponent<engine::Image>();
        auto* button = node->AddComponent<engine::Button>();
        node->AddComponent<game::ButtonAnimation>(c.type);
        // The click goes straight to the component and not through the screen, so the touch
        // blocker of the first half second does not matter here.
        button->Click();
        harness.StepSeconds(0.1);
        const engine::Vec3 peak = node->LocalScale();
        EXPECT_NEAR(peak.x, c.peak.x, 0.02f);
        EXPECT_NEAR(peak.y, c.peak.y, 0.02f);
        // A quarter of a second after the click the pop is over. Both types stretch y, so y alone
        // shows the return to rest.
        harness.StepSeconds(0.15);
        EXPECT_NEAR(node->LocalScale().y, 1.0f, 1e-4f);
    }
}

} // namespace
