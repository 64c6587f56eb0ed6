/*
 * Drives the main menu: it shows progress, keeps the switch icons and the shop badge up to date,
 * folds and unfolds the settings and starts the level. Awake subscribes to the managers' change
 * signals and OnDestroy lets go of them; the level number, locations and dots are filled in once,
 * by Start. The settings animation hangs on settingsIsActive and on StopSettingsTweens, which
 * clears the way for each new fold or unfold. Play ends in PlayGame unless a special skin is due,
 * in which case the reward panel opens first.
 */
#include "game/ui/main_menu_screen.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/services/web_page.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/analytics_events.h"
#include "framework/services/analytics_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/game_currency_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/screen_art.h"
#include "game/ui/screen_widgets.h"
#include "game/ui/special_skin_panel.h"

namespace game
{

namespace
{

// The times fit together: two buttons start to pop at 0.2 and finish at 0.3, just as the panel is
// fully open, and on folding they shrink away in the first eighth of the panel's 0.4 seconds.
constexpr float UnfoldSeconds = 0.3f;
constexpr float FoldSeconds = 0.4f;
constexpr float ButtonPopSeconds = 0.1f;
constexpr float ButtonHideSeconds = 0.05f;

// Pairs the getter and setter of the size, so that a tween can start from the current size and
// write each step back.
engine::TweenProperty<engine::Vec2> SizeOf(engine::RectTransform* rect)
{
    return engine::BindProperty<&engine::RectTransform::SizeDelta, &engine::RectTransform::SetSizeDelta>(rect);
}

} // namespace

void MainMenuScreen::Awake()
{
    vantrel::VibrationManager::OnVibrationStateChange.Add<&MainMenuScreen::HandleVibrationStateChange>(this);
    vantrel::AudioManager::OnAudioStateChange.Add<&MainMenuScreen::HandleSoundStateChange>(this);
    vantrel::GameCurrencyManager::OnGameCurrencyChange.Add<&MainMenuScreen::GameCurrencyChange>(this);
    GameDataManager::UnlockEpicSkinAction.Add<&MainMenuScreen::UpdateNotificationForShop>(this);
    // The signals only tell of later changes, so the handlers are called once by hand to show the
    // state as it is now.
    HandleVibrationStateChange();
    HandleSoundStateChange();
    UpdateNotificationForShop();
    if (engine::RectTransform* panel = links.settingsPanel.Get())
    {
        panel->SetSizeDelta(FoldedSettingsSize);
    }
    // Starts folded, in line with settingsIsActive being false: the buttons are inactive and take
    // no taps until ShowSettings brings them out.
    for (engine::Button* button : SettingsButtons())
    {
        button->GetNode()->SetActive(false);
        button->SetInteractable(false);
    }
}

// Mirrors the subscriptions in Awake one for one. The signals are static and outlive the menu, so
// one left behind would still name a destroyed receiver; a signal added there needs its removal
// here.
void MainMenuScreen::OnDestroy()
{
    vantrel::VibrationManager::OnVibrationStateChange.Remove<&MainMenuScreen::HandleVibrationStateChange>(this);
    vantrel::AudioManager::OnAudioStateChange.Remove<&MainMenuScreen::HandleSoundStateChange>(this);
    vantrel::GameCurrencyManager::OnGameCurrencyChange.Remove<&MainMenuScreen::GameCurrencyChange>(this);
    GameDataManager::UnlockEpicSkinAction.Remove<&MainMenuScreen::UpdateNotificationForShop>(this);
}

void MainMenuScreen::Start()
{
    if (engine::Text* text = links.currentLevelText.Get())
    {
        text->SetText("Level " + std::to_string(GameDataManager::CurrentLevel()));
    }
    ShowLocations();
    ShowLevelDots();
}

// The locations form a ring: Port leads to City, City to Airport and Airport back to Port. The
// starting values already are the Port case, and an unknown type is logged and leaves both
// pictures as they were.
void MainMenuScreen::ShowLocations()
{
    ScreenPicture current = ScreenPicture::Port;
    ScreenPicture next = ScreenPicture::City;
    switch (GameManager::LocationType())
    {
    case LocationType::Port:
        break;
    case LocationType::City:
        current = ScreenPicture::City;
        next = ScreenPicture::Airport;
        break;
    case LocationType::Airport:
        current = ScreenPicture::Airport;
        next = ScreenPicture::Port;
        break;
    default:
        engine::Log::Error("Error?");
        return;
    }
    if (engine::Image* image = links.currentLocationImage.Get())
    {
        image->SetSprite(PictureSprite(current));
    }
    if (engine::Image* image = links.targetLocationImage.Get())
    {
        image->SetSprite(PictureSprite(next));
    }
}

void MainMenuScreen::ShowLevelDots()
{
    // Turns the level into a dot index from 0 to 9. Level 23 gives c = 3 and k = 2, so dots 0 and
    // 1 are complete and dot 2 is current; level 10 gives c = 0, which stands for the last dot, k
    // = 9.
    const int c = GameDataManager::CurrentLevel() % 10;
    const int k = c != 0 ? c - 1 : 9;
    for (std::size_t i = 0; i < links.levels.size(); ++i)
    {
        engine::Image* dot = links.levels[i].Get();
        if (!dot)
        {
            continue;
        }
        const int index = int(i);
        dot->SetColor(index < k    ? links.completeLevelColor
                      : index == k ? links.currentLevelColor
                                   : links.targetLevelColor);
    }
}

void MainMenuScreen::HandleVibrationStateChange()
{
    // The icon is the "off" slash, so it shows when vibration is not allowed.
    SetShown(links.turnedOffVibrationIcon, !vantrel::VibrationManager::CanVibrate());
}

void MainMenuScreen::HandleSoundStateChange()
{
    SetShown(links.turnedOffSoundIcon, vantrel::AudioManager::IsMuted());
}

// The amounts do not matter here; any change of money may alter whether the shop badge is due, so
// it is asked for afresh.
void MainMenuScreen::GameCurrencyChange(float /*amount*/, float /*deltaAmount*/)
{
    UpdateNotificationForShop();
}

void MainMenuScreen::UpdateNotificationForShop()
{
    SetShown(links.notificationForShop, GameDataManager::CheckNotificationForShop());
}

// Buttons that no longer exist are left out, so callers can use each entry without a null check.
// The pointers are meant for use at once and are not kept; callbacks that run later hold a Ref
// instead.
engine::PooledVector<engine::Button*> MainMenuScreen::SettingsButtons() const
{
    engine::PooledVector<engine::Button*> buttons;
    buttons.reserve(3);
    for (const auto& button : {links.vibrationButton, links.soundButton, links.privacyPolicyButton})
    {
        if (engine::Button* b = button.Get())
        {
            buttons.push_back(b);
        }
    }
    return buttons;
}

void MainMenuScreen::OnSettingsButtonClick()
{
    ButtonFeedback();
    if (settingsIsActive)
    {
        HideSettings();
    }
    else
    {
        ShowSettings();
    }
}

// Has to run before new tweens are added, as it stops every tween on these objects, whichever way
// it was going.
void MainMenuScreen::StopSettingsTweens()
{
    // A fold started while the unfold still runs takes over from it (and the other way round).
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (engine::Node* icon = links.settingsIcon.Get())
    {
        tweens.KillTweensOf(icon);
    }
    if (engine::RectTransform* panel = links.settingsPanel.Get())
    {
        tweens.KillTweensOf(panel);
    }
    for (engine::Button* button : SettingsButtons())
    {
        tweens.KillTweensOf(button->GetNode());
    }
}

void MainMenuScreen::ShowSettings()
{
    StopSettingsTweens();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (engine::Node* icon = links.settingsIcon.Get())
    {
        // A quarter turn while unfolding; HideSettings turns the icon back to zero.
        tweens.RotateLocal(icon, engine::Vec3(0.0f, 0.0f, -90.0f), UnfoldSeconds);
    }
    if (engine::RectTransform* panel = links.settingsPanel.Get())
    {
        tweens.To(SizeOf(panel), UnfoldedSettingsSize, UnfoldSeconds);
    }
    for (engine::Button* button : SettingsButtons())
    {
        engine::Node* node = button->GetNode();
        node->SetActive(true);
        // A button takes no taps until its pop has finished, when the callback below switches it
        // on.
        button->SetInteractable(false);
        // Always pops from nothing, even if a fold was cut short and left the button partly
        // shrunk.
        node->SetLocalScale(engine::Vec3(0.0f));
        // The privacy button sits furthest right, where the opening panel arrives last, so it
        // starts a little later and ends at 0.35 seconds.
        const float delay = button == links.privacyPolicyButton.Get() ? 0.25f : 0.2f;
        tweens.Scale(node, 1.0f, ButtonPopSeconds,
                     {.delay = delay,
                      .ease = engine::Ease::OutBack,
                      .onComplete = [b = engine::Ref<engine::Button>(button)]
                      {
                          // The button may have been destroyed before the tween ends, so the
                          // callback holds a Ref and checks it.
                          if (engine::Button* unfolded = b.Get())
                          {
                              unfolded->SetInteractable(true);
                          }
                      }});
    }
    // Set at once and not when the tweens end, so a second tap during the unfold already folds the
    // panel again.
    settingsIsActive = true;
}

void MainMenuScreen::HideSettings()
{
    StopSettingsTweens();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (engine::Button* button : SettingsButtons())
    {
        // Taps are refused from the start of the fold, while the node stays active until it has
        // shrunk, or the shrinking would not be seen.
        button->SetInteractable(false);
        tweens.Scale(button->GetNode(), 0.0f, ButtonHideSeconds,
                     {.onComplete = [n = engine::Ref<engine::Node>(button->GetNode())]
                      {
                          if (engine::Node* node = n.Get())
                          {
                              node->SetActive(false);
                          }
                      }});
    }
    if (engine::Node* icon = links.settingsIcon.Get())
    {
        tweens.RotateLocal(icon, engine::Vec3(0.0f), FoldSeconds);
    }
    if (engine::RectTransform* panel = links.settingsPanel.Get())
    {
        tweens.To(SizeOf(panel), FoldedSettingsSize, FoldSeconds);
    }
    settingsIsActive = false;
}

void MainMenuScreen::OnToggleVibrationButtonClick()
{
    // The setting changes before the feedback, so the feedback is given under the new setting. The
    // icon is left to HandleVibrationStateChange.
    vantrel::VibrationManager::SetCanVibrate(!vantrel::VibrationManager::CanVibrate());
    ButtonFeedback();
}

void MainMenuScreen::OnToggleSoundButtonClick()
{
    if (vantrel::AudioManager::IsMuted())
    {
        vantrel::AudioManager::UnMute();
    }
    else
    {
        vantrel::AudioManager::Mute();
    }
    // Comes after the switch for the same reason as with vibration: the new sound state already
    // holds.
    ButtonFeedback();
}

void MainMenuScreen::OnPrivacyPolicyButtonClick()
{
    engine::WebPage::Open(vantrel::AdvertisingManager::Settings().privacyPolicyLink);
}

void MainMenuScreen::OnShopButtonClick()
{
    ButtonFeedback();
    // Folds an open settings panel, so that it is not still unfolded when the player returns from
    // the shop.
    if (settingsIsActive)
    {
        HideSettings();
    }
    SetShown(links.shopScreen, true);
}

void MainMenuScreen::OnPlayButtonClick()
{
    ButtonFeedback();
    // The enemy skin goes first: were both due at one level, the rope's offer waits (its level stays).
    if (GameDataManager::CheckLevelForSpecialEnemySkin())
    {
        // The level is not started on this path; the reward panel takes over from here.
        ShowSpecialSkinPanel(SpecialSkinType::EnemySkin);
        return;
    }
    if (GameDataManager::CheckLevelForSpecialRopeSkin())
    {
        ShowSpecialSkinPanel(SpecialSkinType::RopeSkin);
        return;
    }
    PlayGame();
}

void MainMenuScreen::ShowSpecialSkinPanel(SpecialSkinType specialSkinType)
{
    SetShown(links.mainScreen, false);
    SetShown(links.moneyPanel, false);
    SpecialSkinPanel* panel = links.specialSkinPanel.Get();
    // The menu's content is already hidden at this point, so without a panel the level starts
    // rather than leaving the player with an empty screen.
    if (!panel)
    {
        engine::Log::Error("The main menu has no special skin panel; the level starts");
        PlayGame();
        return;
    }
    panel->GetNode()->SetActive(true);
    panel->SetSpecialSkinType(specialSkinType);
}

void MainMenuScreen::PlayGame()
{
    // The start is recorded first, so the event below carries the figures as they stand after it.
    GameDataManager::StartLevel();
    vantrel::Level_startEvent event;
    event.Level_number = GameDataManager::CurrentLevel();
    // The index counts from zero; the name must be built as in SendLevelFinishEvent for the start
    // and finish of a level to match.
    event.Level_name = "level_" + std::to_string(GameDataManager::CurrentLocationIndex() + 1);
    event.Level_count = GameDataManager::TotalNumberOfGames();
    event.Level_loop = GameDataManager::GetLevelLoop();
    event.Level_type = GameManager::IsBossFightLevel() ? "boss" : "normal";
    vantrel::AnalyticsManager::SendEvent(event);
    ButtonFeedback();
    // The change of state comes last, once the start has been recorded and reported.
    vantrel::GameStateManager::SetCurrentState(vantrel::GameState::Game);
}

} // namespace game
