/*
 * Pays an end-screen reward and plays the coin effect that goes with it. PayReward stores the new
 * amount, then ShowMoneyAnimation places coin widgets at the start point, scatters them and queues
 * two delayed calls: FlyToCounter sends the coins to the counter and removes them on arrival, and
 * PulseCounter writes the new amount. The static entry point finds the component through
 * `current`, which Awake sets; without it the reward is still paid, just without coins. Delayed
 * callbacks hold references and check them before use, since the screen may close in between.
 */
#include "game/ui/money_animation.h"

#include <glm/mat3x3.hpp>

#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/services/game_currency_manager.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

constexpr float Spread = 120.0f;
constexpr float BurstSeconds = 0.1f;
// Gap between one coin's burst and the next: with ten coins the last starts at 9 * 0.02 = 0.18 s
// and is out at 0.28 s. That has to stay below FlyAfterSeconds, because the burst and the flight
// move the same anchored position.
constexpr float BurstStagger = 0.02f;
constexpr float FlyAfterSeconds = 0.7f;
constexpr float FlySeconds = 0.3f;
// Equals FlyAfterSeconds + FlySeconds (0.7 + 0.3), so the new amount appears as the coins land;
// change the three together.
constexpr float CounterAfterSeconds = 1.0f;

} // namespace

void MoneyAnimation::Awake()
{
    // The last component to wake takes over the static calls from an earlier one.
    current = this;
}

engine::Vec3 MoneyAnimation::ScreenPosition(const engine::RectTransform& widget)
{
    // The third component of 1 makes the 3x3 matrix apply its translation as well as its rotation
    // and scale.
    const glm::vec3 p = widget.LocalToScreen() * glm::vec3(widget.Rect().Centre(), 1.0f);
    return engine::Vec3(p.x, p.y, 0.0f);
}

engine::Vec2 MoneyAnimation::ToOwnFrame(engine::Vec3 screenPoint) const
{
    const auto* own = GetComponent<engine::RectTransform>();
    if (!own)
    {
        return engine::Vec2(screenPoint);
    }
    // The inverse of the mapping in ScreenPosition, so a point taken from one widget can be placed
    // in this widget's frame.
    const glm::vec3 p = glm::inverse(own->LocalToScreen()) * glm::vec3(screenPoint.x, screenPoint.y, 1.0f);
    return engine::Vec2(p.x, p.y);
}

void MoneyAnimation::ShowMoneyAnimation(engine::Vec3 startPos, int oldMoneyCount, int newMoneyCount)
{
    MoneyAnimation* self = current.Get();
    if (!self)
    {
        return;
    }
    if (engine::Text* counter = self->links.moneyText.Get())
    {
        // The label goes back to the old amount although PayReward has already stored the new one;
        // PulseCounter catches it up.
        counter->SetText(std::to_string(oldMoneyCount));
    }
    const engine::Vec2 start = self->ToOwnFrame(startPos);
    engine::TweenManager& tweens = engine::TweenManager::Current();
    for (int i = 0; i < CoinCount; ++i)
    {
        engine::Node* coin = engine::Templates::Instantiate(self->links.moneyTemplate, self->GetNode());
        auto* rect = coin ? coin->GetComponent<engine::RectTransform>() : nullptr;
        // A coin that could not be made, or has no rect, is skipped and the others still fly.
        if (!rect)
        {
            continue;
        }
        // FlyToCounter finds its coins among the children by this name, so the two strings must
        // match.
        coin->SetName("Coin");
        rect->SetAnchors(engine::Vec2(0.5f), engine::Vec2(0.5f));
        rect->SetAnchoredPosition(start);
        // Each axis is drawn on its own, so the coins fill a square reaching 120 units to each
        // side of the start; the z value is dropped below.
        const engine::Vec3 offset(engine::Random::Range(-Spread, Spread), engine::Random::Range(-Spread, Spread),
                                  engine::Random::Range(-Spread, Spread));
        tweens.To(AnchoredPositionOf(rect), start + engine::Vec2(offset), BurstSeconds,
                  {.delay = float(i) * BurstStagger});
    }
    // Both calls carry the component as their target and run in real time, so a changed game speed
    // does not shift them.
    const engine::Ref<engine::Object> target(self);
    tweens.Call(FlyAfterSeconds,
                [anim = engine::Ref<MoneyAnimation>(self)]
                {
                    if (MoneyAnimation* a = anim.Get())
                    {
                        a->FlyToCounter();
                    }
                },
                {.realTime = true, .target = target});
    tweens.Call(CounterAfterSeconds,
                [anim = engine::Ref<MoneyAnimation>(self), newMoneyCount]
                {
                    if (MoneyAnimation* a = anim.Get())
                    {
                        a->PulseCounter(newMoneyCount);
                    }
                },
                {.realTime = true, .target = target});
}

void MoneyAnimation::FlyToCounter()
{
    const engine::RectTransform* counter = links.targetTransform.Get();
    if (!counter)
    {
        return;
    }
    // Worked out when the flight begins rather than when the coins appear, so it follows a counter
    // that has moved meanwhile.
    const engine::Vec2 end = ToOwnFrame(ScreenPosition(*counter));
    engine::Node* own = GetNode();
    for (std::size_t i = 0; i < own->ChildCount(); ++i)
    {
        engine::Node* coin = own->Child(i);
        auto* rect = coin->GetComponent<engine::RectTransform>();
        if (!rect || coin->Name() != "Coin" || coin->IsDestroyed())
        {
            continue;
        }
        // The new name keeps a later FlyToCounter, from a second reward shown soon after, from
        // giving this coin another flight.
        coin->SetName("Flying Coin");
        engine::TweenManager::Current().To(AnchoredPositionOf(rect), end, FlySeconds,
                                           {.onComplete = [c = engine::Ref<engine::Node>(coin)]
                                            {
                                                if (engine::Node* n = c.Get())
                                                {
                                                    engine::Destroy(n);
                                                }
                                            }});
    }
}

void MoneyAnimation::PulseCounter(int newMoneyCount)
{
    engine::Text* label = links.moneyText.Get();
    engine::RectTransform* counter = links.targetTransform.Get();
    if (label)
    {
        label->SetText(std::to_string(newMoneyCount));
    }
    if (!counter)
    {
        return;
    }
    engine::Node* node = counter->GetNode();
    // The pulse is relative to the scale found here: a counter at 0.8 grows to 0.88 and returns to
    // 0.8.
    const engine::Vec3 rest = node->LocalScale();
    engine::TweenManager::Current().Scale(node, rest * 1.1f, 0.1f,
                                          {.onComplete = [n = engine::Ref<engine::Node>(node), rest]
                                           {
                                               if (engine::Node* counterNode = n.Get())
                                               {
                                                   engine::TweenManager::Current().Scale(counterNode, rest, 0.1f);
                                               }
                                           }});
}

void PayReward(int reward, engine::Text* label, const engine::RectTransform* start)
{
    const float old = vantrel::GameCurrencyManager::CurrencyAmount();
    vantrel::GameCurrencyManager::SetCurrencyAmount(old + float(reward));
    if (label)
    {
        label->SetText("+" + std::to_string(reward));
    }
    if (reward > 0)
    {
        // Without a start widget the coins burst from the screen's origin.
        const engine::Vec3 from = start ? MoneyAnimation::ScreenPosition(*start) : engine::Vec3(0.0f);
        // The amount is read back, so the counter ends on what the manager holds: 250 and a reward
        // of 50 count from 250 to 300 if it stores the sum unchanged.
        MoneyAnimation::ShowMoneyAnimation(from, int(old), int(vantrel::GameCurrencyManager::CurrencyAmount()));
    }
}

void MoneyAnimation::ResetForTests()
{
    current.Reset();
}

namespace
{
// Only the registration during static initialisation matters; the value itself is not read.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::MoneyAnimation", &MoneyAnimation::ResetForTests);
} // namespace

} // namespace game
