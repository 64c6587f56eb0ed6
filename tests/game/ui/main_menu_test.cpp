/*
 * Tests the main menu and the money panel: level dots, location pictures, folding settings, the
 * shop, the sound and vibration switches, the level start event and the texts after reloads. Tests
 * set up a level, press buttons by name and compare what the nodes show. Logical state such as
 * SettingsIsActive flips on the press itself, while sizes, pops and turns need stepped time.
 * Settings buttons can be used once their pop has ended, so tests that press them wait half a
 * second first.
 */
#include <cmath>

#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "framework/services/audio_manager.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/screen_art.h"
#include "game/ui/screen_widgets.h"
#include "tests/game/ui/screens_fixture.h"

namespace
{

using testsupport::ScreensTest;
using vantrel::GameState;

class MainMenu : public ScreensTest
{
protected:
    static constexpr const char* Dots = "Main Menu/Main Screen/Progress/Level Dot ";
    static constexpr const char* Panel = "Main Menu/Main Screen/Settings Panel";

    // Takes an index from zero while the node names count from one: index 0 reads "Level Dot 1".
    static engine::Vec4 DotColour(int i) { return Get<engine::Image>(Dots + std::to_string(i + 1))->Color(); }
    static std::vector<std::string> SettingsButtons()
    {
        std::vector<std::string> names;
        for (const char* name : {"Vibration Button", "Sound Button", "Privacy Policy Button"})
        {
            names.push_back(std::string(Panel) + "/" + name);
        }
        return names;
    }
};

// The lit dot is (level − 1) mod 10. Level 10 gives 9, the last dot, level 11 starts again at 0,
// and level 95 gives 94 mod 10 = 4, with four complete dots before it.
TEST_F(MainMenu, LevelDotsMarkTheBlockOfTen)
{
    struct Case
    {
        int level;
        int current; // dot index lit as current; those before it are complete
    };
    for (const Case c : {Case{1, 0}, Case{7, 6}, Case{10, 9}, Case{11, 0}, Case{20, 9}, Case{95, 4}})
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        Load(0, false, c.level);
        EXPECT_EQ(TextOf("Main Menu/Main Screen/Level Ribbon/Level Text"), "Level " + std::to_string(c.level));
        const auto* menu = Get<game::MainMenuScreen>("Main Menu");
        ASSERT_NE(menu, nullptr);
        for (int i = 0; i < 10; ++i)
        {
            const engine::Vec4 expected = i < c.current    ? game::palette::Green
                                          : i == c.current ? game::palette::Gold
                                                           : engine::Vec4(0.55f, 0.6f, 0.75f, 1.0f);
            EXPECT_EQ(DotColour(i), expected) << "dot " << i;
        }
    }
}

// The places form a ring of Port, City and Airport, so the last case checks that the place after
// Airport is Port again.
TEST_F(MainMenu, LocationPicturesShowThisPlaceAndTheNext)
{
    struct Case
    {
        const char* look;
        game::ScreenPicture current, next;
    };
    for (const Case c : {Case{"Location Data/Port", game::ScreenPicture::Port, game::ScreenPicture::City},
                         Case{"Location Data/City", game::ScreenPicture::City, game::ScreenPicture::Airport},
                         Case{"Location Data/Airport", game::ScreenPicture::Airport, game::ScreenPicture::Port}})
    {
        SCOPED_TRACE(c.look);
        Load(0, false, 1, c.look);
        EXPECT_EQ(Get<engine::Image>("Main Menu/Main Screen/Progress/Current Location")->GetSprite(),
                  game::PictureSprite(c.current));
        EXPECT_EQ(Get<engine::Image>("Main Menu/Main Screen/Progress/Target Location")->GetSprite(),
                  game::PictureSprite(c.next));
    }
}

TEST_F(MainMenu, SettingsUnfoldWithButtonsUsableOnlyAfterTheirPopAndFoldBackOnASecondTap)
{
    Load(0);
    // The pointer stays in use through the whole test, which works because folding resizes this
    // panel and does not rebuild it.
    const auto* panel = Get<engine::RectTransform>(Panel);
    EXPECT_EQ(panel->SizeDelta(), game::MainMenuScreen::FoldedSettingsSize);
    for (const std::string& button : SettingsButtons())
    {
        EXPECT_FALSE(Shown(button)) << button;
    }

    ASSERT_TRUE(harness.Press("Settings Button"));
    for (const std::string& button : SettingsButtons())
    {
        EXPECT_TRUE(Shown(button)) << button;
        // The buttons are visible from the first moment but must not react yet, so a quick tap
        // cannot hit one that is still growing.
        EXPECT_FALSE(Interactable(button)) << button << " is still popping";
    }
    harness.StepSeconds(0.5);
    EXPECT_EQ(panel->SizeDelta(), game::MainMenuScreen::UnfoldedSettingsSize);
    for (const std::string& button : SettingsButtons())
    {
        EXPECT_TRUE(Interactable(button)) << button;
    }
    const float turned = Find("Main Menu/Main Screen/Settings Button/Icon")->LocalEulerAngles().z;
    // The angle may be read as −90 or as 270. Adding 360 and taking the remainder turns both into
    // 270: −90 + 360 = 270, and 630 mod 360 = 270.
    EXPECT_NEAR(std::fmod(turned + 360.0f, 360.0f), 270.0f, 0.5f) << "a quarter turn clockwise";

    // Unfold and fold again quickly: the fold wins, and nothing pops back afterwards.
    ASSERT_TRUE(harness.Press("Settings Button"));
    // Three presses run without a step between them: fold, unfold, fold. Unfolding starts again
    // while the first fold is still under way, and the last press has to cancel what it began.
    ASSERT_TRUE(harness.Press("Settings Button"));
    EXPECT_TRUE(Get<game::MainMenuScreen>("Main Menu")->SettingsIsActive());
    ASSERT_TRUE(harness.Press("Settings Button"));
    // Longer than the half second an unfold takes, so a pop left over from the second press would
    // have shown itself by now.
    harness.StepSeconds(0.6);
    EXPECT_FALSE(Get<game::MainMenuScreen>("Main Menu")->SettingsIsActive());
    EXPECT_EQ(panel->SizeDelta(), game::MainMenuScreen::FoldedSettingsSize);
    for (const std::string& button : SettingsButtons())
    {
        EXPECT_FALSE(Shown(button)) << button;
    }
}

TEST_F(MainMenu, TheShopButtonFoldsTheOpenSettingsFirst)
{
    Load(0);
    ASSERT_TRUE(harness.Press("Settings Button"));
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.Press("Shop Button"));
    // Checked without stepping: the settings count as closed and the shop is open as soon as the
    // press returns.
    EXPECT_FALSE(Get<game::MainMenuScreen>("Main Menu")->SettingsIsActive());
    EXPECT_TRUE(Shown("Main Menu/Shop"));
}

// Every reload builds the screens again in the memory the last ones let go of (names, texts, click handlers): the
// new menu shows its own texts and its buttons reach the new screen, not the one destroyed.
TEST_F(MainMenu, AMenuRebuiltByReloadsShowsItsOwnTextsAndAnswersItsOwnButtons)
{
    Load(0, false, 3);
    engine::Scene& scene = harness.GetSession().GetRuntime().GetScene();
    for (int reload = 1; reload <= 3; ++reload)
    {
        SCOPED_TRACE("reload " + std::to_string(reload));
        // Level and money differ on each pass, so a text left from the previous menu cannot match.
        // The first reload expects "Level 4" and "100", the third "Level 6" and "300".
        game::GameDataManager::SetCurrentLevel(3 + reload);
        vantrel::GameCurrencyManager::SetCurrencyAmount(float(100 * reload));
        // Reloads the current scene directly, keeping the same session and scene object, so the
        // reference taken above stays usable.
        scene.LoadNow(scene.LoadedIndex());
        harness.StepFrames(2);
        EXPECT_EQ(TextOf("Main Menu/Main Screen/Level Ribbon/Level Text"), "Level " + std::to_string(3 + reload));
        EXPECT_EQ(TextOf("Money Panel/Money Text"), std::to_string(100 * reload));
        EXPECT_EQ(TextOf("Main Menu/Main Screen/Hint"), "Tap twice to tie two things together");
    }
    // Pressed after the last reload, so a handler still bound to a destroyed menu would leave the
    // new one unchanged.
    ASSERT_TRUE(harness.Press("Settings Button"));
    EXPECT_TRUE(Get<game::MainMenuScreen>("Main Menu")->SettingsIsActive());
    harness.StepSeconds(0.5);
    ASSERT_TRUE(harness.Press("Shop Button"));
    EXPECT_TRUE(Shown("Main Menu/Shop"));
    EXPECT_EQ(TextOf("Main Menu/Shop/Title"), "SHOP");
}

TEST_F(MainMenu, TheSwitchesFlipVibrationAndSoundAndTheClickFollowsTheNewSetting)
{
    Load(0);
    ASSERT_TRUE(harness.Press("Settings Button"));
    harness.StepSeconds(0.5);
    const std::string off = std::string(Panel) + "/Sound Button/Off";
    EXPECT_FALSE(Shown(off));

    // Opening the settings was a button press too, so the count starts afresh here.
    ClearPlays();
    ASSERT_TRUE(harness.Press("Sound Button"));
    EXPECT_TRUE(vantrel::AudioManager::IsMuted());
    EXPECT_TRUE(Shown(off));
    EXPECT_EQ(PlaysOf(game::GameDataManager::ButtonAudio), 0) << "turning sound off is silent";
    ASSERT_TRUE(harness.Press("Sound Button"));
    EXPECT_FALSE(vantrel::AudioManager::IsMuted());
    EXPECT_FALSE(Shown(off));
    // Plays were not cleared in between, so the one click counted comes from switching the sound
    // back on, when the new setting already applies.
    EXPECT_EQ(PlaysOf(game::GameDataManager::ButtonAudio), 1) << "turning it on clicks";

    ASSERT_TRUE(harness.Press("Vibration Button"));
    EXPECT_FALSE(vantrel::VibrationManager::CanVibrate());
    EXPECT_TRUE(Shown(std::string(Panel) + "/Vibration Button/Off"));
}

TEST_F(MainMenu, PlayReportsTheLevelStartAndEntersGame)
{
    Load(3, true, 12);
    // Starting play raises the total before the event is sent, so 4 becomes 5 and the event
    // reports level_count=5.
    game::GameDataManager::SetTotalNumberOfGames(4);
    harness.Play();
    EXPECT_EQ(harness.State(), GameState::Game);
    EXPECT_EQ(game::GameDataManager::TotalNumberOfGames(), 5);
    const std::string name = "level_name=level_" + std::to_string(game::GameDataManager::CurrentLocationIndex() + 1);
    // The whole list is compared, which fixes the order of the parameters as well as their values.
    EXPECT_EQ(ParametersOf("level_start"),
              (std::vector<std::string>{"level_number=12", name, "level_count=5",
                                        "level_loop=" + std::to_string(game::GameDataManager::GetLevelLoop()),
                                        "level_type=boss"}));
    EXPECT_TRUE(Shown("HUD"));
    EXPECT_FALSE(Shown("Main Menu"));
}

TEST_F(MainMenu, TheMoneyPanelHidesOnlyInPlay)
{
    Load(0);
    // Game comes between the other states so that the panel is hidden before most of them and has
    // to be brought back, not just left visible.
    for (const GameState state : {GameState::Menu, GameState::Game, GameState::PreGame, GameState::Game,
                                  GameState::None, GameState::Game, GameState::LevelFailed, GameState::LevelComplete})
    {
        SetState(state);
        EXPECT_EQ(Shown("Money Panel"), state != GameState::Game) << int(state);
    }
    // A state without a screen leaves the last screen shown.
    SetState(GameState::Game);
    SetState(GameState::PreGame);
    EXPECT_TRUE(Shown("HUD"));
}

TEST_F(MainMenu, TheMoneyCounterFollowsEveryChange)
{
    Load(0);
    vantrel::GameCurrencyManager::SetCurrencyAmount(1234.0f);
    // Whole amounts show no decimals and fractions keep theirs. No time is stepped, so a plain
    // change of the amount reaches the text at once, unlike the delayed count after a win.
    EXPECT_EQ(TextOf("Money Panel/Money Text"), "1234");
    vantrel::GameCurrencyManager::SetCurrencyAmount(12.5f);
    EXPECT_EQ(TextOf("Money Panel/Money Text"), "12.5");
}

} // namespace
