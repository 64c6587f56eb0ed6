/*
 * Runs the win from the moment the screen is enabled until the next level loads. OnEnable records
 * the win and then opens either the rate-us popup or the main panel; the popup's close leads to
 * the same ShowMainPanel, where the money is paid. From there the player can watch a video, whose
 * result arrives in GetMoneyBonus and pays the reward again, or press next. The reward is computed
 * anew from GameManager's counts each time, so these must stay unchanged while the screen is up.
 */
#include "game/ui/level_complete_screen.h"

#include <string>

#include "engine/core/date_time.h"
#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/level_finish_report.h"
#include "game/ui/money_animation.h"
#include "game/ui/screen_widgets.h"

namespace game
{

// Five enemies and one boss give 5 * 10 + 30 + 50 = 130.
int LevelCompleteScreen::LevelReward()
{
    return GameManager::EnemiesDead() * GameDataManager::MoneyForEnemy +
           GameManager::BossesDead() * GameDataManager::MoneyForBoss + GameDataManager::MoneyForLevel;
}

bool LevelCompleteScreen::RateUsIsDue()
{
    // Compares elapsed ticks, so a full 24 hours must pass; a change of calendar date is not
    // enough.
    const std::int64_t since = engine::DateTime::Now().ticks - GameDataManager::LastTimeRateUsFiveStarsDate().ticks;
    return GameDataManager::CanShowRateUs() && GameDataManager::CurrentLevel() > 1 &&
           since >= engine::DateTime::TicksPerDay;
}

void LevelCompleteScreen::OnEnable()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::Success);
    vantrel::AudioManager::PlaySfx(GameDataManager::LevelCompleteAudio, 1.0f);
    GameManager::SetIsFinish(true);
    // Sent before LevelComplete moves the level on, while the current level is still the one just
    // won.
    SendLevelFinishEvent("win", 100);
    // Must come before RateUsIsDue, which expects the advanced level: with level 2 current after
    // the first win, its test for a level above 1 already passes.
    GameDataManager::LevelComplete();
    SetShown(links.rateUsPopup, false);
    SetShown(links.mainPanel, false);
    if (links.rateUsPopup && RateUsIsDue())
    {
        SetShown(links.rateUsPopup, true);
        // Nothing has been paid yet on this path; the payment waits until the popup closes and
        // calls ShowMainPanel.
        return;
    }
    ShowMainPanel();
}

// Every call pays the reward, so it must run once per win.
void LevelCompleteScreen::ShowMainPanel()
{
    SetShown(links.rateUsPopup, false);
    SetShown(links.mainPanel, true);
    SetShown(links.levelCompleteIcon, !GameManager::IsBossFightLevel());
    SetShown(links.levelBossCompleteIcon, GameManager::IsBossFightLevel());
    CalculateMoney();
}

// Pays as well as shows: the amount, the label and the flight's target all go to PayReward.
void LevelCompleteScreen::CalculateMoney()
{
    PayReward(LevelReward(), links.moneyText.Get(), links.target.Get());
}

// Checked every frame because an ad can become available or run out while the screen is up. Once
// the bonus is taken, both buttons stay hidden.
void LevelCompleteScreen::Update()
{
    const bool available = vantrel::AdvertisingManager::IsRewardedAdAvailable();
    SetShown(links.getX2ActiveButton, available && !moneyBonusActivated);
    SetShown(links.getX2InactiveButton, !available && !moneyBonusActivated);
}

void LevelCompleteScreen::OnGetX2ButtonClick()
{
    ButtonFeedback();
    // The video plays over the screen: nothing under it may be pressed until it closes.
    if (engine::Button* next = links.nextButton.Get())
    {
        next->SetInteractable(false);
    }
    ShowRewardedVideo(DoubleMoneyPlacement,
                      [self = engine::Ref<LevelCompleteScreen>(this)](bool success)
                      {
                          if (LevelCompleteScreen* screen = self.Get())
                          {
                              screen->GetMoneyBonus(success);
                              return;
                          }
                          // Touch must come back even if the screen was destroyed during the
                          // video, or the next screen would stay blocked.
                          DeactivateTouchManager::ActivateTouch();
                      });
}

void LevelCompleteScreen::GetMoneyBonus(bool success)
{
    // Touch and the next button are restored before the result is looked at, so a failed or
    // skipped video does not leave the player stuck.
    DeactivateTouchManager::ActivateTouch();
    if (engine::Button* next = links.nextButton.Get())
    {
        next->SetInteractable(true);
    }
    if (!success)
    {
        return;
    }
    // Only the label shows the double sum. With a reward of 130, the first 130 is already paid,
    // CalculateMoney below adds another 130, and the label reads +260.
    const int doubled = 2 * LevelReward();
    if (engine::Text* label = links.moneyText.Get())
    {
        engine::Node* node = label->GetNode();
        const engine::Ref<engine::Text> text(label);
        // The label swells to 1.1 and returns to 1.0. Its text changes between the two steps,
        // after CalculateMoney has been given the same label.
        engine::TweenManager::Current().Scale(node, 1.1f, 0.1f,
                                              {.onComplete = [node = engine::Ref<engine::Node>(node), text, doubled]
                                               {
                                                   if (engine::Node* n = node.Get())
                                                   {
                                                       engine::TweenManager::Current().Scale(
                                                           n, 1.0f, 0.1f, {.ease = engine::Ease::InSine});
                                                   }
                                                   if (engine::Text* t = text.Get())
                                                   {
                                                       t->SetText("+" + std::to_string(doubled));
                                                   }
                                               }});
    }
    CalculateMoney();
    // Nothing here sets this back, so one instance of the screen grants the bonus once.
    moneyBonusActivated = true;
}

// OnEnable has already made the next level current, so a reload is enough to move on.
void LevelCompleteScreen::OnNextButtonClick()
{
    ButtonFeedback();
    ReloadWithCurrentLocation();
}

} // namespace game
