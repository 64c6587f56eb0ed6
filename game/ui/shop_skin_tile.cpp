/*
 * Draws one skin's shop tile from the skin's stored flags and turns taps on it into a change of
 * worn skin or of epic pick. Initialize binds an index and a refresh callback, and a tap changes
 * shared state first, then raises that callback. The worn index lives in GameDataManager and the
 * epic pick in ShopManager, so the tile keeps no copy of either.
 */
#include "game/ui/shop_skin_tile.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/shop_manager.h"
#include "game/ui/skin_icon_art.h"
#include "game/ui/ui_burst_effect.h"

namespace game
{

// Looked up afresh on each call; null before Initialize, when the index is still -1, and for an
// index past the list.
const HandsData* ShopSkinTile::Hands() const
{
    const std::vector<HandsData>& hands = GameDataManager::Hands();
    return skinIndex >= 0 && skinIndex < int(hands.size()) ? &hands[std::size_t(skinIndex)] : nullptr;
}

void ShopSkinTile::Initialize(int index, std::function<void()> updateShop)
{
    // Clearing first keeps a second Initialize from stacking another refresh on top of the old
    // one.
    updateShopAction.Clear();
    updateShopAction.Add([] {});
    updateShopAction.Add(std::move(updateShop));
    skinIndex = index;
    if (!Hands())
    {
        engine::Log::Error("Shop tile for skin " + std::to_string(index) + ", which is not among the hands skins");
    }
    UpdatePanel();
}

void ShopSkinTile::UpdatePanel()
{
    const HandsData* hands = Hands();
    if (!hands)
    {
        return;
    }
    // A common or rare skin shows once owned; an epic one as soon as it is opened, with the ad badge until owned.
    const bool epic = hands->GetHandsRarityType() == HandsRarityType::Epic;
    const bool shown = epic ? hands->Opened() : hands->Unlocked();
    if (engine::Image* image = links.skinImage.Get())
    {
        image->SetSprite(SkinIconSprite(*hands));
        image->GetNode()->SetActive(shown);
    }
    // Off first, so an outline left by the randomizer or an earlier pick goes out unless this tile
    // is the current pick.
    ShowOutline(false);
    SetShown(links.locked, !shown);
    SetShown(links.lockedSkin, !shown);
    SetShown(links.adv, epic && shown && !hands->Unlocked());
    if (epic && shown && skinIndex == ShopManager::CurrentSelectedOpenedEpicSkinIndex)
    {
        ShowOutline(true);
    }
    if (engine::Image* back = links.backGroundImage.Get())
    {
        back->SetSprite(skinIndex == GameDataManager::CurrentSkinIndex() ? links.selectIcon : links.deselectedIcon);
    }
}

void ShopSkinTile::OnSkinButtonClick()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    vantrel::AudioManager::PlaySfx(GameDataManager::SkinButtonAudio, 1.0f);
    const HandsData* hands = Hands();
    if (!hands || skinIndex == GameDataManager::CurrentSkinIndex())
    {
        // The feedback above plays even for taps that change nothing.
        return;
    }
    if (hands->Unlocked())
    {
        SelectSkin();
    }
    else if (hands->GetHandsRarityType() == HandsRarityType::Epic && hands->Opened())
    {
        ShopManager::SelectOpenedEpicSkin(skinIndex);
        // The pick is shared, so the refresh must follow it for the outlines to move.
        updateShopAction.Raise();
    }
}

void ShopSkinTile::SelectSkin()
{
    GameDataManager::ChangeSkin(skinIndex);
    updateShopAction.Raise();
}

void ShopSkinTile::ShowOutline(bool canShow)
{
    SetShown(links.outlineImage, canShow);
}

void ShopSkinTile::ShowVfxOpenSkin()
{
    if (UiBurstEffect* effect = links.vfxOpenSkin.Get())
    {
        effect->Stop();
        effect->Play();
    }
}

} // namespace game
