/*
 * Builds the node trees of the level complete and level failed screens in code, along with the
 * rate-us popup inside the former. Each builder creates a screen's nodes, collects the ones its
 * logic needs in a Links struct, and moves that struct into the screen component, which it adds
 * last. Click handlers are therefore bound to the screen or popup node, as the component does not
 * exist yet when the buttons are made. Small helpers at the top give both screens the same
 * ribbons, reward pills and video buttons.
 */
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/level_complete_screen.h"
#include "game/ui/level_failed_screen.h"
#include "game/ui/rate_us_popup.h"
#include "game/ui/screen_layouts.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec4;

// Shared by the live buttons and their greyed counterparts, so that one can replace the other
// without shifting the layout.
const Vec2 WideButton(640.0f, 180.0f);
constexpr int StarCount = 5;

/// A result title on a coloured ribbon.
void Ribbon(engine::Node* parent, const char* text, Vec4 color, float y)
{
    // The corner radius of 85 is half the height, which makes the ends full half circles.
    engine::Image* ribbon = Rounded("Title", parent, Vec2(0.0f, y), Vec2(900.0f, 170.0f), 85, color);
    // Decoration only: touches go past it.
    ribbon->SetRaycastTarget(false);
    Label("Text", ribbon->GetNode(), Vec2(0.0f, 4.0f), Vec2(860.0f, 150.0f), text, 84.0f);
}

/// The money earned: a coin (where the coin flight starts) and "+amount".
engine::Text* RewardPill(engine::Node* parent, float y, engine::Ref<engine::RectTransform>& coin)
{
    engine::Image* pill = Rounded("Reward", parent, Vec2(0.0f, y), Vec2(440.0f, 140.0f), 70, palette::Navy);
    pill->SetRaycastTarget(false);
    // Hands the coin's rectangle back through the reference, for the caller to store as the
    // screen's target. The coin spans x from -192 to -88 and the text box starts at -90, so the
    // two sit side by side within the pill.
    coin = Picture("Reward Coin", pill->GetNode(), Vec2(-140.0f, 0.0f), Vec2(104.0f), ScreenPicture::Coin)
               ->GetComponent<engine::RectTransform>();
    // "+0" is only the initial text; the caller links this label so that the screen can write the
    // amount.
    engine::Text* text =
        Label("Money Text", pill->GetNode(), Vec2(50.0f, 2.0f), Vec2(280.0f, 120.0f), "+0", 84.0f, palette::Gold);
    return text;
}

/// The greyed look of a button that cannot be used now (no video to watch).
engine::Node* UnavailableButton(const char* name, engine::Node* parent, Vec2 position, const char* caption)
{
    // Only an image with a picture and a caption: no Button component or click handler is added
    // here. The corner radius comes to 180 * 0.3 = 54.
    engine::Image* face = Rounded(name, parent, position, WideButton, int(WideButton.y * 0.3f), palette::Grey);
    Picture("Video Icon", face->GetNode(), Vec2(-220.0f, 2.0f), Vec2(100.0f), ScreenPicture::Video,
            Vec4(0.85f, 0.85f, 0.9f, 1.0f));
    Label("Label", face->GetNode(), Vec2(50.0f, 4.0f), Vec2(460.0f, 150.0f), caption, 60.0f,
          Vec4(0.9f, 0.9f, 0.94f, 1.0f));
    return face->GetNode();
}

/// A wide button with the video pictogram before its caption.
engine::Button* VideoButton(const char* name, engine::Node* parent, Vec2 position, const char* caption, Vec4 color,
                            ClickHandler onClick, engine::Image** icon = nullptr)
{
    engine::Button* button = TextButton(name, parent, position, WideButton, caption, color, std::move(onClick), 64.0f);
    // Moves the caption 50 to the right to make room for the icon, which covers x from -270 to
    // -170. The lookup relies on TextButton naming its caption node "Label".
    button->GetNode()->FindChild("Label")->GetComponent<engine::RectTransform>()->SetAnchoredPosition(
        Vec2(50.0f, 4.0f));
    engine::Image* video =
        Picture("Video Icon", button->GetNode(), Vec2(-220.0f, 2.0f), Vec2(100.0f), ScreenPicture::Video);
    // Most callers have no use for the icon; the revive button asks for it to link it to its
    // screen.
    if (icon)
    {
        *icon = video;
    }
    return button;
}

// Turns the node by a full -360 degrees about z, over and over. Linear easing keeps the speed even
// where one loop meets the next; at 12 seconds a turn that is 30 degrees a second.
void Spin(engine::Node* node, float seconds)
{
    engine::TweenManager::Current().Spin(node, engine::Vec3(0.0f, 0.0f, 1.0f), -360.0f, engine::Space::Local, seconds,
                                         {.ease = engine::Ease::Linear, .loops = engine::InfiniteLoops});
}

// Builds the popup, hidden, under the level complete screen and returns its node. The screen must
// already carry its LevelCompleteScreen component, as the popup's links look it up there.
engine::Node* BuildRateUs(engine::Node* screen)
{
    engine::Node* popup = FullScreen("Rate Us Popup", screen)->GetNode();
    popup->SetActive(false);
    RateUsPopup::Links links;
    links.activeStar = PictureSprite(ScreenPicture::StarLit);
    links.inactiveStar = PictureSprite(ScreenPicture::StarUnlit);
    engine::Node* panel =
        Rounded("Panel", popup, Vec2(0.0f, 40.0f), Vec2(780.0f, 980.0f), 64, palette::Panel)->GetNode();
    Label("Title", panel, Vec2(0.0f, 270.0f), Vec2(640.0f, 150.0f), "Enjoying Tetherfall?", 66.0f, palette::Ink);
    Label("Subtitle", panel, Vec2(0.0f, 170.0f), Vec2(660.0f, 70.0f), "Tap a star to rate us", 44.0f,
          Vec4(0.4f, 0.42f, 0.52f, 1.0f));
    links.stars.reserve(StarCount);
    for (int i = 0; i < StarCount; ++i)
    {
        // Centres lie at x = -270, -135, 0, 135 and 270; at 124 wide, neighbouring stars are 11
        // apart.
        auto* star = engine::Widget("Star " + std::to_string(i + 1), panel, engine::Vec2(0.5f),
                                    Vec2(-270.0f + 135.0f * float(i), 30.0f), Vec2(124.0f))
                         ->GetNode()
                         ->AddComponent<engine::Image>();
        star->SetSprite(links.inactiveStar);
        auto* button = star->GetNode()->AddComponent<engine::Button>();
        // The click passes the star's number counted from 1, while its place in links.stars counts
        // from 0.
        button->OnClick.Add(Handler<RateUsPopup, &RateUsPopup::OnStarButtonClick>(popup, i + 1));
        links.stars.push_back(star);
    }
    links.helpText = Label("Help Text", panel, Vec2(0.0f, -110.0f), Vec2(660.0f, 70.0f), "Choose your stars first",
                           46.0f, palette::Red);
    links.activeRateUsButton =
        TextButton("Rate Button", panel, Vec2(0.0f, -290.0f), Vec2(480.0f, 160.0f), "RATE", palette::Green,
                   Handler<RateUsPopup, &RateUsPopup::OnActiveRateUsButtonClick>(popup), 72.0f)
            ->GetNode();
    // Same place, size and caption as the green button, with a handler of its own: a tap on the
    // grey one is also reported to the popup.
    links.inactiveRateUsButton =
        TextButton("Rate Button Inactive", panel, Vec2(0.0f, -290.0f), Vec2(480.0f, 160.0f), "RATE", palette::Grey,
                   Handler<RateUsPopup, &RateUsPopup::OnInactiveRateUsButtonClick>(popup), 72.0f)
            ->GetNode();
    // Starts at the popup's hidden position; its rectangle is linked so that the popup can move
    // it.
    engine::Button* close =
        IconButton("Close Button", panel, RateUsPopup::CloseButtonHidden, 96.0f, ScreenPicture::Cross,
                   Vec4(0.55f, 0.57f, 0.66f, 1.0f), Handler<RateUsPopup, &RateUsPopup::OnClosePopupButtonClick>(popup));
    links.closeButtonRectTransform = close->GetNode()->GetComponent<engine::RectTransform>();
    links.levelCompleteScreen = screen->GetComponent<LevelCompleteScreen>();
    // Comes after all links are filled, since the struct is moved from here and must not be used
    // again.
    popup->AddComponent<RateUsPopup>(std::move(links));
    return popup;
}

} // namespace

// The order is fixed by what each part needs: panel and links first, then the screen component,
// then the popup that refers to it.
void BuildLevelComplete(ScreensCanvas& canvas)
{
    engine::Node* screen = ScreenRoot("Level Complete", canvas.root);
    FullScreen("Shade", screen)->GetNode()->AddComponent<engine::Image>()->SetColor(palette::Shade);
    LevelCompleteScreen::Links links;
    engine::Node* main = FullScreen("Main Panel", screen)->GetNode();
    links.mainPanel = main;
    // Rays, glow and icon share the centre at y 440 and shrink from 900 to 640 to 340, so each
    // larger one shows as a rim around the next.
    engine::Image* rays =
        Picture("Rays", main, Vec2(0.0f, 440.0f), Vec2(900.0f), ScreenPicture::Rays, Vec4(1.0f, 0.88f, 0.4f, 0.3f));
    Spin(rays->GetNode(), 12.0f);
    Picture("Glow", main, Vec2(0.0f, 440.0f), Vec2(640.0f), ScreenPicture::Glow, Vec4(1.0f, 0.9f, 0.5f, 1.0f));
    // The trophy and the crown take the same spot and size; both are linked, so the screen can
    // show the one that fits the level.
    links.levelCompleteIcon =
        Picture("Level Complete Icon", main, Vec2(0.0f, 440.0f), Vec2(340.0f), ScreenPicture::Trophy, palette::Gold)
            ->GetNode();
    links.levelBossCompleteIcon =
        Picture("Boss Complete Icon", main, Vec2(0.0f, 440.0f), Vec2(340.0f), ScreenPicture::Crown, palette::Gold)
            ->GetNode();
    Ribbon(main, "LEVEL COMPLETE!", palette::Green, 150.0f);
    engine::Ref<engine::RectTransform> coin;
    links.moneyText = RewardPill(main, -80.0f, coin);
    links.target = coin;
    // The live and the greyed x2 button lie on top of each other, and both are linked for the
    // screen to switch between.
    links.getX2ActiveButton =
        VideoButton("x2 Money Button", main, Vec2(0.0f, -320.0f), "x2 MONEY", palette::Orange,
                    Handler<LevelCompleteScreen, &LevelCompleteScreen::OnGetX2ButtonClick>(screen))
            ->GetNode();
    links.getX2InactiveButton = UnavailableButton("x2 Money Unavailable", main, Vec2(0.0f, -320.0f), "x2 MONEY");
    links.nextButton = TextButton("Next Button", main, Vec2(0.0f, -540.0f), WideButton, "CONTINUE", palette::Blue,
                                  Handler<LevelCompleteScreen, &LevelCompleteScreen::OnNextButtonClick>(screen), 64.0f);
    auto* complete = screen->AddComponent<LevelCompleteScreen>(std::move(links));
    complete->SetState(vantrel::GameState::LevelComplete);
    // The popup closes into this screen's main panel, so it is built once the screen exists.
    engine::Node* popup = BuildRateUs(screen);
    // Handed over separately because the links were moved into the screen before the popup could
    // be built.
    complete->SetRateUsPopup(popup);
}

// Puts two full-size panels under one screen, the revive offer and the result. Both are linked and
// neither is hidden here, so which one shows is left to LevelFailedScreen.
void BuildLevelFailed(ScreensCanvas& canvas)
{
    engine::Node* screen = ScreenRoot("Level Failed", canvas.root);
    FullScreen("Shade", screen)->GetNode()->AddComponent<engine::Image>()->SetColor(Vec4(0.22f, 0.02f, 0.07f, 0.76f));
    LevelFailedScreen::Links links;

    engine::Node* revive = FullScreen("Revive Panel", screen)->GetNode();
    links.revivePanel = revive;
    Label("Title", revive, Vec2(0.0f, 560.0f), Vec2(900.0f, 160.0f), "REVIVE?", 120.0f);
    // The countdown is a stack around y 220: a dark disc of 440, a faint ring of 420 and the
    // orange bar of the same 420, so the faint ring appears wherever the bar is not filled.
    Picture("Countdown Back", revive, Vec2(0.0f, 220.0f), Vec2(440.0f), ScreenPicture::Circle,
            Vec4(0.05f, 0.03f, 0.1f, 0.85f));
    Picture("Countdown Track", revive, Vec2(0.0f, 220.0f), Vec2(420.0f), ScreenPicture::Ring,
            Vec4(1.0f, 1.0f, 1.0f, 0.15f));
    engine::Image* bar =
        Picture("Revive Bar", revive, Vec2(0.0f, 220.0f), Vec2(420.0f), ScreenPicture::Ring, palette::Orange);
    // A radial fill from the top lets the screen show the time left by changing the bar's fill
    // amount alone.
    bar->SetType(engine::Image::Type::Filled);
    bar->SetFillMethod(engine::Image::FillMethod::Radial360);
    bar->SetFillOrigin(engine::Image::FillOrigin::Top);
    links.reviveBar = bar;
    Picture("Heart", revive, Vec2(0.0f, 216.0f), Vec2(200.0f), ScreenPicture::Heart, palette::Red);
    // Filled in by VideoButton through the last argument, so it can be linked only after that
    // call.
    engine::Image* icon = nullptr;
    links.reviveActiveButton =
        VideoButton("Revive Button", revive, Vec2(0.0f, -180.0f), "REVIVE", palette::Green,
                    Handler<LevelFailedScreen, &LevelFailedScreen::OnReviveButtonClick>(screen), &icon)
            ->GetNode();
    links.avdIcon = icon;
    links.reviveInactiveButton = UnavailableButton("Revive Unavailable", revive, Vec2(0.0f, -180.0f), "REVIVE");
    engine::RectTransform* noThanks =
        engine::Widget("No Thanks Button", revive, engine::Vec2(0.5f), Vec2(0.0f, -400.0f), Vec2(480.0f, 110.0f));
    // Fully transparent: the button looks like plain text, yet its image gives it an area of 480
    // by 110 to tap.
    noThanks->GetNode()->AddComponent<engine::Image>()->SetColor(Vec4(0.0f));
    Label("Label", noThanks->GetNode(), Vec2(0.0f), Vec2(460.0f, 100.0f), "No thanks", 56.0f,
          Vec4(1.0f, 1.0f, 1.0f, 0.85f));
    noThanks->GetNode()->AddComponent<engine::Button>()->OnClick.Add(
        Handler<LevelFailedScreen, &LevelFailedScreen::OnNoThanksButtonClick>(screen));
    links.noThanksButton = noThanks->GetNode();

    engine::Node* main = FullScreen("Main Panel", screen)->GetNode();
    links.mainPanel = main;
    Picture("Skull", main, Vec2(0.0f, 440.0f), Vec2(320.0f), ScreenPicture::Skull, Vec4(1.0f, 0.88f, 0.86f, 1.0f));
    Ribbon(main, "LEVEL FAILED", palette::Red, 150.0f);
    engine::Ref<engine::RectTransform> coin;
    links.moneyText = RewardPill(main, -80.0f, coin);
    links.target = coin;
    // Not linked, unlike the revive and no-thanks buttons: the screen gets its click and needs no
    // hold on the node.
    TextButton("Restart Button", main, Vec2(0.0f, -340.0f), WideButton, "TRY AGAIN", palette::Orange,
               Handler<LevelFailedScreen, &LevelFailedScreen::OnRestartButtonClick>(screen), 64.0f);
    auto* failed = screen->AddComponent<LevelFailedScreen>(std::move(links));
    failed->SetState(vantrel::GameState::LevelFailed);
}

} // namespace game
