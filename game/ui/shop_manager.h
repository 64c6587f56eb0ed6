#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/sprite.h"
#include "game/data/hands_rarity_type.h"

namespace engine
{
class Button;
class Image;
class Node;
class Text;
} // namespace engine

namespace game
{

class ShopSkinTile;

/// The shop, a panel of the main menu: every hands skin as a tile in its rarity's tab (Common, Rare, Epic).
/// The player wears any owned skin, opens a random locked common or rare skin for money (or, from every fourth
/// visit while a video is ready, for a rewarded video), and unlocks a picked epic skin for a rewarded video.
/// Opening a random skin plays the randomizer: the candidates' tiles light one after the other, slowing down,
/// and the last one lit is the new skin. The 3D preview of the worn hands stands beside the tiles.
class ShopManager : public engine::Component
{
public:
    struct Links
    {
        /// Resource path of the tile template (a ShopSkinTile on its root); a text of the program's own.
        std::string_view skinPreviewTemplate;
        engine::Ref<engine::Node> commonSkinsPanel, rareSkinsPanel, epicSkinsPanel;
        engine::Ref<engine::Node> rootForCommonSkins, rootForRareSkins, rootForEpicSkins;
        engine::Vec4 activeTextColor{1.0f};
        engine::Vec4 inactiveTextColor{1.0f};
        engine::SpritePtr activeButtonSprite;
        engine::SpritePtr inactiveButtonsSprite;
        engine::Ref<engine::Text> commonText, rareText, epicText;
        engine::Ref<engine::Image> commonButtonImage, rareButtonImage, epicButtonImage;
        engine::Ref<engine::Text> commonSkinsPriceForActiveButtonText, commonSkinsPriceForInactiveButtonText;
        engine::Ref<engine::Text> rareSkinsPriceForActiveButtonText, rareSkinsPriceForInactiveText;
        engine::Ref<engine::Button> openRandomCommonSkinActiveButton, openRandomRareSkinActiveButton;
        engine::Ref<engine::Node> openRandomCommonSkinInactiveButton, openRandomRareSkinInactiveButton;
        engine::Ref<engine::Button> openRandomCommonSkinForAdvButton, openRandomRareSkinForAdvButton;
        engine::Ref<engine::Node> unlockEpicSkinActiveButton, unlockEpicSkinInactiveButton;
        engine::Ref<engine::Node> watchText;
    };

    /// Rewarded-video placements of the shop.
    static constexpr const char* OpenCommonSkinPlacement = "open_common_skin";
    static constexpr const char* OpenRareSkinPlacement = "open_rare_skin";
    static constexpr const char* OpenEpicSkinPlacement = "open_epic_skin";

    /// Skin index of the epic skin picked for unlocking; -1 when none.
    static inline int CurrentSelectedOpenedEpicSkinIndex = -1;

    explicit ShopManager(Links links) : links(std::move(links)) {}

    void OnCommonSkinsButtonClick();
    void OnRareSkinsButtonClick();
    void OnEpicSkinsButtonClick();
    void OnReturnButtonClick();
    void OnOpenRandomCommonSkinButtonClick();
    void OnOpenRandomRareSkinButtonClick();
    void OnOpenRandomCommonSkinForAdvButtonClick();
    void OnOpenRandomRareSkinForAdvButtonClick();
    void OnUnlockEpicSkinButtonClick();

    /// Redraws every tile and the preview, enables the open buttons, and stops a randomizer under way.
    void UpdateShop();
    /// Picks the epic skin, or clears the pick when it is the one picked.
    static void SelectOpenedEpicSkin(int skinIndex);
    void UpdatePreviewSkin(int skinIndex);

    /// Whether an opening's randomizer is lighting the tiles.
    bool RandomizerRunning() const { return showAnimationForOpenSkinRoutine.IsRunning(); }
    bool CanClickOnOpenButton() const { return canClickOnOpenButton; }
    /// The tile of skin i (entry i), and the tiles of one tab in skin-index order.
    const std::vector<engine::Ref<ShopSkinTile>>& AllSkins() const { return allSkins; }
    const std::vector<engine::Ref<ShopSkinTile>>& TilesOf(HandsRarityType rarity) const;

    static void ResetForTests();

    void Awake() override;
    void OnEnable() override;
    /// However the shop goes (its return button, or the menu's screen hidden under it), the preview goes with it.
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    enum class Tab
    {
        Common,
        Rare,
        Epic,
    };

    void Initialize();
    void PlaceTile(ShopSkinTile& tile, HandsRarityType rarity);
    void ShowTab(Tab tab);
    void RippleTiles(const std::vector<engine::Ref<ShopSkinTile>>& tiles);
    void SetButtonStates();
    void SetPriceLabels();
    void OpenForVideo(const char* placement, HandsRarityType rarity);
    void OpenForVideoClosed(bool success, HandsRarityType rarity);
    void UnlockEpicSkinClosed(bool success);
    void OpenSkin(int price, HandsRarityType handsRarityType);
    void StopRandomizer();
    ShopSkinTile* TileOf(int skinIndex) const;
    engine::Routine ShowAnimationForOpenSkin(std::vector<int> order);
    engine::Routine UnlockEpicSkin();

    Links links;
    std::vector<engine::Ref<ShopSkinTile>> commonSkins, rareSkins, epicSkins;
    std::vector<engine::Ref<ShopSkinTile>> allSkins;
    engine::RoutineHandle showAnimationForOpenSkinRoutine;
    bool canClickOnOpenButton = true;
    bool canSoundOnCommonButton = false;
};

} // namespace game
