/*
 * Builds the shop screen as a tree of nodes and leaves its behaviour to ShopManager. BuildShop
 * makes the header, the lower backdrop, three tabs and three pages, and gathers the parts that
 * change later in one ShopManager::Links, which is moved into the ShopManager added near the end.
 * The click handlers are given the shop node, because that component does not exist yet while the
 * buttons are made. Skin tiles are not created here: BuildTile is registered as a template, which
 * ShopManager instantiates once per skin.
 */
#include <string>

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/button_animation.h"
#include "game/ui/hide_while_shown.h"
#include "game/ui/screen_layouts.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/shop_art.h"
#include "game/ui/shop_manager.h"
#include "game/ui/shop_skin_tile.h"
#include "game/ui/skin_icon_art.h"
#include "game/ui/skin_previews_layout.h"
#include "game/ui/ui_burst_effect.h"

namespace game
{

namespace
{

using engine::Vec2;
using engine::Vec4;

// The key under which BuildShop registers BuildTile. ShopManager receives the same string through
// its links and instantiates the tiles by it.
constexpr const char* TileTemplatePath = "UI/Shop Skin Tile";
/// The header at the top and the window under it where the 3D preview of the worn hands stands (canvas units
/// from the top of the screen). The window is left clear: the preview is a model in the scene behind the canvas, on
/// its own backdrop fitted to the window.
constexpr float HeaderHeight = skin_previews::ShopWindowTop;
constexpr float PreviewHeight = skin_previews::ShopWindowHeight;
// The tabs start 20 units below the preview. A tab is 120 high and the tiles start 150 below the
// tabs' top, which leaves 30 units between a tab's foot and the first row.
constexpr float TabsTop = HeaderHeight + PreviewHeight + 20.0f;
constexpr float TilesTop = TabsTop + 150.0f;
// Height of the action buttons' centre above the foot of the screen: at 180 high they take the
// strip from 150 to 330. The epic page's watch text sits at the same height.
constexpr float ActionButtonsY = 240.0f;
// Tab gives every caption this colour and ShopManager gets it as inactiveTextColor, so an
// unselected tab looks the same before and after the first switch.
const Vec4 InactiveCaption(0.70f, 0.75f, 0.92f, 1.0f);
// Both bands use this colour on the side facing the preview: it is the header's low colour and the
// lower band's high colour. Changing it in one place only would make the two edges of the window
// differ.
const Vec4 Backdrop(0.10f, 0.12f, 0.28f, 1.0f);

// Both anchors go to the middle of the parent's top edge, so offsets below it are negative: the
// title's -105 means 105 units under the top.
void AnchorTop(engine::RectTransform* rect)
{
    rect->SetAnchors(Vec2(0.5f, 1.0f), Vec2(0.5f, 1.0f));
}

void AnchorBottom(engine::RectTransform* rect)
{
    rect->SetAnchors(Vec2(0.5f, 0.0f), Vec2(0.5f, 0.0f));
}

/// A band across the whole width, `top` to `bottom` canvas units from the top (bottom < 0: to the screen's foot).
engine::Image* Band(std::string_view name, engine::Node* parent, float top, float bottom, Vec4 low, Vec4 high)
{
    engine::RectTransform* rect = FullScreen(name, parent);
    if (bottom < 0.0f)
    {
        // Stretched over the parent, then shortened by `top`. With the pivot at the foot the whole
        // cut comes off the upper edge: in a parent 1920 high, top = 600 leaves the lower 1320.
        rect->SetAnchors(Vec2(0.0f), Vec2(1.0f));
        rect->SetSizeDelta(Vec2(0.0f, -top));
        rect->SetPivot(Vec2(0.5f, 0.0f));
    }
    else
    {
        // Hung from the parent's top edge: top = 100 and bottom = 300 give an offset of -100 and a
        // height of 200. The width delta of 0 keeps the band as wide as its parent.
        rect->SetAnchors(Vec2(0.0f, 1.0f), Vec2(1.0f, 1.0f));
        rect->SetPivot(Vec2(0.5f, 1.0f));
        rect->SetAnchoredPosition(Vec2(0.0f, -top));
        rect->SetSizeDelta(Vec2(0.0f, bottom - top));
    }
    auto* image = rect->GetNode()->AddComponent<engine::Image>();
    image->SetSprite(GradientSprite(low, high));
    return image;
}

/// A wide action button: base, glossy face, caption, and either a coin with the price or a video sign. Without a
/// handler it is the greyed twin: no button, touches fall on it and do nothing.
engine::Node* ActionButton(std::string_view name, engine::Node* parent, std::string_view caption, Vec4 colour,
                           ClickHandler onClick, bool video, engine::Ref<engine::Text>* price)
{
    const Vec2 size(720.0f, 180.0f);
    engine::Node* node = engine::Widget(name, parent, Vec2(0.5f, 0.0f), Vec2(0.0f, ActionButtonsY), size)->GetNode();
    // Same size as the face but 12 units lower and at 60% of its colour, so a dark rim shows
    // beneath. It ignores touches, leaving them to the face, which is the button's target graphic.
    Rounded("Base", node, Vec2(0.0f, -12.0f), size, 54, Vec4(colour.x * 0.6f, colour.y * 0.6f, colour.z * 0.6f, 1.0f))
        ->SetRaycastTarget(false);
    engine::Image* face = Rounded("Face", node, Vec2(0.0f), size, 54, colour);
    face->SetSprite(GlossySprite(54, 0.82f));
    Label("Label", node, Vec2(-120.0f, 4.0f), Vec2(420.0f, 150.0f), caption, 76.0f);
    if (video)
    {
        Picture("Video", node, Vec2(220.0f, 0.0f), Vec2(130.0f), ScreenPicture::Video);
    }
    // A non-null `price` both asks for the coin and receives the label. The "0" stays until
    // ShopManager::SetPriceLabels writes the real price; auto sizing between 36 and 72 lets longer
    // numbers shrink to fit the box.
    if (price)
    {
        Picture("Coin", node, Vec2(140.0f, 0.0f), Vec2(96.0f), ScreenPicture::Coin);
        engine::Text* text = Label("Price", node, Vec2(260.0f, 4.0f), Vec2(150.0f, 120.0f), "0", 72.0f);
        text->SetAutoSize(true, 36.0f, 72.0f);
        *price = text;
    }
    // With an empty handler the node gets no Button component, so callers that fetch one from the
    // result must pass a handler. The greyed twins are linked as plain nodes for this reason.
    if (onClick)
    {
        auto* button = node->AddComponent<engine::Button>();
        button->SetTargetGraphic(face);
        button->OnClick.Add(std::move(onClick));
        node->AddComponent<ButtonAnimation>(ButtonAnimationType::AllSide);
    }
    return node;
}

// Fills an empty template root with one tile: background, skin picture, locked picture, padlock,
// video badge, outline and sparkles. The parts are collected in Links and handed over in the last
// step; which of them show for a given skin is left to ShopSkinTile.
void BuildTile(engine::Node& root)
{
    auto* rect = root.AddComponent<engine::RectTransform>();
    rect->SetSizeDelta(Vec2(float(ShopTileSize)));
    auto* back = root.AddComponent<engine::Image>();
    back->SetSprite(ShopTileBackSprite(false));
    ShopSkinTile::Links links;
    links.selectIcon = ShopTileBackSprite(true);
    links.deselectedIcon = ShopTileBackSprite(false);
    links.backGroundImage = back;
    links.skinImage = Picture("Skin Image", &root, Vec2(0.0f), Vec2(196.0f), ScreenPicture::Circle);
    // The circle asked of Picture is replaced on the next line by the tile's own sprite; the
    // padlock and the outline below are made the same way.
    engine::Image* lockedSkin = Picture("Locked Skin", &root, Vec2(0.0f), Vec2(196.0f), ScreenPicture::Circle);
    lockedSkin->SetSprite(LockedSkinSprite());
    links.lockedSkin = lockedSkin->GetNode();
    engine::Image* lock = Picture("Locked", &root, Vec2(70.0f, 70.0f), Vec2(92.0f), ScreenPicture::Circle);
    lock->SetSprite(ShopLockSprite());
    links.locked = lock->GetNode();
    engine::Node* adv =
        Picture("Adv", &root, Vec2(72.0f, 72.0f), Vec2(96.0f), ScreenPicture::Circle, palette::Orange)->GetNode();
    Picture("Video", adv, Vec2(0.0f), Vec2(62.0f), ScreenPicture::Video);
    links.adv = adv;
    // 24 units larger than the tile, so the frame reaches 12 beyond each side. That is half of the
    // gap ShopManager leaves between tiles, so the frames of two neighbours meet without
    // overlapping.
    engine::Image* outline =
        Picture("Outline", &root, Vec2(0.0f), Vec2(float(ShopTileSize) + 24.0f), ScreenPicture::Circle);
    outline->SetSprite(ShopTileOutlineSprite());
    links.outlineImage = outline->GetNode();
    engine::Node* vfx = engine::Widget("Open Skin Vfx", &root, Vec2(0.5f), Vec2(0.0f), Vec2(0.0f))->GetNode();
    for (int i = 0; i < 10; ++i)
    {
        // Ten stars at the same point, alternating: even ones gold and 64 wide, odd ones white and
        // 44 wide.
        Picture("Sparkle", vfx, Vec2(0.0f), Vec2(i % 2 ? 44.0f : 64.0f), ScreenPicture::Star,
                i % 2 ? palette::White : palette::Gold);
    }
    links.vfxOpenSkin = vfx->AddComponent<UiBurstEffect>(170.0f);
    auto* button = root.AddComponent<engine::Button>();
    button->SetTargetGraphic(back);
    // The handler takes the node, not the component: the ShopSkinTile it calls is added only on
    // the next line, once its links are complete.
    button->OnClick.Add(Handler<ShopSkinTile, &ShopSkinTile::OnSkinButtonClick>(&root));
    root.AddComponent<ShopSkinTile>(std::move(links));
}

// The two parts of a tab that ShopManager::ShowTab changes on a switch: the caption's colour and
// the button's sprite.
struct TabRefs
{
    engine::Ref<engine::Text> caption;
    engine::Ref<engine::Image> image;
};

// `x` is the tab's centre measured from the middle of the screen. Tabs are 320 wide and BuildShop
// sets them 340 apart, which leaves 20 units between them. Each starts with the inactive look;
// ShowTab lights the chosen one.
TabRefs Tab(std::string_view name, engine::Node* parent, float x, std::string_view caption, ClickHandler onClick)
{
    engine::RectTransform* rect =
        engine::Widget(name, parent, Vec2(0.5f, 1.0f), Vec2(x, -TabsTop - 60.0f), Vec2(320.0f, 120.0f));
    auto* image = rect->GetNode()->AddComponent<engine::Image>();
    image->SetSprite(ShopTabSprite(false));
    image->SetType(engine::Image::Type::Sliced);
    engine::Text* text =
        Label("Caption", rect->GetNode(), Vec2(0.0f, 2.0f), Vec2(300.0f, 100.0f), caption, 60.0f, InactiveCaption);
    auto* button = rect->GetNode()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    button->OnClick.Add(std::move(onClick));
    return {text, image};
}

/// A tab page ("Common") and the root its tiles ("Common Skins") are laid out under, and room at the foot for its
/// buttons.
engine::Node* Page(std::string_view name, std::string_view tilesName, engine::Node* parent,
                   engine::Ref<engine::Node>& tilesRoot)
{
    engine::Node* page = FullScreen(name, parent)->GetNode();
    // Sized for two rows of four tiles: 484 is 2 × 230 + 24. The top pivot below keeps the upper
    // edge at TilesTop, and ShopManager::PlaceTile counts its rows down from that edge.
    engine::RectTransform* root =
        engine::Widget(tilesName, page, Vec2(0.5f, 1.0f), Vec2(0.0f, -TilesTop), Vec2(1016.0f, 484.0f));
    root->SetPivot(Vec2(0.5f, 1.0f));
    tilesRoot = root->GetNode();
    return page;
}

void BuildHeader(engine::Node* shop)
{
    Band("Header", shop, 0.0f, HeaderHeight, Backdrop, Vec4(0.16f, 0.22f, 0.46f, 1.0f));
    engine::Button* back = IconButton("Return Button", shop, Vec2(110.0f, -105.0f), 130.0f, ScreenPicture::Play,
                                      palette::Blue, Handler<ShopManager, &ShopManager::OnReturnButtonClick>(shop));
    // Re-anchored to the top left corner, so that the button's offset of (110, -105) is measured
    // from there.
    back->GetNode()->GetComponent<engine::RectTransform>()->SetAnchors(Vec2(0.0f, 1.0f), Vec2(0.0f, 1.0f));
    // Relies on IconButton naming its picture's node "Icon"; the result of the lookup is used
    // without a check, so the two must change together. The arrow replaces the Play picture given
    // above.
    back->GetNode()->FindChild("Icon")->GetComponent<engine::Image>()->SetSprite(ShopBackArrowSprite());
    engine::Text* title = Label("Title", shop, Vec2(0.0f, -105.0f), Vec2(420.0f, 130.0f), "SHOP", 100.0f);
    AnchorTop(title->GetComponent<engine::RectTransform>());
    // The window of the 3D preview, left clear: the model and its backdrop stand in the scene behind the canvas.
    engine::Widget("Preview Area", shop, Vec2(0.5f, 1.0f), Vec2(0.0f, -HeaderHeight - 0.5f * PreviewHeight),
                   Vec2(1080.0f, PreviewHeight));
}

// Puts the variants of each page's button on the same spot: paid, greyed and video for common and
// rare, active and greyed for epic. ShopManager::SetButtonStates shows at most one of them per
// page, so a new variant needs a condition there that excludes the others.
void BuildPageButtons(engine::Node* shop, engine::Node* common, engine::Node* rare, engine::Node* epic,
                      ShopManager::Links& links)
{
    using S = ShopManager;
    links.openRandomCommonSkinActiveButton = ActionButton("Open Common Button", common, "OPEN", palette::Green,
                                                          Handler<S, &S::OnOpenRandomCommonSkinButtonClick>(shop),
                                                          false, &links.commonSkinsPriceForActiveButtonText)
                                                 ->GetComponent<engine::Button>();
    links.openRandomCommonSkinInactiveButton =
        ActionButton("Open Common Button Inactive", common, "OPEN", palette::Grey, {}, false,
                     &links.commonSkinsPriceForInactiveButtonText);
    links.openRandomCommonSkinForAdvButton =
        ActionButton("Open Common For Video Button", common, "OPEN", palette::Orange,
                     Handler<S, &S::OnOpenRandomCommonSkinForAdvButtonClick>(shop), true, nullptr)
            ->GetComponent<engine::Button>();
    links.openRandomRareSkinActiveButton = ActionButton("Open Rare Button", rare, "OPEN", palette::Green,
                                                        Handler<S, &S::OnOpenRandomRareSkinButtonClick>(shop), false,
                                                        &links.rareSkinsPriceForActiveButtonText)
                                               ->GetComponent<engine::Button>();
    links.openRandomRareSkinInactiveButton = ActionButton("Open Rare Button Inactive", rare, "OPEN", palette::Grey, {},
                                                          false, &links.rareSkinsPriceForInactiveText);
    links.openRandomRareSkinForAdvButton =
        ActionButton("Open Rare For Video Button", rare, "OPEN", palette::Orange,
                     Handler<S, &S::OnOpenRandomRareSkinForAdvButtonClick>(shop), true, nullptr)
            ->GetComponent<engine::Button>();
    // Linked as a node, not a Button like the common and rare ones: ShopManager only shows or
    // hides it and never changes whether it can be pressed.
    links.unlockEpicSkinActiveButton = ActionButton("Unlock Epic Button", epic, "UNLOCK", palette::Green,
                                                    Handler<S, &S::OnUnlockEpicSkinButtonClick>(shop), true, nullptr);
    links.unlockEpicSkinInactiveButton =
        ActionButton("Unlock Epic Button Inactive", epic, "UNLOCK", palette::Grey, {}, true, nullptr);
    // Over each open button, so that it goes with them once every skin of the tab is owned.
    for (const engine::Ref<engine::Node>& button :
         {engine::Ref<engine::Node>(links.openRandomCommonSkinActiveButton->GetNode()),
          links.openRandomCommonSkinInactiveButton,
          engine::Ref<engine::Node>(links.openRandomCommonSkinForAdvButton->GetNode()),
          engine::Ref<engine::Node>(links.openRandomRareSkinActiveButton->GetNode()),
          links.openRandomRareSkinInactiveButton,
          engine::Ref<engine::Node>(links.openRandomRareSkinForAdvButton->GetNode())})
    {
        Label("Hint", button.Get(), Vec2(0.0f, 170.0f), Vec2(980.0f, 70.0f),
              "Open a random skin: the last one lit is yours", 42.0f, Vec4(1.0f, 1.0f, 1.0f, 0.85f));
    }
    // Shares its place with the two unlock buttons. They do not collide because SetButtonStates
    // shows this text only while no epic skin is picked, and the buttons only while one is.
    engine::Text* watch = Label("Watch Text", epic, Vec2(0.0f, ActionButtonsY), Vec2(980.0f, 150.0f),
                                "Pick an epic skin, then watch a video to unlock it", 52.0f, palette::Gold);
    AnchorBottom(watch->GetComponent<engine::RectTransform>());
    links.watchText = watch->GetNode();
}

} // namespace

engine::Node* BuildShop(engine::Node* menuScreen, engine::Node* coveredContent)
{
    // Templates are registered by path and outlast a single shop, so a second call to BuildShop
    // must not register the tile again.
    if (!engine::Templates::Exists(TileTemplatePath))
    {
        engine::Templates::Register(TileTemplatePath, &BuildTile);
    }
    engine::Node* shop = FullScreen("Shop", menuScreen)->GetNode();
    // Switched off before anything is added and returned that way. Opening the shop means
    // activating this node; ShopManager::OnReturnButtonClick deactivates it again.
    shop->SetActive(false);
    ShopManager::Links links;
    links.skinPreviewTemplate = TileTemplatePath;
    BuildHeader(shop);
    // Starts where the preview window ends and runs to the foot of the screen, so that the header
    // and this band together cover everything except the window.
    Band("Backdrop", shop, HeaderHeight + PreviewHeight, -1.0f, Vec4(0.06f, 0.07f, 0.18f, 1.0f), Backdrop);

    using S = ShopManager;
    const TabRefs common = Tab("Common Tab", shop, -340.0f, "COMMON", Handler<S, &S::OnCommonSkinsButtonClick>(shop));
    const TabRefs rare = Tab("Rare Tab", shop, 0.0f, "RARE", Handler<S, &S::OnRareSkinsButtonClick>(shop));
    const TabRefs epic = Tab("Epic Tab", shop, 340.0f, "EPIC", Handler<S, &S::OnEpicSkinsButtonClick>(shop));
    links.commonText = common.caption;
    links.commonButtonImage = common.image;
    links.rareText = rare.caption;
    links.rareButtonImage = rare.image;
    links.epicText = epic.caption;
    links.epicButtonImage = epic.image;
    links.activeTextColor = palette::White;
    links.inactiveTextColor = InactiveCaption;
    links.activeButtonSprite = ShopTabSprite(true);
    links.inactiveButtonsSprite = ShopTabSprite(false);

    engine::Node* commonPage = Page("Common", "Common Skins", shop, links.rootForCommonSkins);
    engine::Node* rarePage = Page("Rare", "Rare Skins", shop, links.rootForRareSkins);
    engine::Node* epicPage = Page("Epic", "Epic Skins", shop, links.rootForEpicSkins);
    links.commonSkinsPanel = commonPage;
    links.rareSkinsPanel = rarePage;
    links.epicSkinsPanel = epicPage;
    BuildPageButtons(shop, commonPage, rarePage, epicPage, links);
    // All links must be filled by now, because the struct is moved away here.
    shop->AddComponent<ShopManager>(std::move(links));
    shop->AddComponent<HideWhileShown>(std::initializer_list<engine::Ref<engine::Node>>{coveredContent});
    return shop;
}

} // namespace game
