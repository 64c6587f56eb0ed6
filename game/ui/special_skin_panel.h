#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/data/special_skin_type.h"

namespace engine
{
class Button;
class Node;
} // namespace engine

namespace game
{

/// The reward panel the main menu opens instead of starting the level when a special enemy skin or a special
/// rope is offered: the wheel of hidden cards, get skin (free) or no thanks; after the spin, next starts the level.
class SpecialSkinPanel : public engine::Component
{
public:
    struct Links
    {
        /// The main menu's screen (the node that carries the MainMenuScreen).
        engine::Ref<engine::Node> mainMenuScreen;
        engine::Ref<engine::Button> getSkinButton;
        engine::Ref<engine::Button> noThanksButton;
        engine::Ref<engine::Button> nextButton;
        /// The pointer over the wheel; it ticks as the cards pass under it.
        engine::Ref<engine::Node> arrow;
        /// Headline pictures for an enemy skin and for a rope.
        engine::Ref<engine::Node> newSkinPanelIcon;
        engine::Ref<engine::Node> newWeaponPanelIcon;
    };

    /// How long the wheel spins, and the real-time wait before next shows.
    static constexpr float UnlockSeconds = 3.5f;
    /// The pointer's tick: out to this angle and back.
    static constexpr float TickDegrees = -20.0f;

    /// Set to the panel's RotateArrow when the panel is created.
    static std::function<void()> RotateArrowAction;

    explicit SpecialSkinPanel(Links links) : links(std::move(links)) {}

    /// Called by the main menu right after showing the panel: builds the wheel and picks the headline.
    void SetSpecialSkinType(SpecialSkinType type);
    void OnGetSkinButtonClick();
    void OnNoThanksSkinButtonClick();
    void OnNextButtonClick();
    /// Draws the special skin of the kind (free, saved, reported), spins the wheel and hides the two offer buttons.
    void GetSkin();
    void ShowUnlockSkinAnimation();
    void RotateArrow();

    SpecialSkinType Type() const { return specialSkinType; }

    void Awake() override;
    void OnDestroy() override;

    /// Tests and a second run in one process: the callback as at process start (a no-op).
    static void ResetForTests();

private:
    void StartLevel();

    Links links;
    SpecialSkinType specialSkinType = SpecialSkinType::EnemySkin;
};

} // namespace game
