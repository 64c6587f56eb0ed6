/*
 * Runs the shop screen: it builds one tile per skin, switches tabs, sells random common and rare
 * skins for currency or a video, and unlocks a picked epic skin for a video. Awake creates the
 * tiles; each activation opens the common tab, and Update then sets buttons and prices every frame
 * from the current game data. A random purchase is settled in OpenSkin before its animation
 * starts, so the animation only presents a result already stored. UpdateShop is the common refresh
 * and also stops a running animation. While the animation runs touches are blocked, and each way
 * out of it must unblock them.
 */
#include "game/ui/shop_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/core/templates.h"
#include "engine/time/time.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/bus_events.h"
#include "framework/core/pub_sub_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/preview_skin_for_shop.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/shop_skin_tile.h"

namespace game
{

namespace
{

/// The randomizer's first step and how much longer each further step waits (seconds of game time).
constexpr double FirstLightSeconds = 0.1;
// Makes the highlight slow down: the waits are 0.1 s, 0.15 s, 0.2 s and so on.
constexpr double LightSlowdownSeconds = 0.05;
/// A frame within this much of a step's time counts as reaching it (the clock sums frame times).
constexpr double ClockTolerance = 1e-6;
// A ripple raises each tile to 1.1 times its size in 0.1 s and lowers it in another 0.1 s,
// starting each tile 0.05 s after the one before. The eighth tile starts at 0.35 s and is at rest
// again at 0.55 s.
constexpr float RippleScale = 1.1f;
constexpr float RippleSeconds = 0.1f;
constexpr float RippleStaggerSeconds = 0.05f;
/// The tab pages' grid: tiles per row and the gap between tiles (canvas units).
constexpr int TileColumns = 4;
constexpr float TileGap = 24.0f;

// The rarity as analytics spells it. The return after the switch covers a value outside the enum.
const char* RarityName(HandsRarityType rarity)
{
    switch (rarity)
    {
    case HandsRarityType::Common:
        return "common";
    case HandsRarityType::Rare:
        return "rare";
    case HandsRarityType::Epic:
        return "epic";
    }
    return "common";
}

void SendSkinUnlock(const char* unlockType, HandsRarityType rarity, int skinIndex)
{
    vantrel::Skin_unlockEvent event;
    event.Skin_type = "gloves";
    event.Skin_rarity = RarityName(rarity);
    event.Unlock_type = unlockType;
    // Indices count from 0 but the reported names from 1: index 0 is sent as "skin_1".
    event.Skin_name = "skin_" + std::to_string(skinIndex + 1);
    vantrel::AnalyticsManager::SendEvent(event);
}

/// The tile's pop: to `peak` × its scale and back.
void Pop(engine::Node* node, float peak, float delay)
{
    // The rest scale is read at the call, not when the delay ends, and the second tween returns to
    // it. Call this on a tile at its normal size, or the tile will settle at whatever scale it
    // had.
    const engine::Vec3 rest = node->LocalScale();
    engine::TweenManager::Current().Scale(node, rest * peak, RippleSeconds,
                                          {.delay = delay,
                                           .onComplete = [n = engine::Ref<engine::Node>(node), rest]
                                           {
                                               // The node may be gone by the time the first tween
                                               // ends, so the reference is resolved again before
                                               // the tween back starts.
                                               if (engine::Node* tile = n.Get())
                                               {
                                                   engine::TweenManager::Current().Scale(tile, rest, RippleSeconds);
                                               }
                                           }});
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text)
{
    if (engine::Text* t = label.Get())
    {
        t->SetText(text);
    }
}

// Visibility and response to presses are separate: a button can stay visible while presses are
// off. An empty reference is skipped.
void ShowButton(const engine::Ref<engine::Button>& button, bool shown, bool interactable)
{
    if (engine::Button* b = button.Get())
    {
        b->GetNode()->SetActive(shown);
        b->SetInteractable(interactable);
    }
}

using UnlockAllHandler = vantrel::PubSubManager::Action;

} // namespace

void ShopManager::Awake()
{
    // Unlocking all skins from elsewhere refreshes the shop through the same UpdateShop as its own
    // actions. OnDestroy must unregister with the same method and object, or the listener would
    // outlive this component.
    vantrel::PubSubManager::RegisterListener<vantrel::UnlockAllSkinsEvent>(
        UnlockAllHandler::Bind<&ShopManager::UpdateShop>(this));
    // -1 means that no epic skin is picked.
    CurrentSelectedOpenedEpicSkinIndex = -1;
    Initialize();
}

void ShopManager::OnDestroy()
{
    vantrel::PubSubManager::UnregisterListener<vantrel::UnlockAllSkinsEvent>(
        UnlockAllHandler::Bind<&ShopManager::UpdateShop>(this));
}

// Creates one tile per entry of GameDataManager::Hands, in the same order, so that a position in
// allSkins is also the skin's index. TileOf depends on this.
void ShopManager::Initialize()
{
    SetPriceLabels();
    const std::vector<HandsData>& hands = GameDataManager::Hands();
    for (std::size_t i = 0; i < hands.size(); ++i)
    {
        engine::Node* node = engine::Templates::Instantiate(links.skinPreviewTemplate, GetNode());
        ShopSkinTile* tile = node ? node->GetComponent<ShopSkinTile>() : nullptr;
        // Stored even when null, to keep positions and skin indices equal: if the tile for skin 3
        // cannot be made, skin 4 is still found at position 4.
        allSkins.emplace_back(tile);
        if (!tile)
        {
            continue;
        }
        node->SetName("Skin " + hands[i].Name());
        // The tile gets its skin index and a callback that refreshes the whole shop. The callback
        // holds a Ref, so it does nothing once the shop is gone.
        tile->Initialize(int(i),
                         [self = engine::Ref<ShopManager>(this)]
                         {
                             if (ShopManager* shop = self.Get())
                             {
                                 shop->UpdateShop();
                             }
                         });
        PlaceTile(*tile, hands[i].GetHandsRarityType());
        node->SetLocalScale(engine::Vec3(1.0f));
    }
    SetShown(links.commonSkinsPanel, true);
    SetShown(links.rareSkinsPanel, false);
    SetShown(links.epicSkinsPanel, false);
    UpdatePreviewSkin(GameDataManager::CurrentSkinIndex());
}

// Moves a tile under the page of its rarity, adds it to that page's list and works out its place
// in the grid from the number of tiles already there.
void ShopManager::PlaceTile(ShopSkinTile& tile, HandsRarityType rarity)
{
    engine::Node* root = nullptr;
    std::vector<engine::Ref<ShopSkinTile>>* list = nullptr;
    switch (rarity)
    {
    case HandsRarityType::Common:
        root = links.rootForCommonSkins.Get();
        list = &commonSkins;
        break;
    case HandsRarityType::Rare:
        root = links.rootForRareSkins.Get();
        list = &rareSkins;
        break;
    case HandsRarityType::Epic:
        root = links.rootForEpicSkins.Get();
        list = &epicSkins;
        break;
    }
    if (!root || !list)
    {
        // Without a page root the tile is hidden and joins no rarity list, so UpdateShop and the
        // ripple pass it by. It remains in allSkins.
        tile.GetNode()->SetActive(false);
        return;
    }
    tile.GetNode()->SetParent(root, false);
    // Rows of four from the top of the root, each row centred.
    const int position = int(list->size());
    list->emplace_back(&tile);
    auto* rect = tile.GetComponent<engine::RectTransform>();
    if (!rect)
    {
        return;
    }
    // Distance between the centres of neighbouring tiles, used for columns and rows alike: 230 +
    // 24 = 254.
    const float step = rect->SizeDelta().x + TileGap;
    const int row = position / TileColumns;
    const int column = position % TileColumns;
    // Counted from the game data, not from the list, which is still growing while tiles are
    // placed. The first tile of a row must already know how many will share it.
    const int total = int(std::count_if(GameDataManager::Hands().begin(), GameDataManager::Hands().end(),
                                        [rarity](const HandsData& h) { return h.GetHandsRarityType() == rarity; }));
    // With 6 skins of a rarity, row 0 holds min(4, 6) = 4 tiles and row 1 holds min(4, 2) = 2.
    const int inRow = std::min(TileColumns, total - row * TileColumns);
    rect->SetAnchors(engine::Vec2(0.5f, 1.0f), engine::Vec2(0.5f, 1.0f));
    // Columns are spread evenly around the middle: four tiles stand at -381, -127, 127 and 381,
    // two at -127 and 127, a single one at 0. The centre of the first row is half a tile (115)
    // below the root's top, the second row's 369.
    rect->SetAnchoredPosition(engine::Vec2((float(column) - 0.5f * float(inRow - 1)) * step,
                                           -0.5f * rect->SizeDelta().y - float(row) * step));
}

const std::vector<engine::Ref<ShopSkinTile>>& ShopManager::TilesOf(HandsRarityType rarity) const
{
    return rarity == HandsRarityType::Common ? commonSkins : rarity == HandsRarityType::Rare ? rareSkins : epicSkins;
}

// Returns null for an index out of range, including the -1 of an empty epic pick, and for a tile
// that was never made. Callers rely on this in place of their own range checks.
ShopSkinTile* ShopManager::TileOf(int skinIndex) const
{
    return skinIndex >= 0 && skinIndex < int(allSkins.size()) ? allSkins[std::size_t(skinIndex)].Get() : nullptr;
}

// Hides every action button first, so that none left from the previous visit shows before Update
// has judged the current money and ads. Then it opens the common tab through the ordinary click
// handler, with the sound held back, and turns the 3D preview on.
void ShopManager::OnEnable()
{
    for (const auto& button : {links.openRandomCommonSkinActiveButton, links.openRandomRareSkinActiveButton,
                               links.openRandomCommonSkinForAdvButton, links.openRandomRareSkinForAdvButton})
    {
        ShowButton(button, false, canClickOnOpenButton);
    }
    for (const auto& node : {links.openRandomCommonSkinInactiveButton, links.openRandomRareSkinInactiveButton,
                             links.unlockEpicSkinActiveButton, links.unlockEpicSkinInactiveButton})
    {
        SetShown(node, false);
    }
    canSoundOnCommonButton = false;
    GameDataManager::OpenShop();
    OnCommonSkinsButtonClick();
    PreviewSkinForShop::ShowSkinPreviewAction(true);
}

void ShopManager::OnDisable()
{
    PreviewSkinForShop::ShowSkinPreviewAction(false);
}

// Polled every frame, so a change in money, ad availability or prices shows up without a separate
// notification.
void ShopManager::Update()
{
    SetButtonStates();
    SetPriceLabels();
}

// For common and rare at most one of three buttons shows. With the video offer on, it is the video
// button; otherwise the green one if the money covers the price, else the grey one. At a price of
// 500, 500 coins show green and 499 grey. Once no locked skin of the rarity is left, none shows.
void ShopManager::SetButtonStates()
{
    const bool adAvailable = vantrel::AdvertisingManager::IsRewardedAdAvailable();
    // Needs both enough shop visits and a ready ad. If no ad is available, the tabs fall back to
    // the currency buttons whatever the count.
    const bool adOffer = GameDataManager::OpenShopCounter() >= GameDataManager::NeedOpenShopCountForAdv && adAvailable;
    const bool commonLeft = !GameDataManager::LockedCommonSkins().empty();
    const bool rareLeft = !GameDataManager::LockedRareSkins().empty();
    const float money = vantrel::GameCurrencyManager::CurrencyAmount();
    const bool commonAffordable = money >= float(GameDataManager::GetPriceForCommonSkin());
    const bool rareAffordable = money >= float(GameDataManager::GetPriceForRareSkin());
    ShowButton(links.openRandomCommonSkinActiveButton, !adOffer && commonLeft && commonAffordable,
               canClickOnOpenButton);
    SetShown(links.openRandomCommonSkinInactiveButton, !adOffer && commonLeft && !commonAffordable);
    ShowButton(links.openRandomRareSkinActiveButton, !adOffer && rareLeft && rareAffordable, canClickOnOpenButton);
    SetShown(links.openRandomRareSkinInactiveButton, !adOffer && rareLeft && !rareAffordable);
    ShowButton(links.openRandomCommonSkinForAdvButton, adOffer && commonLeft, canClickOnOpenButton);
    ShowButton(links.openRandomRareSkinForAdvButton, adOffer && rareLeft, canClickOnOpenButton);
    // With an epic skin picked, one of the unlock buttons shows, depending on whether an ad is
    // ready. With none picked, the watch text shows, as long as OpenedAndLockedEpicSkins still has
    // something to offer.
    const bool picked = CurrentSelectedOpenedEpicSkinIndex != -1;
    SetShown(links.unlockEpicSkinActiveButton, picked && adAvailable);
    SetShown(links.unlockEpicSkinInactiveButton, picked && !adAvailable);
    SetShown(links.watchText, !picked && !GameDataManager::OpenedAndLockedEpicSkins().empty());
}

void ShopManager::SetPriceLabels()
{
    const std::string common = std::to_string(GameDataManager::GetPriceForCommonSkin());
    const std::string rare = std::to_string(GameDataManager::GetPriceForRareSkin());
    SetText(links.commonSkinsPriceForActiveButtonText, common);
    SetText(links.commonSkinsPriceForInactiveButtonText, common);
    SetText(links.rareSkinsPriceForActiveButtonText, rare);
    SetText(links.rareSkinsPriceForInactiveText, rare);
}

void ShopManager::OnCommonSkinsButtonClick()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    // Silent when the shop itself picks the tab on opening.
    if (canSoundOnCommonButton)
    {
        vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
    }
    // Only the call from OnEnable is silent; from here on presses of the tab are heard, until the
    // next activation clears the flag again.
    canSoundOnCommonButton = true;
    UpdateShop();
    ShowTab(Tab::Common);
    RippleTiles(commonSkins);
}

void ShopManager::OnRareSkinsButtonClick()
{
    ButtonFeedback();
    UpdateShop();
    ShowTab(Tab::Rare);
    RippleTiles(rareSkins);
}

void ShopManager::OnEpicSkinsButtonClick()
{
    ButtonFeedback();
    // Opening the tab, or pressing it again, drops an earlier pick, so that the page starts with
    // no unlock button.
    CurrentSelectedOpenedEpicSkinIndex = -1;
    UpdateShop();
    ShowTab(Tab::Epic);
    RippleTiles(epicSkins);
}

void ShopManager::ShowTab(Tab tab)
{
    // Holds references into links, so it must not outlive this call. One table for the three tabs
    // keeps panel, caption and button in step.
    struct Page
    {
        Tab tab;
        const engine::Ref<engine::Node>& panel;
        const engine::Ref<engine::Text>& caption;
        const engine::Ref<engine::Image>& button;
    };
    for (const Page& page : {Page{Tab::Common, links.commonSkinsPanel, links.commonText, links.commonButtonImage},
                             Page{Tab::Rare, links.rareSkinsPanel, links.rareText, links.rareButtonImage},
                             Page{Tab::Epic, links.epicSkinsPanel, links.epicText, links.epicButtonImage}})
    {
        const bool shown = page.tab == tab;
        SetShown(page.panel, shown);
        if (engine::Text* caption = page.caption.Get())
        {
            caption->SetColor(shown ? links.activeTextColor : links.inactiveTextColor);
        }
        if (engine::Image* image = page.button.Get())
        {
            image->SetSprite(shown ? links.activeButtonSprite : links.inactiveButtonsSprite);
        }
    }
}

void ShopManager::RippleTiles(const std::vector<engine::Ref<ShopSkinTile>>& tiles)
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (std::size_t i = 0; i < tiles.size(); ++i)
    {
        if (ShopSkinTile* tile = tiles[i].Get())
        {
            engine::Node* node = tile->GetNode();
            // A quick second press can find tiles in the middle of a ripple. Their tweens are
            // killed and the scale set back to 1 because Pop takes the current scale as the rest
            // scale; a tile caught at 1.07 would otherwise stay there.
            tweens.KillTweensOf(node);
            node->SetLocalScale(engine::Vec3(1.0f));
            Pop(node, RippleScale, RippleStaggerSeconds * float(i));
        }
    }
}

// Brings the tiles and the preview in line with the game data. It also serves as the tiles'
// callback and the listener for UnlockAllSkinsEvent, so it can arrive during the randomizer, which
// it then cuts short. The skin was unlocked before the animation began, so only the show is lost.
void ShopManager::UpdateShop()
{
    canClickOnOpenButton = true;
    StopRandomizer();
    for (const auto* list : {&commonSkins, &rareSkins, &epicSkins})
    {
        for (const engine::Ref<ShopSkinTile>& tile : *list)
        {
            if (ShopSkinTile* t = tile.Get())
            {
                t->UpdatePanel();
            }
        }
    }
    UpdatePreviewSkin(GameDataManager::CurrentSkinIndex());
}

void ShopManager::StopRandomizer()
{
    // Touches are turned back on only when a running routine is really stopped. In the usual case,
    // with nothing running, a refresh leaves the touch state alone.
    if (showAnimationForOpenSkinRoutine.IsRunning())
    {
        StopRoutine(showAnimationForOpenSkinRoutine);
        // The randomizer blocked touches until its end, which now never comes.
        DeactivateTouchManager::ActivateTouch();
    }
    showAnimationForOpenSkinRoutine = {};
}

void ShopManager::SelectOpenedEpicSkin(int skinIndex)
{
    // Picking the same skin again undoes the pick: with 7 picked, another 7 gives -1, while 9
    // replaces it.
    CurrentSelectedOpenedEpicSkinIndex = CurrentSelectedOpenedEpicSkinIndex == skinIndex ? -1 : skinIndex;
}

void ShopManager::UpdatePreviewSkin(int skinIndex)
{
    PreviewSkinForShop::UpdateSkinPreviewAction(skinIndex);
}

// The condition below is the same as adOffer in SetButtonStates. Keep the two alike, so that the
// visit counter is reset only when the offer was due.
void ShopManager::OnReturnButtonClick()
{
    ButtonFeedback();
    // Leaving while the video offer was on screen: the offer comes back on the fourth visit from now.
    if (GameDataManager::OpenShopCounter() >= GameDataManager::NeedOpenShopCountForAdv &&
        vantrel::AdvertisingManager::IsRewardedAdAvailable())
    {
        GameDataManager::ResetOpenShopCounter();
    }
    GetNode()->SetActive(false); // OnDisable hides the preview
}

void ShopManager::OnOpenRandomCommonSkinButtonClick()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
    OpenSkin(GameDataManager::GetPriceForCommonSkin(), HandsRarityType::Common);
}

void ShopManager::OnOpenRandomRareSkinButtonClick()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
    OpenSkin(GameDataManager::GetPriceForRareSkin(), HandsRarityType::Rare);
}

void ShopManager::OnOpenRandomCommonSkinForAdvButtonClick()
{
    OpenForVideo(OpenCommonSkinPlacement, HandsRarityType::Common);
}

void ShopManager::OnOpenRandomRareSkinForAdvButtonClick()
{
    OpenForVideo(OpenRareSkinPlacement, HandsRarityType::Rare);
}

// The result arrives later, when the shop may be gone, so the callback holds a Ref. Touches must
// come back in either case: OpenForVideoClosed does it when the shop still exists, the callback
// itself when it does not.
void ShopManager::OpenForVideo(const char* placement, HandsRarityType rarity)
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
    ShowRewardedVideo(placement,
                      [self = engine::Ref<ShopManager>(this), rarity](bool success)
                      {
                          if (ShopManager* shop = self.Get())
                          {
                              shop->OpenForVideoClosed(success, rarity);
                              return;
                          }
                          DeactivateTouchManager::ActivateTouch();
                      });
}

void ShopManager::OpenForVideoClosed(bool success, HandsRarityType rarity)
{
    // Has to come before OpenSkin, whose animation blocks touches again; activating them
    // afterwards would lift that block while the randomizer runs.
    DeactivateTouchManager::ActivateTouch();
    if (success)
    {
        GameDataManager::ResetOpenShopCounter();
        // A price of 0 passes the money check, charges nothing and marks the unlock as paid by
        // video in analytics.
        OpenSkin(0, rarity);
    }
}

// Chooses, unlocks and charges at once, then starts the animation with the finished order. Only
// common and rare are handled: any rarity other than common draws from the locked rare skins.
void ShopManager::OpenSkin(int price, HandsRarityType handsRarityType)
{
    // Ends a randomizer still running and refreshes the tiles before a new draw.
    UpdateShop();
    std::vector<std::int32_t> candidates = handsRarityType == HandsRarityType::Common
                                               ? GameDataManager::LockedCommonSkins()
                                               : GameDataManager::LockedRareSkins();
    // No button leads here without a locked skin of the rarity and the money for it; a late click opens nothing.
    if (candidates.empty() || vantrel::GameCurrencyManager::CurrencyAmount() < float(price))
    {
        return;
    }
    std::vector<int> order;
    while (!candidates.empty())
    {
        // Draws without replacement until the list is empty, which shuffles it; the upper bound is
        // exclusive. From 3, 5, 8, the draws 1, 1, 0 give the order 5, 8, 3. The last one, here 3,
        // is the skin won, and each locked skin is equally likely to be it.
        const int drawn = engine::Random::Range(0, int(candidates.size()));
        order.push_back(candidates[std::size_t(drawn)]);
        candidates.erase(candidates.begin() + drawn);
    }
    const int opened = order.back();
    // The price tells the two ways apart, so a currency price of 0 would be reported as a video
    // unlock. The winner was copied out above because `order` is moved into the routine below.
    SendSkinUnlock(price != 0 ? "random_currency" : "random_ads", handsRarityType, opened);
    GameDataManager::UnlockSkin(opened);
    vantrel::GameCurrencyManager::SetCurrencyAmount(vantrel::GameCurrencyManager::CurrencyAmount() - float(price));
    // The handle must not belong to a running routine when it is overwritten, or that routine
    // could no longer be stopped through it.
    StopRandomizer();
    showAnimationForOpenSkinRoutine =
        StartRoutine(ShowAnimationForOpenSkin(std::move(order)), "ShowAnimationForOpenSkin");
}

// Lights the tiles one after another in the given order and ends on the skin just won. `order` is
// taken by value, because the routine goes on after OpenSkin has returned and needs its own copy.
// It must not be empty, since the last entry is read at the end; OpenSkin returns early in that
// case.
engine::Routine ShopManager::ShowAnimationForOpenSkin(std::vector<int> order)
{
    DeactivateTouchManager::DeactivateTouch();
    // SetButtonStates passes this on every frame, so the open buttons stay unresponsive until
    // UpdateShop sets it back.
    canClickOnOpenButton = false;
    // Each step is timed from the start, so that frames do not add up: N steps take 0.1 N + 0.05 N (N - 1) / 2 s.
    const double start = engine::Time::GameTime();
    double step = start;
    for (std::size_t i = 0; i < order.size(); ++i)
    {
        // For three skins the lights come 0.1, 0.25 and 0.45 s after the start.
        step += FirstLightSeconds + LightSlowdownSeconds * double(i);
        // Waits for what is left until the planned moment, not for a fixed time. After a long
        // frame the remainder can be negative; it is then taken as 0 and the following steps catch
        // up.
        co_await engine::Wait(std::max(step - engine::Time::GameTime() - ClockTolerance, 0.0));
        // Only the tile before is put out, so the loop ends with the winner's frame still lit.
        if (ShopSkinTile* previous = i > 0 ? TileOf(order[i - 1]) : nullptr)
        {
            previous->ShowOutline(false);
        }
        vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
        vantrel::AudioManager::PlaySfx(GameDataManager::RandomizerAudio, 1.0f);
        if (ShopSkinTile* lit = TileOf(order[i]))
        {
            lit->ShowOutline(true);
        }
    }
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::OpenSkinAudio, 1.0f);
    if (ShopSkinTile* opened = TileOf(order.back()))
    {
        Pop(opened->GetNode(), RippleScale, 0.0f);
        opened->ShowVfxOpenSkin();
    }
    DeactivateTouchManager::ActivateTouch();
    // The routine ends here: the refresh must not count it as a randomizer cut short.
    showAnimationForOpenSkinRoutine = {};
    // Allows the open buttons again and refreshes the tiles and the preview.
    UpdateShop();
}

void ShopManager::OnUnlockEpicSkinButtonClick()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
    ShowRewardedVideo(OpenEpicSkinPlacement,
                      [self = engine::Ref<ShopManager>(this)](bool success)
                      {
                          if (ShopManager* shop = self.Get())
                          {
                              shop->UnlockEpicSkinClosed(success);
                              return;
                          }
                          DeactivateTouchManager::ActivateTouch();
                      });
}

void ShopManager::UnlockEpicSkinClosed(bool success)
{
    // TileOf returns null for -1, so a successful video with no pick unlocks nothing. A non-null
    // tile also proves that the index is valid for Hands.
    const int picked = CurrentSelectedOpenedEpicSkinIndex;
    if (success && TileOf(picked))
    {
        SendSkinUnlock("specific_ads", GameDataManager::Hands()[std::size_t(picked)].GetHandsRarityType(), picked);
        StartRoutine(UnlockEpicSkin(), "UnlockEpicSkin");
    }
    DeactivateTouchManager::ActivateTouch();
}

engine::Routine ShopManager::UnlockEpicSkin()
{
    // Copied before the wait, so that a change of the pick during that frame cannot change which
    // skin is unlocked.
    const int picked = CurrentSelectedOpenedEpicSkinIndex;
    co_await engine::NextFrame();
    vantrel::AudioManager::PlaySfx(GameDataManager::OpenSkinAudio, 1.0f);
    if (ShopSkinTile* tile = TileOf(picked))
    {
        tile->ShowVfxOpenSkin();
    }
    GameDataManager::UnlockSkin(picked);
    // Cleared once the skin is unlocked: the next Update then hides the unlock button, and the
    // skin cannot be offered again through the old pick.
    CurrentSelectedOpenedEpicSkinIndex = -1;
    UpdateShop();
}

void ShopManager::ResetForTests()
{
    CurrentSelectedOpenedEpicSkinIndex = -1;
}

namespace
{
// Registers the reset during static initialisation. The constant exists only to make that call run
// and is never read, hence the attribute.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::ShopManager", &ShopManager::ResetForTests);
} // namespace

} // namespace game
