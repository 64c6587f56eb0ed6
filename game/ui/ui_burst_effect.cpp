/*
 * Plays a burst of sparkles that fly out from the centre, grow and fade. Awake collects the child
 * images and their colours and hides them; Play resets each one and starts its tweens, and Stop
 * cuts a burst short.
 */
#include "game/ui/ui_burst_effect.h"

#include <cmath>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/screen_widgets.h"

namespace game
{

void UiBurstEffect::Awake()
{
    // Passing true takes in inactive children too. `sparkles` and `colours` are filled in step,
    // since Play pairs them by index.
    for (engine::Image* image : GetNode()->GetComponentsInChildren<engine::Image>(true))
    {
        sparkles.emplace_back(image);
        colours.push_back(image->Color());
        image->GetNode()->SetActive(false);
    }
}

void UiBurstEffect::Stop()
{
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (const engine::Ref<engine::Image>& sparkle : sparkles)
    {
        if (engine::Image* image = sparkle.Get())
        {
            // Node, image and rect are each cleared because Play animates scale, colour and
            // position separately.
            tweens.KillTweensOf(image->GetNode());
            tweens.KillTweensOf(image);
            tweens.KillTweensOf(image->GetComponent<engine::RectTransform>());
            image->GetNode()->SetActive(false);
        }
    }
    playing = false;
}

void UiBurstEffect::Play()
{
    // Ends an earlier burst first; otherwise its fade could complete later and hide a sparkle that
    // has just restarted.
    Stop();
    engine::TweenManager& tweens = engine::TweenManager::Current();
    const float count = float(std::max<std::size_t>(sparkles.size(), 1));
    for (std::size_t i = 0; i < sparkles.size(); ++i)
    {
        engine::Image* image = sparkles[i].Get();
        if (!image)
        {
            continue;
        }
        engine::Node* node = image->GetNode();
        auto* rect = node->GetComponent<engine::RectTransform>();
        // Spreads the directions evenly over a full turn, starting at 0.3 radians: with 8 sparkles
        // they are about 0.785 apart.
        const float angle = 6.2831853f * float(i) / count + 0.3f;
        node->SetActive(true);
        node->SetLocalScale(engine::Vec3(0.3f));
        // The previous fade left the alpha at zero, so the colour saved in Awake is put back.
        image->SetColor(colours[i]);
        rect->SetAnchoredPosition(engine::Vec2(0.0f));
        tweens.To(AnchoredPositionOf(rect), engine::Vec2(std::cos(angle), std::sin(angle)) * radius, Seconds);
        tweens.Scale(node, 1.0f, Seconds * 0.5f, {.ease = engine::Ease::OutBack});
        // Waits 0.4 and fades for 0.6 of the time, thus ending together with the outward move.
        tweens.Fade(ColourOf(image), 0.0f, Seconds * 0.6f,
                    {.delay = Seconds * 0.4f,
                     .onComplete = [self = engine::Ref<UiBurstEffect>(this), n = engine::Ref<engine::Node>(node),
                                    last = i + 1 == sparkles.size()]
                     {
                         if (engine::Node* done = n.Get())
                         {
                             done->SetActive(false);
                         }
                         if (UiBurstEffect* effect = self.Get(); effect && last)
                         {
                             effect->playing = false;
                         }
                     }});
    }
    playing = !sparkles.empty();
}

} // namespace game
