/*
 * Tests the screen shown after a won level: the payout, its coin flight, the analytics event, the
 * video that doubles the reward, the rate-us popup and the way to the next level. Win plays a
 * level through by loading, killing and then setting the LevelComplete state, and the screen
 * reacts inside that state change. The stored money therefore changes at once, while counters and
 * coins catch up as time is stepped.
 */
#include <algorithm>

#include "engine/core/date_time.h"
#include "framework/services/game_currency_manager.h"
#include "game/ui/level_complete_screen.h"
#include "game/ui/money_animation.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using testsupport::ScreensTest;
using vantrel::GameState;

class LevelComplete : public ScreensTest
{
protected:
    static constexpr const char* Main = "Level Complete/Main Panel/";

    /// A boss level won with `enemies` robots and `bosses` bosses killed; the rate-us popup not due.
    void Win(int enemies, int bosses, bool boss = true)
    {
        game::GameDataManager::SetCanShowRateUs(false);
        Load(enemies + bosses, boss);
        harness.Play();
        Kill(enemies, bosses);
        SetState(GameState::LevelComplete);
    }
    static float Money() { return vantrel::GameCurrencyManager::CurrencyAmount(); }
    // Flying coins are children of this node, so its child count tells how many are still in the
    // air.
    static int Coins() { return int(Find("Money Animation")->ChildCount()); }
};

TEST_F(LevelComplete, PaysTheLevelsMoneyWithACoinFlightAndReportsTheWin)
{
    Win(3, 1);
    // Completing the level advances the counter at once, yet the event checked below still has to
    // name level 1, the one just won.
    EXPECT_EQ(harness.Level(), 2) << "the next level is current";
    EXPECT_FALSE(Shown("Level Complete/Rate Us Popup"));
    EXPECT_TRUE(Shown("Level Complete/Main Panel"));
    EXPECT_TRUE(Shown(std::string(Main) + "Boss Complete Icon"));
    EXPECT_FALSE(Shown(std::string(Main) + "Level Complete Icon"));
    // A win pays 50 plus 10 for a robot, and the boss brings 30: 50 + 3 × 10 + 30 = 110.
    EXPECT_EQ(Money(), 110.0f);
    EXPECT_EQ(TextOf(std::string(Main) + "Reward/Money Text"), "+110");
    EXPECT_TRUE(game::GameManager::IsFinish());

    const std::vector<std::string> finish = ParametersOf("level_finish");
    // The entries are read by position below, so the size is asserted first to keep the indexing
    // in range.
    ASSERT_EQ(finish.size(), 9u);
    EXPECT_EQ(finish[0], "level_number=1");
    EXPECT_EQ(finish[3], "result=win");
    EXPECT_EQ(finish[5], "progress=100");
    EXPECT_EQ(finish[6], "continue=0");
    EXPECT_EQ(finish[8], "level_type=boss");

    // The counter shows the old amount while ten coins burst out, then the new one as they land.
    EXPECT_EQ(Coins(), game::MoneyAnimation::CoinCount);
    EXPECT_EQ(TextOf("Money Panel/Money Text"), "0");
    harness.StepSeconds(1.2);
    EXPECT_EQ(TextOf("Money Panel/Money Text"), "110");
    // The coins get two more frames to be removed after the counter has changed.
    harness.StepFrames(2);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(LevelComplete, ANormalLevelShowsTheLevelIcon)
{
    Win(2, 0, false);
    EXPECT_TRUE(Shown(std::string(Main) + "Level Complete Icon"));
    EXPECT_FALSE(Shown(std::string(Main) + "Boss Complete Icon"));
    // Two robots and no boss: 50 + 2 × 10 = 70.
    EXPECT_EQ(Money(), 70.0f);
    EXPECT_EQ(ParametersOf("level_finish").back(), "level_type=normal");
}

/// While the video plays over the screen, its next button cannot be pressed.
TEST_F(LevelComplete, AWatchedVideoDoublesTheRewardAndADeclinedOneKeepsTheOffer)
{
    const auto nextPressable = [this]
    {
        const std::vector<std::string> buttons = harness.ActiveButtons();
        return std::find(buttons.begin(), buttons.end(), "Next Button") != buttons.end();
    };
    // The video has to be ready before the win, so that the screen opens with the live button and
    // not the grey one.
    WaitForRewardedVideo();
    Win(3, 1);
    EXPECT_TRUE(Shown(std::string(Main) + "x2 Money Button"));
    EXPECT_FALSE(Shown(std::string(Main) + "x2 Money Unavailable"));

    ASSERT_TRUE(nextPressable());
    ASSERT_TRUE(harness.Press("x2 Money Button"));
    EXPECT_FALSE(nextPressable()) << "under the video";
    EXPECT_FALSE(harness.Press("Next Button"));
    FinishVideo(false);
    EXPECT_TRUE(nextPressable()) << "the video closed";
    EXPECT_EQ(Money(), 110.0f);
    // A video closed early grants nothing and leaves the bonus unused, which is why the offer can
    // come back below.
    EXPECT_FALSE(Get<game::LevelCompleteScreen>("Level Complete")->MoneyBonusActivated());

    // Another video has to be ready before the offer can be taken a second time.
    WaitForRewardedVideo();
    EXPECT_TRUE(Shown(std::string(Main) + "x2 Money Button"));
    ASSERT_TRUE(harness.Press("x2 Money Button"));
    FinishVideo(true);
    // The bonus adds the level's reward once more, 110 + 110. The money is there at once, and the
    // reward text is read after 0.3 seconds of counting up.
    EXPECT_EQ(Money(), 220.0f);
    harness.StepSeconds(0.3);
    EXPECT_EQ(TextOf(std::string(Main) + "Reward/Money Text"), "+220");
    EXPECT_FALSE(Shown(std::string(Main) + "x2 Money Button"));
    EXPECT_FALSE(Shown(std::string(Main) + "x2 Money Unavailable"));
    EXPECT_TRUE(nextPressable());
}

TEST_F(LevelComplete, WithoutAVideoTheDoublingShowsItsGreyLook)
{
    // Set before the win so that no video is ready when the screen opens. After seven seconds of
    // failed loads the grey variant must still be the one shown.
    Ads().Settings().failure = engine::AdFailure::NoFill;
    Win(1, 0);
    harness.StepSeconds(7.0);
    EXPECT_FALSE(Shown(std::string(Main) + "x2 Money Button"));
    EXPECT_TRUE(Shown(std::string(Main) + "x2 Money Unavailable"));
}

TEST_F(LevelComplete, TheRateUsPopupComesFirstWhenWantedAndADayHasPassed)
{
    struct Case
    {
        bool canShow;
        double hoursSinceClosed; // negative: never closed
        bool popup;
    };
    // Turns hours into clock ticks. The cases of 25 and 23 hours fall on either side of the
    // one-day wait.
    const auto hours = [](double h) { return std::int64_t(h * 3600.0 * double(engine::DateTime::TicksPerSecond)); };
    for (const Case c :
         {Case{true, -1.0, true}, Case{true, 25.0, true}, Case{true, 23.0, false}, Case{false, -1.0, false}})
    {
        SCOPED_TRACE(std::to_string(c.canShow) + " " + std::to_string(c.hoursSinceClosed));
        Load(1);
        game::GameDataManager::SetCurrentLevel(1);
        game::GameDataManager::SetCanShowRateUs(c.canShow);
        game::GameDataManager::SetLastTimeRateUsFiveStarsDate(
            c.hoursSinceClosed < 0 ? engine::DateTime{}
                                   : engine::DateTime{engine::DateTime::Now().ticks - hours(c.hoursSinceClosed)});
        // Money is compared as a difference, so payouts from earlier cases do not disturb this
        // one. With nobody killed, the win is worth the base 50.
        const float before = Money();
        harness.Play();
        SetState(GameState::LevelComplete);
        EXPECT_EQ(Shown("Level Complete/Rate Us Popup"), c.popup);
        EXPECT_EQ(Shown("Level Complete/Main Panel"), !c.popup);
        EXPECT_EQ(Money() - before, c.popup ? 0.0f : 50.0f) << "the money comes with the main panel";
    }
}

TEST_F(LevelComplete, NextLoadsTheNextLevelIntoTheMenu)
{
    Win(0, 0, false);
    harness.StepSeconds(0.6);
    ASSERT_TRUE(harness.Press("Next Button"));
    harness.StepFrames(2);
    EXPECT_EQ(harness.State(), GameState::Menu);
    EXPECT_EQ(harness.Level(), 2);
    EXPECT_EQ(TextOf("Main Menu/Main Screen/Level Ribbon/Level Text"), "Level 2");
    // Location indices start at zero and the names at one, so index 0 belongs to
    // "Locations/Location 1".
    EXPECT_EQ(game::GameDataManager::CurrentLocation(),
              "Locations/Location " + std::to_string(game::GameDataManager::CurrentLocationIndex() + 1));
}

} // namespace
