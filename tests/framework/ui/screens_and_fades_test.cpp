/*
 * These tests drive the screen switcher, the main menu and the game fade through their public
 * calls and read the results from node flags, counters and the log. Screen tests build an inactive
 * tree, add the screens and then the switcher, and activate the root last; after that, static
 * state changes decide which screen is active. Fade tests launch the fade manager in the fixture,
 * start fades by style path and step frames, while a handler gathers the completed fade types in
 * order. The managers under test are static, so both fixtures reset them before and after a test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/soft_mask.h"
#include "framework/core/save_manager.h"
#include "framework/services/vibration_manager.h"
#include "framework/ui/diagonal_fade.h"
#include "framework/ui/fade_game_manager.h"
#include "framework/ui/main_menu_screen.h"
#include "framework/ui/ui_manager.h"
#include "tests/framework/core/framework_fixture.h"

namespace
{

using vantrel::FadeGameManager;
using vantrel::FadeType;
using vantrel::GameState;
using vantrel::GameStateManager;

/// Counts how often it was shown.
class CountingScreen : public vantrel::UIScreen
{
public:
    void OnEnable() override { ++shown; }
    int shown = 0;
};

class ScreensTest : public testsupport::FrameworkTest
{
protected:
    // The vibration setting is static and outlives a fixture. Without the reset, the menu test
    // could begin with vibration already off and its icon showing.
    ScreensTest() { vantrel::VibrationManager::ResetForTests(); }
    ~ScreensTest() override { vantrel::VibrationManager::ResetForTests(); }

    // The state is set after the component is added, so callers keep the root inactive until then;
    // a screen is not enabled before it has its state.
    CountingScreen* AddScreen(engine::Node* root, const char* name, GameState state)
    {
        engine::Node* node = engine::Node::Create(name, root);
        auto* screen = node->AddComponent<CountingScreen>();
        screen->SetState(state);
        return screen;
    }
};

TEST_F(ScreensTest, TheSwitcherShowsTheScreenOfTheStateAndLeavesStatesWithoutOneAlone)
{
    engine::Node* root = engine::Node::Create("Interface");
    root->SetActive(false);
    CountingScreen* menu = AddScreen(root, "Menu Screen", GameState::Menu);
    CountingScreen* game = AddScreen(root, "Game Screen", GameState::Game);
    CountingScreen* won = AddScreen(root, "Complete Screen", GameState::LevelComplete);
    won->GetNode()->SetActive(false); // inactive screens are found too
    root->AddComponent<vantrel::UIManager>();
    root->SetActive(true);

    // No test line has set a state yet, and no frame is stepped: the switcher has picked the menu
    // within SetActive(true).
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Menu);
    EXPECT_TRUE(menu->GetNode()->ActiveSelf());
    EXPECT_FALSE(game->GetNode()->ActiveSelf());
    EXPECT_FALSE(won->GetNode()->ActiveSelf());

    GameStateManager::SetCurrentState(GameState::Game);
    EXPECT_FALSE(menu->GetNode()->ActiveSelf());
    EXPECT_TRUE(game->GetNode()->ActiveSelf());
    // A baseline, because building the tree may already have enabled the screen once. Only the
    // increases after this point matter.
    const int gameShown = game->shown;

    GameStateManager::SetCurrentState(GameState::PreGame); // no screen: nothing changes
    EXPECT_TRUE(game->GetNode()->ActiveSelf());
    GameStateManager::SetCurrentState(GameState::Game); // shown again: its each-time behaviour runs
    // The game screen stayed active through PreGame, so one more count means it was enabled anew
    // and not just left as it was.
    EXPECT_EQ(game->shown, gameShown + 1);
    GameStateManager::SetCurrentState(GameState::Game); // no change, no notification
    EXPECT_EQ(game->shown, gameShown + 1);

    GameStateManager::SetCurrentState(GameState::LevelComplete);
    EXPECT_TRUE(won->GetNode()->ActiveSelf());
    EXPECT_FALSE(game->GetNode()->ActiveSelf());

    engine::Destroy(root);
    GameStateManager::SetCurrentState(GameState::Menu); // the destroyed switcher no longer listens
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(ScreensTest, ASwitcherMadeWhileTheStateIsAlreadyMenuStillShowsOnlyTheMenu)
{
    // The state is set before the switcher exists, so no later notification will announce it. The
    // switcher must read the current state when it starts.
    GameStateManager::SetCurrentState(GameState::Menu);
    engine::Node* root = engine::Node::Create("Interface");
    root->SetActive(false);
    CountingScreen* menu = AddScreen(root, "Menu Screen", GameState::Menu);
    CountingScreen* game = AddScreen(root, "Game Screen", GameState::Game);
    root->AddComponent<vantrel::UIManager>();
    root->SetActive(true);
    EXPECT_TRUE(menu->GetNode()->ActiveSelf());
    EXPECT_FALSE(game->GetNode()->ActiveSelf());
}

TEST_F(ScreensTest, TwoScreensOfOneStateAreAConfigurationError)
{
    // Called before the switcher is made, so the error it logs is already expected when it comes.
    log.ExpectErrors();
    engine::Node* root = engine::Node::Create("Interface");
    root->SetActive(false);
    CountingScreen* first = AddScreen(root, "Menu A", GameState::Menu);
    AddScreen(root, "Menu B", GameState::Menu);
    auto* switcher = root->AddComponent<vantrel::UIManager>();
    root->SetActive(true);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'Menu A' and 'Menu B'"), std::string::npos) << log.Errors()[0];
    // The first screen found keeps the state; the duplicate is reported and does not replace it.
    EXPECT_EQ(switcher->ScreenOf(GameState::Menu), first);
}

TEST_F(ScreensTest, MainMenuPlaysAndShowsTheVibrationOffIcons)
{
    engine::Node* menuNode = engine::Node::Create("Main Menu");
    menuNode->SetActive(false);
    engine::Node* icon = engine::Node::Create("Vibration Off", menuNode);
    auto* menu = menuNode->AddComponent<vantrel::MainMenuScreen>();
    menu->SetTurnedOffVibrationIcons({icon});
    menuNode->SetActive(true);
    // A node is active when created, so it was enabling the menu that hid the icon, to match
    // vibration being on.
    EXPECT_FALSE(icon->ActiveSelf());

    menu->OnToggleVibrationButtonClick();
    EXPECT_FALSE(vantrel::VibrationManager::CanVibrate());
    EXPECT_TRUE(icon->ActiveSelf());
    // The default passed here is true, so false can only come from a stored value: the click has
    // saved the setting.
    EXPECT_FALSE(vantrel::SaveManager::Load("VL_V", true));
    vantrel::VibrationManager::SetCanVibrate(true);
    // The setting is changed past the menu here, so the icon must follow the manager's change and
    // not the click alone.
    EXPECT_FALSE(icon->ActiveSelf());

    menu->OnPlayButtonClick();
    EXPECT_EQ(GameStateManager::CurrentState(), GameState::Game);
}

class FadeTest : public testsupport::FrameworkTest
{
protected:
    // The order counts: old static state goes first, and the manager is registered before
    // Initialize launches what is registered. The handler captures the fixture, so it must not be
    // raised once the fixture is gone.
    FadeTest()
    {
        FadeGameManager::ResetForTests();
        runtime->AddSystem<engine::TweenManager>();
        vantrel::LaunchRegistry::Register<FadeGameManager>();
        vantrel::VantrelCore::Initialize();
        FadeGameManager::OnFadeComplete.Add([this](FadeType type) { completed.push_back(type); });
    }
    ~FadeTest() override { FadeGameManager::ResetForTests(); }

    // Needs a launched manager, as the behaviour is used without a null check.
    bool OverlayShown() const { return FadeGameManager::Behaviour()->GetNode()->ActiveSelf(); }
    /// Frames of 1/60 s for this many seconds.
    void Seconds(double seconds) { Frames(int(seconds * 60.0) + 2); }

    std::vector<FadeType> completed;
};

TEST_F(FadeTest, TheOverlayIsMadeHiddenAtLaunch)
{
    ASSERT_NE(FadeGameManager::Behaviour(), nullptr);
    EXPECT_EQ(FadeGameManager::Behaviour()->GetNode()->Name(), "Fade Game Manager Behaviour");
    EXPECT_EQ(FadeGameManager::Behaviour()->GetNode()->Parent()->Name(), "Systems Managers Behaviours");
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(FadeGameManager::CanStartFade());
    EXPECT_TRUE(log.Errors().empty());
}

// The styles share one manager, so each pass also shows that the style before it left nothing
// behind.
TEST_F(FadeTest, EveryStyleCoversUntilAFadeOutCompletesAndASecondFadeIsDropped)
{
    for (const char* style :
         {FadeGameManager::AlphaFadePath, FadeGameManager::CircleFadePath, FadeGameManager::DiagonalFadePath})
    {
        SCOPED_TRACE(style);
        completed.clear();
        FadeGameManager::StartGameFade(FadeType::FadeIn, style);
        EXPECT_TRUE(OverlayShown());
        EXPECT_FALSE(FadeGameManager::CanStartFade());
        engine::Node* fadeObject = FadeGameManager::Behaviour()->FadeObject();
        ASSERT_NE(fadeObject, nullptr);
        FadeGameManager::StartGameFade(FadeType::FadeOut, style); // dropped
        // The same pointer means the running fade was not replaced. The completed list below, with
        // FadeIn alone after 2 s, shows that the dropped request was not queued either.
        EXPECT_EQ(FadeGameManager::Behaviour()->FadeObject(), fadeObject);

        // This makes 2.0 * 60 + 2 = 122 frames, well past the end of the fade.
        Seconds(2.0);
        EXPECT_EQ(completed, std::vector<FadeType>{FadeType::FadeIn});
        EXPECT_TRUE(OverlayShown()) << "the screen stays covered";
        for (auto* image : fadeObject->GetComponentsInChildren<engine::Image>())
        {
            EXPECT_FLOAT_EQ(image->Color().w, 1.0f);
        }
        // Not all styles need to have a mask, so the check applies only where one is found.
        if (auto* mask = fadeObject->GetComponent<engine::SoftMask>())
        {
            EXPECT_FALSE(mask->Enabled()) << "the hole is off once covered";
        }

        // This request is accepted although the overlay is still shown: what blocks a new fade is
        // a running one, not a covered screen.
        FadeGameManager::StartGameFade(FadeType::FadeOut, style);
        Seconds(2.0);
        // The extra parentheses keep the comma in the list from splitting the macro's arguments.
        EXPECT_EQ(completed, (std::vector<FadeType>{FadeType::FadeIn, FadeType::FadeOut}));
        EXPECT_FALSE(OverlayShown());
        EXPECT_EQ(FadeGameManager::Behaviour()->FadeObject(), nullptr);
        EXPECT_TRUE(FadeGameManager::CanStartFade());
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(FadeTest, DiagonalSquaresSlideHalfTheirWidth)
{
    FadeGameManager::StartGameFade(FadeType::FadeIn, FadeGameManager::DiagonalFadePath);
    auto* style = FadeGameManager::Behaviour()->FadeObject()->GetComponent<vantrel::DiagonalFade>();
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(style->TargetFadeSquare(), engine::Vec2(1200.0f, 1200.0f));
    Seconds(1.0);
    auto* square1 = FadeGameManager::Behaviour()->FadeObject()->Find("Fade Square 1");
    // Square 1 ends at the negative of the target on both axes.
    EXPECT_EQ(square1->GetComponent<engine::RectTransform>()->AnchoredPosition(), engine::Vec2(-1200.0f, -1200.0f));
}

TEST_F(FadeTest, AFadeStartedWhenAFadeOutCompletesIsNotTornDown)
{
    FadeGameManager::StartGameFade(FadeType::FadeIn, FadeGameManager::AlphaFadePath);
    Seconds(1.0);
    FadeGameManager::OnFadeComplete.Add(
        [](FadeType type)
        {
            // Only a FadeOut starts another fade. The FadeIn started here completes without
            // starting more, so the count stops at 3.
            if (type == FadeType::FadeOut)
            {
                FadeGameManager::StartGameFade(FadeType::FadeIn, FadeGameManager::AlphaFadePath);
            }
        });
    FadeGameManager::StartGameFade(FadeType::FadeOut, FadeGameManager::AlphaFadePath);
    // That is 38 frames: the fade-out ends after about 30, which leaves the new fade some 8 frames
    // in and still running when it is checked.
    Seconds(0.6); // the alpha fade takes 0.5 s
    ASSERT_EQ(completed.size(), 2u);
    // A fade-out ends by hiding the overlay and dropping its fade object. That clean-up must not
    // reach the fade its own completion handler has just started.
    EXPECT_TRUE(OverlayShown());
    EXPECT_NE(FadeGameManager::Behaviour()->FadeObject(), nullptr);
    Seconds(1.0);
    EXPECT_EQ(completed.size(), 3u) << "the fade started from the handler ran to its end";
}

TEST_F(FadeTest, AStyleThatCannotBeMadeEndsTheRequestWithAnError)
{
    log.ExpectErrors();
    FadeGameManager::StartGameFade(FadeType::FadeIn, "Game Fade System/Nothing");
    EXPECT_EQ(log.Errors().size(), 1u);
    // A failed request must give the manager back, or later fades would be dropped as if one were
    // still running.
    EXPECT_TRUE(FadeGameManager::CanStartFade());
    EXPECT_FALSE(OverlayShown());
    FadeGameManager::StartGameFade(FadeType::FadeIn, FadeGameManager::AlphaFadePath);
    Seconds(1.0);
    // One entry only: the failed request raised no completion, and the next fade ran normally.
    EXPECT_EQ(completed, std::vector<FadeType>{FadeType::FadeIn});
}

} // namespace
