#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace engine
{
class Image;
class Node;
} // namespace engine

namespace game
{

class HandsData;
class UiBurstEffect;

/// One skin's tile in the shop: the skin's icon, or the locked placeholder with its lock badge; the ad badge of
/// an epic skin that a rewarded video unlocks; the outline the randomizer and the epic selection light; the
/// background that marks the worn skin. Tapping it wears an owned skin or picks an epic one.
class ShopSkinTile : public engine::Component
{
public:
    struct Links
    {
        engine::Ref<engine::Node> locked;
        engine::Ref<engine::Node> adv;
        engine::Ref<engine::Node> lockedSkin;
        engine::SpritePtr selectIcon;
        engine::SpritePtr deselectedIcon;
        engine::Ref<engine::Image> backGroundImage;
        engine::Ref<engine::Image> skinImage;
        engine::Ref<engine::Node> outlineImage;
        engine::Ref<UiBurstEffect> vfxOpenSkin;
    };

    explicit ShopSkinTile(Links links) : links(std::move(links)) {}

    /// Binds the tile to skin `index` of GameDataManager::Hands and to the shop's refresh, then draws it.
    void Initialize(int index, std::function<void()> updateShop);
    /// Draws the tile from the skin's flags, the worn skin and the epic selection; the outline goes off.
    void UpdatePanel();
    /// The tile's button: wears an owned skin, toggles the pick of an opened epic skin, or does nothing.
    void OnSkinButtonClick();
    /// Wears the tile's skin and refreshes the shop.
    void SelectSkin();
    void ShowOutline(bool canShow);
    /// Plays the opening sparkle again from its start.
    void ShowVfxOpenSkin();

    int SkinIndex() const { return skinIndex; }
    const Links& GetLinks() const { return links; }

private:
    const HandsData* Hands() const;

    Links links;
    int skinIndex = -1;
    engine::Multicast<> updateShopAction;
};

} // namespace game
