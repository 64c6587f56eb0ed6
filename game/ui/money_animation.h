#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

/// The coins that burst out of an end screen and fly into the money counter. The component in the screens'
/// canvas publishes its links when it wakes, so that the end screens reach it through the static
/// ShowMoneyAnimation.
class MoneyAnimation : public engine::Component
{
public:
    struct Links
    {
        /// The money counter the coins fly to.
        engine::Ref<engine::RectTransform> targetTransform;
        /// The template path of one coin (a widget).
        std::string moneyTemplate;
        /// The money counter's label.
        engine::Ref<engine::Text> moneyText;
    };

    explicit MoneyAnimation(Links links) : links(std::move(links)) {}

    /// Ten coins from `startPos` (screen pixels) spread out, then fly to the counter; the counter shows
    /// `oldMoneyCount` at once and `newMoneyCount` with a pulse a second later (real time).
    static void ShowMoneyAnimation(engine::Vec3 startPos, int oldMoneyCount, int newMoneyCount);

    /// Where a widget's centre is on the screen, in pixels; what the end screens pass as the start.
    static engine::Vec3 ScreenPosition(const engine::RectTransform& widget);

    static constexpr int CoinCount = 10;

    /// Forgets the current animation (registered with engine::ResetRegistry).
    static void ResetForTests();

    void Awake() override;

private:
    /// A screen point in the frame of this component's widget (where its coins are placed).
    engine::Vec2 ToOwnFrame(engine::Vec3 screenPoint) const;
    void FlyToCounter();
    void PulseCounter(int newMoneyCount);

    Links links;

    static inline engine::Ref<MoneyAnimation> current;
};

/// Pays an end screen's reward: adds it to the money, writes "+" and the reward on `label` and, for a reward
/// above 0, flies the coins from `start` to the counter.
void PayReward(int reward, engine::Text* label, const engine::RectTransform* start);

} // namespace game
