#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"
#include "framework/ui/ui_screen.h"
#include "game/data/special_skin_type.h"

namespace engine
{
class Button;
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

class SpecialSkinPanel;

/// The game's main menu, the screen of state Menu: the level number, the current and next location, the dots
/// of the block of ten levels, the money panel, the shop button with its badge, and the settings button that
/// unfolds the vibration and sound switches and the privacy-policy link. Its play button starts the level, or
/// first opens the special skin reward panel when a special enemy skin or a special rope is due.
class MainMenuScreen : public vantrel::UIScreen
{
public:
    struct Links
    {
        engine::Ref<engine::Text> currentLevelText;
        engine::Ref<engine::Image> currentLocationImage;
        engine::Ref<engine::Image> targetLocationImage;
        /// In pooled memory, like the screen's widgets: the menu built again reuses the list of the one before.
        engine::PooledVector<engine::Ref<engine::Image>> levels;
        engine::Vec4 completeLevelColor{1.0f};
        engine::Vec4 currentLevelColor{1.0f};
        engine::Vec4 targetLevelColor{1.0f};
        engine::Ref<engine::Node> turnedOffVibrationIcon;
        engine::Ref<engine::Node> turnedOffSoundIcon;
        /// The shop panel.
        engine::Ref<engine::Node> shopScreen;
        engine::Ref<engine::Node> notificationForShop;
        engine::Ref<engine::Node> settingsIcon;
        engine::Ref<engine::RectTransform> settingsPanel;
        engine::Ref<engine::Button> vibrationButton;
        engine::Ref<engine::Button> soundButton;
        engine::Ref<engine::Button> privacyPolicyButton;
        engine::Ref<engine::Node> mainScreen;
        engine::Ref<engine::Node> moneyPanel;
        /// The special skin reward panel, opened by play when a special skin is due.
        engine::Ref<SpecialSkinPanel> specialSkinPanel;
    };

    /// The folded and unfolded size of the settings panel.
    static constexpr engine::Vec2 FoldedSettingsSize{0.0f, 92.0f};
    static constexpr engine::Vec2 UnfoldedSettingsSize{400.0f, 92.0f};

    explicit MainMenuScreen(Links links) : links(std::move(links)) {}

    void OnPlayButtonClick();
    void OnShopButtonClick();
    void OnSettingsButtonClick();
    void OnToggleVibrationButtonClick();
    void OnToggleSoundButtonClick();
    void OnPrivacyPolicyButtonClick();
    /// Starts the level: records the start, reports it and enters Game.
    void PlayGame();
    /// Swaps the menu's content for the special skin reward panel of that kind.
    void ShowSpecialSkinPanel(SpecialSkinType specialSkinType);

    bool SettingsIsActive() const { return settingsIsActive; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleVibrationStateChange();
    void HandleSoundStateChange();
    void GameCurrencyChange(float amount, float deltaAmount);
    void UpdateNotificationForShop();
    void ShowLocations();
    void ShowLevelDots();
    void ShowSettings();
    void HideSettings();
    void StopSettingsTweens();
    /// The live switches, in a pooled list (asked for on every fold and unfold).
    engine::PooledVector<engine::Button*> SettingsButtons() const;

    Links links;
    bool settingsIsActive = false;
};

} // namespace game
