/*
 * Decides how a lost attempt ends. OnEnable either opens the revive offer and starts Countdown or
 * goes straight to MakeFailureFinal. A tap on decline, a video that did not succeed and a
 * countdown that runs out all pass through OnNoThanksButtonClick, which clears the running routine
 * and tween before the failure is made final. A successful video leaves through Revive instead and
 * returns the game to play.
 */
#include "game/ui/level_failed_screen.h"

#include <string>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/advertising_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/data/special_analytics_manager.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/level_finish_report.h"
#include "game/ui/money_animation.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

/// The video icon of a run-out offer.
const engine::Vec4 SpentIconColor(0.5f, 0.5f, 0.5f, 1.0f);

} // namespace

int LevelFailedScreen::FailureReward()
{
    return GameManager::EnemiesDead() * GameDataManager::MoneyForEnemy +
           GameManager::BossesDead() * GameDataManager::MoneyForBoss;
}

int LevelFailedScreen::Progress()
{
    // Bosses are left out of both numbers, and the cast drops the fraction: 2 of 3 enemies give
    // 66, not 67.
    const int count = GameManager::EnemiesCount();
    // A level without enemies has nothing to count: none of it is done.
    return count > 0 ? int(float(GameManager::EnemiesDead()) * 100.0f / float(count)) : 0;
}

void LevelFailedScreen::OnEnable()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::Failure);
    vantrel::AudioManager::PlaySfx(GameDataManager::LevelFailAudio, 1.0f);
    // Countdown leaves this false when it runs out, so each new showing sets it again.
    canSoundOnContinueButton = true;
    // Revive sets isRevived and nothing in this class clears it, so a second failure on the same
    // screen object skips the offer.
    if (vantrel::AdvertisingManager::IsRewardedAdAvailable() && !isRevived)
    {
        SetShown(links.mainPanel, false);
        SetShown(links.revivePanel, true);
        SetShown(links.reviveActiveButton, true);
        SetShown(links.reviveInactiveButton, false);
        SetShown(links.noThanksButton, false);
        if (engine::Image* icon = links.avdIcon.Get())
        {
            // Takes back the grey that an earlier Countdown may have left on the icon.
            icon->SetColor(engine::Vec4(1.0f));
        }
        if (engine::Image* bar = links.reviveBar.Get())
        {
            bar->SetFillAmount(1.0f);
        }
        reviveRoutine = StartRoutine(Countdown(), "Countdown");
        return;
    }
    MakeFailureFinal();
}

// The bar stays full for the first real second, then drains for three game seconds, so an
// unanswered offer lasts about four seconds at normal game speed.
engine::Routine LevelFailedScreen::Countdown()
{
    co_await engine::WaitReal(NoThanksAfterSeconds);
    SetShown(links.noThanksButton, true);
    if (engine::Image* bar = links.reviveBar.Get())
    {
        // The tween gets the same length as the wait below, so that the bar empties as the offer
        // ends.
        reviveBarTween = engine::TweenManager::Current().To(FillOf(bar), 0.0f, float(CountdownSeconds));
    }
    co_await engine::Wait(CountdownSeconds);
    if (engine::Image* icon = links.avdIcon.Get())
    {
        icon->SetColor(SpentIconColor);
    }
    SetShown(links.reviveActiveButton, false);
    // Nobody tapped anything, so the decline that follows must not play the button sound.
    canSoundOnContinueButton = false;
    // This routine is the one ending: the decline must not stop it under itself.
    reviveRoutine = {};
    OnNoThanksButtonClick();
}

void LevelFailedScreen::Update()
{
    const bool available = vantrel::AdvertisingManager::IsRewardedAdAvailable();
    // Availability can change while the offer is open, so the two buttons are swapped every frame,
    // but only while the revive panel is active.
    if (links.revivePanel && links.revivePanel->ActiveSelf())
    {
        SetShown(links.reviveActiveButton, available && !isRevived);
        SetShown(links.reviveInactiveButton, !available && !isRevived);
    }
}

void LevelFailedScreen::OnReviveButtonClick()
{
    ButtonFeedback();
    ShowRewardedVideo(RevivePlacement,
                      [self = engine::Ref<LevelFailedScreen>(this)](bool success)
                      {
                          // The screen may be gone when the video closes; touch must then still be
                          // given back, which Revive would otherwise do.
                          if (LevelFailedScreen* screen = self.Get())
                          {
                              screen->Revive(success);
                              return;
                          }
                          DeactivateTouchManager::ActivateTouch();
                      });
}

void LevelFailedScreen::Revive(bool success)
{
    DeactivateTouchManager::ActivateTouch();
    if (!success)
    {
        OnNoThanksButtonClick();
        return;
    }
    GameDataManager::Revive();
    isRevived = true;
    // The revive is recorded and the state is Game before ReviveAction is raised, so its receivers
    // already see play resumed.
    vantrel::GameStateManager::SetCurrentState(vantrel::GameState::Game);
    GameManager::ReviveAction.Raise();
}

void LevelFailedScreen::OnNoThanksButtonClick()
{
    vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
    if (canSoundOnContinueButton)
    {
        vantrel::AudioManager::PlaySfx(GameDataManager::ButtonAudio, 1.0f);
    }
    // The handle is null when Countdown itself calls this, since it clears the handle first.
    if (!reviveRoutine.IsNull())
    {
        StopRoutine(reviveRoutine);
        reviveRoutine = {};
    }
    reviveBarTween.Kill();
    MakeFailureFinal();
}

void LevelFailedScreen::MakeFailureFinal()
{
    SpecialAnalyticsManager::SaveCurrentGamePlayProgress(true);
    SetShown(links.mainPanel, true);
    SetShown(links.revivePanel, false);
    GameManager::SetIsFinish(true);
    // The report goes out before the reward is paid.
    SendLevelFinishEvent("lose", Progress());
    PayReward(FailureReward(), links.moneyText.Get(), links.target.Get());
}

void LevelFailedScreen::OnRestartButtonClick()
{
    ButtonFeedback();
    ReloadWithCurrentLocation();
}

} // namespace game
