/*
 * Runs the star-rating popup from opening to closing. Each time it is enabled it returns to the
 * unrated state, blocks touch for a second while the close button slides in, then plays a wave of
 * stars. Choosing a star lights the row up to it and swaps the inactive rate button for the active
 * one; pressing the inactive one only shows a help text that fades. Rating and closing both report
 * a star count to GameDataManager and go through ClosePanel, which hands over to the level
 * complete screen.
 */
#include "game/ui/rate_us_popup.h"

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/store_review_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/deactivate_touch_manager.h"
#include "game/ui/level_complete_screen.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

constexpr float StarStagger = 0.05f;

/// Out to `scale` and back, twice over (a yoyo of two laps), after `delay`.
engine::TweenHandle Pulse(engine::Node* node, float scale, float delay, std::function<void()> onComplete = {})
{
    // Each lap takes 0.1 s, so `onComplete` comes 0.2 s after the delay, when the node is back at
    // the scale it started from.
    return engine::TweenManager::Current().Scale(node, scale, 0.1f,
                                                 {.delay = delay,
                                                  .ease = engine::Ease::InOutSine,
                                                  .loops = 2,
                                                  .loopType = engine::LoopType::Yoyo,
                                                  .onComplete = std::move(onComplete)});
}

} // namespace

void RateUsPopup::OnEnable()
{
    // The popup can be opened more than once, so whatever the last visit left behind is cleared
    // here.
    starsCount = 0;
    for (const auto& star : links.stars)
    {
        if (engine::Image* image = star.Get())
        {
            image->SetSprite(links.inactiveStar);
        }
    }
    if (engine::Text* help = links.helpText.Get())
    {
        help->GetNode()->SetActive(false);
    }
    SetShown(links.activeRateUsButton, false);
    SetShown(links.inactiveRateUsButton, true);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    if (engine::RectTransform* close = links.closeButtonRectTransform.Get())
    {
        // Placed at the hidden position at once, because the slide waits 0.3 s before it moves; it
        // is done after 0.6 s, before touch returns.
        close->SetAnchoredPosition(CloseButtonHidden);
        tweens.To(AnchoredPositionOf(close), CloseButtonShown, 0.3f, {.delay = 0.3f, .ease = engine::Ease::InOutSine});
    }
    DeactivateTouchManager::DeactivateTouch();
    tweens.Call(1.0f,
                [self = engine::Ref<RateUsPopup>(this)]
                {
                    if (RateUsPopup* popup = self.Get())
                    {
                        popup->StarParade();
                    }
                    // Outside the check on purpose of the pairing: the touch blocked above is
                    // given back even if the reference has gone empty.
                    DeactivateTouchManager::ActivateTouch();
                },
                {.target = engine::Ref<engine::Object>(this)});
}

// `index` must be below the number of stars; it is not checked here.
engine::Image* RateUsPopup::ResetStar(std::size_t index)
{
    engine::Image* image = links.stars[index].Get();
    if (image)
    {
        // Two targets are cleared because the pulse runs on the node while the delayed lighting is
        // tied to the image.
        engine::TweenManager::Current().KillTweensOf(image->GetNode());
        engine::TweenManager::Current().KillTweensOf(image);
        // A pulse stopped half way leaves the star enlarged, and the next pulse would take that as
        // its resting size.
        image->GetNode()->SetLocalScale(engine::Vec3(1.0f));
    }
    return image;
}

void RateUsPopup::StarParade()
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (std::size_t a = 0; a < links.stars.size(); ++a)
    {
        engine::Image* image = ResetStar(a);
        if (!image)
        {
            continue;
        }
        engine::Node* node = image->GetNode();
        image->SetSprite(links.inactiveStar);
        // The wave runs along the row: the star at index 2 lights and starts to grow at 0.1 s, and
        // goes dark at 0.3 s when its pulse ends.
        const float delay = float(a) * StarStagger;
        const engine::Ref<engine::Image> star(image);
        tweens.Call(delay,
                    [star, lit = links.activeStar]
                    {
                        if (engine::Image* s = star.Get())
                        {
                            s->SetSprite(lit);
                        }
                    },
                    {.target = engine::Ref<engine::Object>(image)});
        Pulse(node, 1.3f, delay,
              [star, unlit = links.inactiveStar]
              {
                  if (engine::Image* s = star.Get())
                  {
                      s->SetSprite(unlit);
                  }
              });
    }
}

void RateUsPopup::OnStarButtonClick(int count)
{
    ButtonFeedback();
    starsCount = count;
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (std::size_t a = 0; a < links.stars.size(); ++a)
    {
        // Choosing a star while the wave is still running has to stop it first, or its callbacks
        // would repaint stars set here.
        engine::Image* image = ResetStar(a);
        if (!image)
        {
            continue;
        }
        engine::Node* node = image->GetNode();
        // `count` starts from 1 and `a` from 0, so a count of 3 lights indexes 0 to 2 and darkens
        // the rest.
        if (int(a) >= count)
        {
            image->SetSprite(links.inactiveStar);
            continue;
        }
        image->SetSprite(links.activeStar);
        Pulse(node, 1.2f, float(a) * StarStagger);
    }
    // A help text still on show is no longer needed once a star is chosen; its fade is started
    // again, so it leaves after a fresh wait.
    if (engine::Text* help = links.helpText.Get(); help && help->GetNode()->ActiveSelf())
    {
        tweens.KillTweensOf(help);
        FadeHelpText();
    }
    SetShown(links.activeRateUsButton, true);
    SetShown(links.inactiveRateUsButton, false);
}

void RateUsPopup::FadeHelpText()
{
    // Callers must have checked that the help text exists, as it is used here without a test.
    engine::Text* help = links.helpText.Get();
    // One second of waiting and half a second of fading, so the text is gone 1.5 s after the call.
    // The node is then switched off, which is what OnStarButtonClick tests.
    engine::TweenManager::Current().Fade(ColourOf(help), 0.0f, 0.5f,
                                         {.delay = 1.0f,
                                          .onComplete = [n = engine::Ref<engine::Node>(help->GetNode())]
                                          {
                                              if (engine::Node* node = n.Get())
                                              {
                                                  node->SetActive(false);
                                              }
                                          }});
}

void RateUsPopup::OnInactiveRateUsButtonClick()
{
    ButtonFeedback();
    engine::Text* help = links.helpText.Get();
    if (!help)
    {
        return;
    }
    // The earlier fade has to go first, or it would keep dimming the text and switch it off early
    // on repeated presses.
    engine::TweenManager::Current().KillTweensOf(help);
    // An earlier fade may have left the text transparent, so it is made opaque before it is shown.
    help->SetAlpha(1.0f);
    help->GetNode()->SetActive(true);
    FadeHelpText();
}

void RateUsPopup::OnActiveRateUsButtonClick()
{
    ButtonFeedback();
    // Only the full five stars lead to the store; lower ratings are just recorded.
    if (starsCount == 5)
    {
        vantrel::StoreReviewManager::RequestStoreReviewFromLink();
    }
    GameDataManager::ActivateRateUs(starsCount);
    ClosePanel();
}

void RateUsPopup::OnClosePopupButtonClick()
{
    ButtonFeedback();
    starsCount = 0;
    // A count of 0 stands for closing without a rating; the active button cannot send it after a
    // star from 1 up was chosen.
    GameDataManager::ActivateRateUs(0);
    ClosePanel();
}

void RateUsPopup::ClosePanel()
{
    // The popup is hidden before the main panel appears, and it is hidden even if the level
    // complete screen is gone.
    GetNode()->SetActive(false);
    if (LevelCompleteScreen* screen = links.levelCompleteScreen.Get())
    {
        screen->ShowMainPanel();
    }
}

} // namespace game
