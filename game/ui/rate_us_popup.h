#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"
#include "engine/ui/sprite.h"

namespace engine
{
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

class LevelCompleteScreen;

/// The rate-us panel of the level complete screen: one to five stars, a rate button and a close button that
/// slides in. Five stars open the game's store page; any rating ends the asking for good; closing asks again a
/// day later. Either way it closes into the complete screen's main panel.
class RateUsPopup : public engine::Component
{
public:
    struct Links
    {
        engine::SpritePtr activeStar;
        engine::SpritePtr inactiveStar;
        /// In pooled memory, like the popup's widgets: the popup built again reuses the list of the one before.
        engine::PooledVector<engine::Ref<engine::Image>> stars;
        engine::Ref<engine::Text> helpText;
        engine::Ref<engine::Node> activeRateUsButton;
        engine::Ref<engine::Node> inactiveRateUsButton;
        engine::Ref<engine::RectTransform> closeButtonRectTransform;
        engine::Ref<LevelCompleteScreen> levelCompleteScreen;
    };

    static constexpr engine::Vec2 CloseButtonHidden{282.0f, 300.0f};
    static constexpr engine::Vec2 CloseButtonShown{282.0f, 420.0f};

    explicit RateUsPopup(Links links) : links(std::move(links)) {}

    /// A star button: `starsCount` is its place from 1.
    void OnStarButtonClick(int starsCount);
    void OnInactiveRateUsButtonClick();
    void OnActiveRateUsButtonClick();
    void OnClosePopupButtonClick();
    void ClosePanel();

    int StarsCount() const { return starsCount; }

    void OnEnable() override;

private:
    /// The star at that place with its animation stopped and its size restored; null when it is gone.
    engine::Image* ResetStar(std::size_t index);
    void StarParade();
    void FadeHelpText();

    Links links;
    int starsCount = 0;
};

} // namespace game
