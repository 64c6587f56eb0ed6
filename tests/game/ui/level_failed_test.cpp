/*
 * Tests what follows a lost level: either a timed offer to revive for a video, or the final panel
 * that pays for the kills and reports the loss. Which one appears depends on whether a rewarded
 * video is ready and whether the attempt has already been revived. Tests therefore settle the
 * video question first, with WithoutVideos or WaitForRewardedVideo, and then call Fail. An offer
 * ends by running out, by being declined, by a video closed early or by a revive, and money is
 * paid just when the failure becomes final.
 */
#include "framework/services/game_currency_manager.h"
#include "game/ui/level_failed_screen.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using testsupport::ScreensTest;
using vantrel::GameState;

class LevelFailed : public ScreensTest
{
protected:
    static constexpr const char* Revive = "Level Failed/Revive Panel";
    static constexpr const char* Main = "Level Failed/Main Panel";

    // Kills come before the state change because the payout and the progress are taken from the
    // dead at that point.
    void Fail(int enemies, int killed)
    {
        Load(enemies);
        harness.Play();
        Kill(killed);
        SetState(GameState::LevelFailed);
    }
    void WithoutVideos() { Ads().Settings().failure = engine::AdFailure::NoFill; }
    static float Money() { return vantrel::GameCurrencyManager::CurrencyAmount(); }
    // Both panels belong to the same screen, so the failure counts as final when the main panel is
    // up and the revive panel is gone.
    bool Final() const { return Shown(Main) && !Shown(Revive); }
};

TEST_F(LevelFailed, WithoutAVideoTheFailureIsFinalAndPaysTheKills)
{
    WithoutVideos();
    Fail(5, 2);
    EXPECT_TRUE(Final());
    // A loss pays 10 for a kill and has no base amount, so two kills give 20.
    EXPECT_EQ(Money(), 20.0f);
    EXPECT_EQ(TextOf(std::string(Main) + "/Reward/Money Text"), "+20");
    EXPECT_TRUE(game::GameManager::IsFinish());
    const std::vector<std::string> finish = ParametersOf("level_finish");
    ASSERT_EQ(finish.size(), 9u);
    EXPECT_EQ(finish[3], "result=lose");
    // Two of five enemies are dead, 2 × 100 / 5 = 40.
    EXPECT_EQ(finish[5], "progress=40");
    EXPECT_EQ(finish[6], "continue=0");
    EXPECT_EQ(harness.Level(), 1) << "a failure does not advance";
}

TEST_F(LevelFailed, ProgressCountsTheEnemiesKilledWithoutBosses)
{
    WithoutVideos();
    struct Case
    {
        int enemies, killed, progress;
    };
    // One of three gives 33 as a whole number. A level with no enemies must report 0 and not
    // divide by zero.
    for (const Case c : {Case{3, 1, 33}, Case{5, 2, 40}, Case{4, 4, 100}, Case{0, 0, 0}})
    {
        SCOPED_TRACE(std::to_string(c.killed) + " of " + std::to_string(c.enemies));
        Fail(c.enemies, c.killed);
        EXPECT_EQ(ParametersOf("level_finish")[5], "progress=" + std::to_string(c.progress));
    }
}

TEST_F(LevelFailed, NothingKilledPaysNothingAndFliesNoCoins)
{
    WithoutVideos();
    Fail(3, 0);
    EXPECT_EQ(Money(), 0.0f);
    EXPECT_EQ(TextOf(std::string(Main) + "/Reward/Money Text"), "+0");
    EXPECT_EQ(Find("Money Animation")->ChildCount(), 0u);
}

TEST_F(LevelFailed, TheOfferRunsOutGreysTheVideoAndEndsWithoutAClick)
{
    WaitForRewardedVideo();
    Fail(5, 2);
    EXPECT_TRUE(Shown(Revive));
    EXPECT_FALSE(Shown(Main));
    EXPECT_TRUE(Shown(std::string(Revive) + "/Revive Button"));
    EXPECT_FALSE(Shown(std::string(Revive) + "/No Thanks Button"));
    EXPECT_EQ(Money(), 0.0f) << "nothing is paid while the offer stands";
    // The decline button comes in at about one second: it is missing at 0.9 and present at 1.1.
    harness.StepSeconds(0.9);
    EXPECT_FALSE(Shown(std::string(Revive) + "/No Thanks Button"));
    harness.StepSeconds(0.2);
    EXPECT_TRUE(Shown(std::string(Revive) + "/No Thanks Button"));
    // The clock now stands at 2.6 seconds, with the bar partly drained. The range is wide because
    // the test does not depend on the exact length of the countdown.
    harness.StepSeconds(1.5);
    const float fill = Get<engine::Image>(std::string(Revive) + "/Revive Bar")->FillAmount();
    EXPECT_GT(fill, 0.2f);
    EXPECT_LT(fill, 0.8f);

    // Earlier sounds are dropped so that the zero below proves that running out makes no click.
    ClearPlays();
    harness.StepSeconds(1.6);
    EXPECT_TRUE(Final());
    EXPECT_EQ(Get<engine::Image>(std::string(Revive) + "/Revive Button/Video Icon")->Color(),
              engine::Vec4(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(PlaysOf(game::GameDataManager::ButtonAudio), 0);
    EXPECT_EQ(Money(), 20.0f);
    EXPECT_EQ(ParametersOf("level_finish")[3], "result=lose");
}

TEST_F(LevelFailed, DecliningEndsTheOfferWithAClick)
{
    WaitForRewardedVideo();
    Fail(5, 2);
    // Waits past the first second, since the decline button cannot be pressed before it appears.
    harness.StepSeconds(1.2);
    ClearPlays();
    ASSERT_TRUE(harness.Press("No Thanks Button"));
    EXPECT_TRUE(Final());
    EXPECT_EQ(PlaysOf(game::GameDataManager::ButtonAudio), 1);
    EXPECT_EQ(Money(), 20.0f);
    // By now 5.2 seconds have passed, longer than the offer lasts. A countdown still running would
    // have ended the offer again and paid another 20.
    harness.StepSeconds(4.0);
    EXPECT_EQ(Money(), 20.0f) << "the countdown stopped with the decline";
}

TEST_F(LevelFailed, AVideoClosedEarlyMakesTheFailureFinal)
{
    WaitForRewardedVideo();
    Fail(5, 2);
    ASSERT_TRUE(harness.Press("Revive Button"));
    FinishVideo(false);
    EXPECT_TRUE(Final());
    EXPECT_EQ(harness.State(), GameState::LevelFailed);
    EXPECT_EQ(game::GameDataManager::ReviveCount(), 0);
    EXPECT_EQ(Money(), 20.0f);
}

TEST_F(LevelFailed, AWatchedVideoRevivesOnceAndTheNextFailureIsFinal)
{
    WaitForRewardedVideo();
    Fail(5, 2);
    int revives = 0;
    GameState stateAtRevive = GameState::None;
    const auto listener = game::GameManager::ReviveAction.Add(
        [&]
        {
            ++revives;
            // Stores the state seen inside the callback, because reading it after the video could
            // not show which of the two came first.
            stateAtRevive = harness.State();
        });
    ASSERT_TRUE(harness.Press("Revive Button"));
    FinishVideo(true);
    EXPECT_EQ(harness.State(), GameState::Game);
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(stateAtRevive, GameState::Game) << "play resumes before the revive is announced";
    EXPECT_EQ(game::GameDataManager::ReviveCount(), 1);
    EXPECT_EQ(Money(), 0.0f);
    EXPECT_TRUE(Shown("HUD"));

    // With a second video ready, the missing offer can be put down to the used revive and not to a
    // lack of videos.
    WaitForRewardedVideo();
    Kill(1);
    SetState(GameState::LevelFailed);
    EXPECT_TRUE(Final()) << "one revive per attempt";
    // Kills made before the revive still count: 2 + 1 = 3, which pays 30.
    EXPECT_EQ(Money(), 30.0f);
    EXPECT_EQ(ParametersOf("level_finish")[6], "continue=1");
    // The action is static and the listener refers to locals of this test, so it has to be removed
    // before they go out of scope.
    game::GameManager::ReviveAction.Remove(listener);
}

TEST_F(LevelFailed, RestartLoadsTheSameLevel)
{
    WithoutVideos();
    Fail(3, 1);
    ASSERT_TRUE(harness.Press("Restart Button"));
    harness.StepFrames(2);
    EXPECT_EQ(harness.State(), GameState::Menu);
    EXPECT_EQ(harness.Level(), 1);
    // One enemy had been killed, so zero shows that the reload cleared the count.
    EXPECT_EQ(game::GameManager::EnemiesDead(), 0);
}

} // namespace
