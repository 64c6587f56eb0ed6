/*
 * Assembles the interface's node tree in code under one root, handing a ScreensCanvas from builder
 * to builder. The money panel's builder stores its nodes there; the coin flight then takes the
 * coin icon and the text, and the screen switcher takes the panel and the text. The calls in
 * BuildScreens therefore follow two orders at once: a node must exist before something refers to
 * it, and it must sit in the right place among its siblings to be drawn over or under them.
 */
#include "game/ui/game_screens.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/loading_screen_manager.h"
#include "game/ui/money_animation.h"
#include "game/ui/screen_layouts.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/ui_game_manager.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec4;

// Fills the node of one coin. It is registered under CoinTemplatePath, the same path
// BuildMoneyAnimation gives as moneyTemplate, so both places must keep using one constant.
void BuildCoin(engine::Node& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(Vec2(84.0f));
    auto* image = root.AddComponent<engine::Image>();
    image->SetSprite(PictureSprite(ScreenPicture::Coin));
    // A coin crossing a button must not take the touch meant for it.
    image->SetRaycastTarget(false);
}

// Runs before BuildMoneyAnimation and before the switcher's links are filled, because both read
// the canvas fields set here.
void BuildMoneyPanel(ScreensCanvas& canvas)
{
    engine::Image* pill =
        Rounded("Money Panel", canvas.root, Vec2(-200.0f, -110.0f), Vec2(330.0f, 110.0f), 55, palette::Navy);
    pill->SetRaycastTarget(false);
    // With both anchors on the top right corner, the negative offsets lead inwards, so the panel
    // keeps its distance from that corner at any canvas size.
    pill->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(1.0f), Vec2(1.0f));
    engine::Node* coin =
        Picture("Coin", pill->GetNode(), Vec2(-115.0f, 0.0f), Vec2(96.0f), ScreenPicture::Coin)->GetNode();
    // The small coin picture, not the whole panel, becomes moneyCounter, since that is the point
    // the flight is given as its target.
    canvas.moneyPanel = pill->GetNode();
    canvas.moneyCounter = coin->GetComponent<engine::RectTransform>();
    engine::Text* text = Label("Money Text", pill->GetNode(), Vec2(40.0f, 2.0f), Vec2(210.0f, 90.0f), "0", 64.0f);
    // A long amount shrinks from 64 down to 28 to stay inside the 210 unit box.
    text->SetAutoSize(true, 28.0f, 64.0f);
    canvas.moneyText = text;
}

void BuildMoneyAnimation(ScreensCanvas& canvas)
{
    engine::RectTransform* layer = FullScreen("Money Animation", canvas.root);
    MoneyAnimation::Links links;
    links.targetTransform = canvas.moneyCounter;
    links.moneyTemplate = CoinTemplatePath;
    links.moneyText = canvas.moneyText;
    layer->GetNode()->AddComponent<MoneyAnimation>(std::move(links));
}

/// The cover shown until the ad system has the user's consent: the game's name over its colours.
void BuildLoadingCover(engine::Node* root)
{
    engine::RectTransform* cover = FullScreen("Loading Screen", root);
    auto* back = cover->GetNode()->AddComponent<engine::Image>();
    back->SetSprite(GradientSprite(Vec4(0.08f, 0.05f, 0.22f, 1.0f), Vec4(0.16f, 0.42f, 0.86f, 1.0f)));
    Picture("Glow", cover->GetNode(), Vec2(0.0f, 180.0f), Vec2(1000.0f), ScreenPicture::Glow,
            Vec4(0.6f, 0.8f, 1.0f, 0.8f));
    // A rope tied between two hooks under the name.
    engine::Node* rope =
        engine::Widget("Rope", cover->GetNode(), engine::Vec2(0.5f), Vec2(0.0f, 40.0f), Vec2(640.0f, 14.0f))->GetNode();
    rope->AddComponent<engine::Image>()->SetColor(palette::Orange);
    Picture("Hook", cover->GetNode(), Vec2(-330.0f, 40.0f), Vec2(64.0f), ScreenPicture::Circle, palette::Gold);
    Picture("Hook", cover->GetNode(), Vec2(330.0f, 40.0f), Vec2(64.0f), ScreenPicture::Circle, palette::Gold);
    // Made before the name so that it is drawn beneath it, 6 units to the right and 6 lower (194
    // against 200).
    Label("Name Shadow", cover->GetNode(), Vec2(6.0f, 194.0f), Vec2(1000.0f, 220.0f), "TETHERFALL", 150.0f,
          Vec4(0.03f, 0.02f, 0.12f, 0.6f));
    Label("Name", cover->GetNode(), Vec2(0.0f, 200.0f), Vec2(1000.0f, 220.0f), "TETHERFALL", 150.0f);
    engine::Image* spinner = Picture("Spinner", cover->GetNode(), Vec2(0.0f, -520.0f), Vec2(120.0f),
                                     ScreenPicture::Restart, Vec4(1.0f, 1.0f, 1.0f, 0.9f));
    // Linear easing keeps the turning speed even where one 1.2 second loop meets the next; an
    // eased spin would seem to hesitate once per turn.
    engine::TweenManager::Current().Spin(spinner->GetNode(), engine::Vec3(0.0f, 0.0f, 1.0f), -360.0f,
                                         engine::Space::Local, 1.2f,
                                         {.ease = engine::Ease::Linear, .loops = engine::InfiniteLoops});
    Label("Loading", cover->GetNode(), Vec2(0.0f, -660.0f), Vec2(800.0f, 80.0f), "Loading...", 52.0f,
          Vec4(1.0f, 1.0f, 1.0f, 0.85f));
    cover->GetNode()->AddComponent<LoadingScreenManager>();
}

void BuildTouchBlocker(engine::Node* root)
{
    engine::RectTransform* blocker = FullScreen("Touch Blocker", root);
    // Alpha 0 makes the image invisible, yet its raycast target is not switched off as on the
    // decorative images, so it can still catch touches over the whole screen.
    blocker->GetNode()->AddComponent<engine::Image>()->SetColor(Vec4(0.0f));
    blocker->GetNode()->AddComponent<DeactivateTouchManager>();
}

} // namespace

// Returns the root switched off, so a builder can add children and fill links before the screen
// runs. LevelCompleteScreen, for one, pays money in OnEnable, which must not happen while the tree
// is being built.
engine::Node* ScreenRoot(const char* name, engine::Node* parent)
{
    engine::RectTransform* rect = FullScreen(name, parent);
    rect->GetNode()->SetActive(false);
    return rect->GetNode();
}

void BuildScreens(engine::Node& screensRoot)
{
    // The path is looked up first so that building the screens again does not register it twice.
    if (!engine::Templates::Exists(CoinTemplatePath))
    {
        engine::Templates::Register(CoinTemplatePath, &BuildCoin);
    }
    ScreensCanvas canvas;
    canvas.root = &screensRoot;
    // Draw order is child order: the screens, then the money counter the coins fly to, the coins, the cover
    // and, over everything, the touch blocker. The counter is made first, so that the menu can hide it while its
    // reward panel shows, and then drawn after the screens.
    BuildMoneyPanel(canvas);
    BuildMainMenu(canvas);
    BuildHud(canvas);
    BuildLevelComplete(canvas);
    BuildLevelFailed(canvas);
    // The layers built after this call are appended behind the panel in the child list. Moved
    // below them, this line would draw the counter over the coins, the cover and the touch
    // blocker.
    canvas.moneyPanel.Get()->SetAsLastSibling();
    BuildMoneyAnimation(canvas);
    BuildLoadingCover(&screensRoot);
    BuildTouchBlocker(&screensRoot);
    // Last: the switcher sets the state to Menu once everything it shows exists.
    UIGameManager::Links links;
    links.moneyPanel = canvas.moneyPanel;
    links.moneyText = canvas.moneyText;
    screensRoot.AddComponent<UIGameManager>(std::move(links));
}

} // namespace game
