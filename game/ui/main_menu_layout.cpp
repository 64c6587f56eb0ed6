/*
 * Builds the main menu's node tree in code and hands it to a MainMenuScreen. BuildMainMenu creates
 * the screen root, then the helpers add their widgets and record in one shared Links the ones the
 * menu has to change later. The click handlers are bound to the root node, because the
 * MainMenuScreen they call is added only at the end, when the Links are complete and can be moved
 * into it.
 */
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/save_manager.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/screen_layouts.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/special_skin_panel.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec4;

// MainMenuScreen::ShowLevelDots finds the current dot from the level number modulo ten, so this
// count has to stay at ten to match it.
constexpr int LevelDots = 10;
constexpr float DotSpacing = 60.0f;

/// A switch button of the settings panel with its "off" slash.
engine::Button* Switch(const char* name, engine::Node* panel, float x, ScreenPicture picture, ClickHandler onClick,
                       engine::Node** offIcon)
{
    engine::Button* button = IconButton(name, panel, Vec2(x, 0.0f), 84.0f, picture, palette::Blue, std::move(onClick));
    // Anchored to the panel's left edge, a switch keeps its place while the panel changes width; x
    // is measured from that edge.
    button->GetNode()->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.0f, 0.5f), Vec2(0.0f, 0.5f));
    if (offIcon)
    {
        *offIcon = Picture("Off", button->GetNode(), Vec2(0.0f), Vec2(70.0f), ScreenPicture::OffSlash)->GetNode();
    }
    return button;
}

// The two location pictures set here are only starting values, which MainMenuScreen::ShowLocations
// replaces according to the current location.
engine::Node* BuildProgress(engine::Node* parent, MainMenuScreen::Links& links)
{
    engine::Node* progress =
        engine::Widget("Progress", parent, Vec2(0.5f, 1.0f), Vec2(0.0f, -560.0f), Vec2(900.0f, 180.0f))->GetNode();
    Rounded("Back", progress, Vec2(0.0f), Vec2(900.0f, 180.0f), 90, palette::Navy)->SetRaycastTarget(false);
    links.currentLocationImage =
        Picture("Current Location", progress, Vec2(-370.0f, 0.0f), Vec2(150.0f), ScreenPicture::Port);
    links.targetLocationImage =
        Picture("Target Location", progress, Vec2(370.0f, 0.0f), Vec2(150.0f), ScreenPicture::City);
    links.levels.reserve(LevelDots);
    for (int i = 0; i < LevelDots; ++i)
    {
        // Centres the row on the panel: dot 0 lies at (0 - 4.5) * 60 = -270 and dot 9 at 270. With
        // its rim of 50 the row ends at 295 on either side, just where the location pictures begin
        // (370 - 75).
        const float x = (float(i) - 0.5f * float(LevelDots - 1)) * DotSpacing;
        // The rim shares the dot's centre and is 50 wide against 40, which leaves a dark edge of 5
        // around it. Only the dot goes into the links, so recolouring never touches the rim.
        Picture("Dot Rim " + std::to_string(i + 1), progress, Vec2(x, 0.0f), Vec2(50.0f), ScreenPicture::Circle,
                Vec4(0.05f, 0.07f, 0.18f, 0.9f));
        links.levels.push_back(
            Picture("Level Dot " + std::to_string(i + 1), progress, Vec2(x, 0.0f), Vec2(40.0f), ScreenPicture::Circle));
    }
    links.completeLevelColor = palette::Green;
    links.currentLevelColor = palette::Gold;
    links.targetLevelColor = Vec4(0.55f, 0.6f, 0.75f, 1.0f);
    return progress;
}

// The nodes go under parent, while the handlers take screen, the node that will carry the
// MainMenuScreen.
void BuildSettings(engine::Node* screen, engine::Node* parent, MainMenuScreen::Links& links)
{
    engine::Button* settings =
        IconButton("Settings Button", parent, Vec2(110.0f, -110.0f), 130.0f, ScreenPicture::Gear, palette::Navy,
                   Handler<MainMenuScreen, &MainMenuScreen::OnSettingsButtonClick>(screen));
    settings->GetNode()->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    links.settingsIcon = settings->GetNode()->FindChild("Icon");

    engine::RectTransform* panel = engine::Widget("Settings Panel", parent, Vec2(0.0f, 1.0f), Vec2(190.0f, -110.0f),
                                                  MainMenuScreen::FoldedSettingsSize);
    // With the pivot on the left edge the panel unfolds to the right only; a centred pivot would
    // make it grow both ways.
    panel->SetPivot(Vec2(0.0f, 0.5f));
    auto* back = panel->GetNode()->AddComponent<engine::Image>();
    back->SetSprite(RoundedSprite(40));
    // Slicing keeps the rounded corners in shape while the width is tweened.
    back->SetType(engine::Image::Type::Sliced);
    back->SetColor(palette::Navy);
    links.settingsPanel = panel;
    // Both Switch calls write to this one variable, so its value must be copied into the links
    // before the next call overwrites it.
    engine::Node* off = nullptr;
    links.vibrationButton =
        Switch("Vibration Button", panel->GetNode(), 70.0f, ScreenPicture::Vibration,
               Handler<MainMenuScreen, &MainMenuScreen::OnToggleVibrationButtonClick>(screen), &off);
    links.turnedOffVibrationIcon = off;
    links.soundButton = Switch("Sound Button", panel->GetNode(), 200.0f, ScreenPicture::Speaker,
                               Handler<MainMenuScreen, &MainMenuScreen::OnToggleSoundButtonClick>(screen), &off);
    links.turnedOffSoundIcon = off;
    // The last switch ends at 330 + 42 = 372, inside the unfolded width of 400. It opens a page
    // and has no off state, hence no slash.
    links.privacyPolicyButton =
        Switch("Privacy Policy Button", panel->GetNode(), 330.0f, ScreenPicture::Document,
               Handler<MainMenuScreen, &MainMenuScreen::OnPrivacyPolicyButtonClick>(screen), nullptr);
}

void BuildShopButton(engine::Node* screen, engine::Node* parent, MainMenuScreen::Links& links)
{
    engine::Button* shop =
        IconButton("Shop Button", parent, Vec2(-115.0f, -265.0f), 150.0f, ScreenPicture::Cart, palette::Orange,
                   Handler<MainMenuScreen, &MainMenuScreen::OnShopButtonClick>(screen));
    // Under the money it is spent from, clear of the level ribbon and of the play button.
    shop->GetNode()->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(1.0f), Vec2(1.0f));
    engine::Node* badge = Picture("Shop Notification", shop->GetNode(), Vec2(55.0f, 55.0f), Vec2(46.0f),
                                  ScreenPicture::Circle, palette::Red)
                              ->GetNode();
    // MainMenuScreen::UpdateNotificationForShop decides whether the badge shows.
    links.notificationForShop = badge;
}

} // namespace

void BuildMainMenu(ScreensCanvas& canvas)
{
    engine::Node* screen = ScreenRoot("Main Menu", canvas.root);
    MainMenuScreen::Links links;
    engine::Node* main = FullScreen("Main Screen", screen)->GetNode();
    links.mainScreen = main;
    // The money panel belongs to the canvas and is not a child of the main screen, so the menu
    // needs its own link to hide it.
    links.moneyPanel = canvas.moneyPanel;

    engine::Node* ribbon =
        Rounded("Level Ribbon", main, Vec2(0.0f, -340.0f), Vec2(640.0f, 160.0f), 80, palette::Navy)->GetNode();
    ribbon->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
    ribbon->GetComponent<engine::Image>()->SetRaycastTarget(false);
    // The text is a starting value; MainMenuScreen::Start writes the real level number.
    links.currentLevelText = Label("Level Text", ribbon, Vec2(0.0f, 4.0f), Vec2(600.0f, 140.0f), "Level 1", 100.0f);

    BuildProgress(main, links);
    BuildSettings(screen, main, links);
    BuildShopButton(screen, main, links);
    links.shopScreen = BuildShop(screen, main);

    engine::Button* play =
        TextButton("Play Button", main, Vec2(0.0f, 340.0f), Vec2(640.0f, 200.0f), "PLAY", palette::Green,
                   Handler<MainMenuScreen, &MainMenuScreen::OnPlayButtonClick>(screen), 110.0f);
    play->GetNode()->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
    Label("Hint", main, Vec2(0.0f, 190.0f), Vec2(900.0f, 70.0f), "Tap twice to tie two things together", 44.0f,
          Vec4(1.0f, 1.0f, 1.0f, 0.9f))
        ->GetComponent<engine::RectTransform>()
        ->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));

    // The line is built only when there is something to tell. Its height range of 92 to 148 lies
    // below the hint (155 to 225) and the play button (240 to 440).
    if (const std::string notice = vantrel::SaveManager::PlayerNotice(); !notice.empty())
    {
        Label("Save Notice", main, Vec2(0.0f, 120.0f), Vec2(960.0f, 56.0f), notice, 36.0f, palette::Gold)
            ->GetComponent<engine::RectTransform>()
            ->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
    }

    // Built on the screen root and not on the main screen, because ShowSpecialSkinPanel hides the
    // main screen when it opens this panel.
    links.specialSkinPanel = BuildSpecialSkinPanel(screen)->GetComponent<SpecialSkinPanel>();
    // The links are moved away here, so every one of them has to be filled in before this line.
    auto* menu = screen->AddComponent<MainMenuScreen>(std::move(links));
    menu->SetState(vantrel::GameState::Menu);
}

} // namespace game
