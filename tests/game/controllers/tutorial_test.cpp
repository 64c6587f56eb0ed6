/*
 * Checks the tutorial of the first levels: which taps it lets through, which hint is showing and
 * when a finished location is reported. Most tests set up a robot, a saw and a movable wall with
 * StartTutorial, then tap and compare the hints, the fired ends and the reported steps. The
 * expected order is the robot first, then something deadly; a wrong hook or a miss puts the
 * tutorial back to its first hint. The script and menu tests load real locations instead, to cover
 * the way from the menu into play.
 */
#include <gtest/gtest.h>

#include "app/play_script.h"
#include "game/controllers/tutorial_hint_panel.h"
#include "game/controllers/tutorial_manager.h"
#include "tests/game/controllers/rope_fixture.h"

namespace
{

using engine::Vec3;
using testsupport::RopeTest;

/// Level 1 or 2 with an enemy and a deadly thing to hook, and a wall that can be slid in front of the enemy.
class Tutorial : public RopeTest
{
protected:
    void StartTutorial(int level, int locationIndex = 0)
    {
        // The location index is set before the start because it decides which step is reported: 0
        // gives "propane_tutorial" and 1 gives "box_tutorial".
        game::GameDataManager::SetCurrentLocationIndex(locationIndex);
        Start(level,
              {{"Dummy", "Enemy", {-1.2f, 0.0f, 4.5f}, {0.6f, 1.8f, 0.4f}},
               {"Saw", "Deadly", {1.6f, 0.0f, 5.0f}, {0.4f, 1.5f, 1.5f}},
               {"Wall", "Untagged", {-6.0f, 0.0f, 0.0f}, {1.6f, 2.0f, 0.2f}}},
              {{"Hook the robot", {-1.2f, 2.4f, 4.5f}}, {"Now hook the deadly saw", {1.6f, 2.2f, 5.0f}}});
    }

    // Hides the fixture's function of the same name, through which the rope tests reach the rope
    // list; here it returns the tutorial manager.
    game::TutorialManager& Manager()
    {
        return *engine::Scene::Current().FindComponents<game::TutorialManager>().front();
    }
    bool FirstShown() { return Manager().TutorialPanel1()->ActiveSelf(); }
    bool SecondShown() { return Manager().TutorialPanels2().front()->ActiveSelf(); }
    int Fired()
    {
        // Sums the shots of the ropes that exist now, so a rope that has been destroyed no longer
        // counts. An unchanged sum after a tap means that the tap was refused.
        int ends = 0;
        for (const game::RopeController* rope : Ropes())
        {
            ends += rope->ShotCount();
        }
        return ends;
    }
    /// Taps, then waits for the hook and its report a frame later.
    void TapAndHook(const std::string& name)
    {
        Tap(name);
        harness.StepSeconds(0.3);
    }
};

TEST_F(Tutorial, OnlyTheTapsTheTutorialAsksForFire)
{
    StartTutorial(1);
    ASSERT_EQ(&Manager(), Shooter().GetTutorialManager());
    TapSky();
    Tap("Saw");
    EXPECT_EQ(Fired(), 0) << "a miss and a deadly thing first do not fire";
    Tap("Dummy");
    EXPECT_EQ(Fired(), 1);
    // From the shot until its hook is reported the shooter waits, and even the correct next target
    // is refused. The step of 0.3 seconds below ends the wait.
    EXPECT_TRUE(Shooter().WaitHit());
    Tap("Dummy");
    Tap("Saw");
    EXPECT_EQ(Fired(), 1) << "nothing fires while the first end flies";
    harness.StepSeconds(0.3);
    EXPECT_FALSE(Shooter().WaitHit());
    Tap("Dummy");
    EXPECT_EQ(Fired(), 1) << "the second end wants something deadly";
    TapAndHook("Saw");
    EXPECT_EQ(Fired(), 2);
    for (const char* name : {"Dummy", "Saw"})
    {
        Tap(name);
    }
    TapSky();
    EXPECT_EQ(Fired(), 2) << "after both steps no tap fires";
}

TEST_F(Tutorial, HintsFollowTheStepsAndTheLocationIsReportedOncePerInstall)
{
    StartTutorial(1);
    EXPECT_TRUE(FirstShown());
    EXPECT_FALSE(SecondShown());
    EXPECT_EQ(Manager().TutorialPanel1()->GetComponent<game::TutorialHintPanel>()->Text(), "Hook the robot");
    TapAndHook("Dummy");
    EXPECT_FALSE(FirstShown());
    EXPECT_TRUE(SecondShown());
    TapAndHook("Saw");
    EXPECT_FALSE(FirstShown());
    EXPECT_FALSE(SecondShown());
    EXPECT_TRUE(game::GameDataManager::PropaneTutorialActivated());
    EXPECT_EQ(tutorialSteps, std::vector<std::string>{"propane_tutorial"});

    // A restart brings the hints back, but the flag set by the first run remains, so finishing
    // again adds no second report.
    Restart();
    EXPECT_TRUE(FirstShown()) << "the hints come back in a repeated level";
    TapAndHook("Dummy");
    TapAndHook("Saw");
    EXPECT_FALSE(SecondShown());
    EXPECT_EQ(tutorialSteps, std::vector<std::string>{"propane_tutorial"}) << "reported once";
}

TEST_F(Tutorial, TheSecondLocationReportsItsOwnStep)
{
    StartTutorial(2, 1);
    TapAndHook("Dummy");
    TapAndHook("Saw");
    EXPECT_TRUE(game::GameDataManager::BoxTutorialActivated());
    EXPECT_FALSE(game::GameDataManager::PropaneTutorialActivated());
    EXPECT_EQ(tutorialSteps, std::vector<std::string>{"box_tutorial"});
}

TEST_F(Tutorial, AWrongFirstHookOrAMissRestartsFromTheFirstHint)
{
    enum class Spoil
    {
        WallInTheWay,
        TargetGone
    };
    // Both cases spoil a shot already in flight: the wall makes it hook the wrong thing, and the
    // hidden robot leaves it nothing to hook.
    for (const Spoil spoil : {Spoil::WallInTheWay, Spoil::TargetGone})
    {
        StartTutorial(1);
        engine::Node& dummy = Node("Dummy");
        Tap("Dummy");
        const engine::Ref<game::RopeController> rope = Shooter().CurrentRope();
        ASSERT_TRUE(rope);
        if (spoil == Spoil::WallInTheWay)
        {
            // Slid in front of the robot while the end flies.
            Node("Wall").SetPosition(dummy.Position() + Vec3(0.0f, 0.0f, -1.0f));
        }
        else
        {
            dummy.SetActive(false);
        }
        // An end that hooks nothing is given up after half a second, so 0.7 seconds covers the
        // miss as well as the wrong hook.
        harness.StepSeconds(0.7);
        EXPECT_FALSE(rope);
        EXPECT_EQ(Shooter().ShootCount(), 0);
        EXPECT_FALSE(Shooter().WaitHit());
        EXPECT_TRUE(FirstShown());
        EXPECT_FALSE(SecondShown());
        // The obstacle is moved far away and the robot shown again, so that the next tap can
        // succeed and prove that the tutorial was really reset.
        Node("Wall").SetPosition(Vec3(-20.0f, 0.0f, 0.0f));
        dummy.SetActive(true);
        TapAndHook("Dummy");
        EXPECT_TRUE(SecondShown()) << "the tutorial runs again from its first step";
    }
}

TEST_F(Tutorial, ASecondEndOnTheWrongThingKeepsTheRopeAndResetsTheHints)
{
    StartTutorial(1);
    TapAndHook("Dummy");
    Tap("Saw");
    game::RopeController* rope = Ropes().front();
    // The wall slides in front of the saw while the second end is flying. The rope still gets both
    // hooks and stays; just the tutorial's progress goes back to zero.
    Node("Wall").SetPosition(Node("Saw").Position() + Vec3(0.0f, 0.0f, -1.2f));
    harness.StepSeconds(0.3);
    EXPECT_EQ(rope->HitCount(), 2);
    EXPECT_EQ(Ropes().size(), 1u) << "the completed rope stays";
    EXPECT_EQ(Shooter().ShootCount(), 0);
    EXPECT_TRUE(FirstShown());
}

TEST_F(Tutorial, FromLevelThreeTheHintsAreHiddenAndNoStepsAreReported)
{
    StartTutorial(3);
    EXPECT_FALSE(FirstShown());
    EXPECT_FALSE(SecondShown());
    // Without a tutorial manager the shooter filters no taps. The saw is therefore tapped first,
    // an order that level 1 refuses.
    EXPECT_EQ(Shooter().GetTutorialManager(), nullptr);
    TapAndHook("Saw");
    TapAndHook("Dummy");
    EXPECT_EQ(Fired(), 2) << "any tap fires";
    EXPECT_TRUE(tutorialSteps.empty());
}

TEST_F(Tutorial, HintsFaceTheCameraAndTheirCardCarriesReadableText)
{
    StartTutorial(1);
    const engine::Node& panel = *Manager().TutorialPanel1();
    const Vec3 eye = engine::Camera::Main()->GetNode()->Position();
    // The panel's forward axis must point at the camera; a cosine above 0.999 allows about 2.6
    // degrees.
    EXPECT_GT(glm::dot(panel.Forward(), glm::normalize(eye - panel.Position())), 0.999f);

    const engine::Raster card = game::TutorialHintPanel::Paint("Hook the robot");
    // The empty card is the reference. A pixel counts as lettering if it is bright with the text
    // and dark without it, so bright parts of the card itself are left out.
    const engine::Raster blank = game::TutorialHintPanel::Paint("");
    int lit = 0;
    for (int y = 0; y < card.Height(); ++y)
    {
        for (int x = 0; x < card.Width(); ++x)
        {
            lit += card.At(x, y).r > 0.9f && blank.At(x, y).r < 0.5f ? 1 : 0;
        }
    }
    EXPECT_GT(lit, 1500) << "white letters on the dark card";
    EXPECT_EQ(card.At(2, 2).a, 0.0f) << "transparent round the card";
}

/// The second location as a new player plays it: hook the robot, hook the spikes; the rope drags the robot onto
/// them, and with no robot left the player walks on.
constexpr const char* WinLocationTwo = R"(location 2
play
wait-until state Game 2
wait 2.5
tap tag Enemy
wait 0.8
tap tag Deadly
wait-until state LevelComplete 20
expect state LevelComplete
)";

TEST_F(Tutorial, AScriptWinsTheSecondLevelFromTheMenuAndReportsItsStep)
{
    game::GameDataManager::SetCurrentLevel(2);
    auto script = app::PlayScript::Parse(WinLocationTwo, "win location 2");
    // A script that does not parse stops the test here with its error, before Value() is read.
    ASSERT_TRUE(script) << script.Error();
    EXPECT_TRUE(app::RunPlayScript(script.Value(), harness, stdout, stderr, "win location 2"));
    EXPECT_EQ(tutorialSteps, std::vector<std::string>{"box_tutorial"});
}

/// The first location from the menu: under the menu its hint card would poke out between the menu's panels, so
/// it is drawn only once play starts.
TEST_F(Tutorial, TheHintIsDrawnOnlyOncePlayStarts)
{
    game::GameDataManager::SetCurrentLevel(1);
    harness.LoadLocation(1);
    harness.StepFrames(2);
    ASSERT_EQ(harness.State(), vantrel::GameState::Menu);
    const engine::MeshRenderer* card = Manager().TutorialPanel1()->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(Manager().TutorialPanel1()->ActiveSelf());
    // The panel node is active under the menu, as the first step requires, while its renderer is
    // off. Whether a hint is due and whether it is drawn are separate switches.
    EXPECT_FALSE(card->Enabled());
    harness.Play();
    harness.StepFrames(2);
    EXPECT_TRUE(card->Enabled());
}

} // namespace
