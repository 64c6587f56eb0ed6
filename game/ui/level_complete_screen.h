#pragma once

#include "engine/core/ref.h"
#include "framework/ui/ui_screen.h"

namespace engine
{
class Button;
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

/// The screen of state LevelComplete. Each time it shows it celebrates, reports the win, makes the next level
/// current, opens the rate-us popup when it is due and otherwise its main panel, which pays the level's money
/// with the coin flight and offers to double it for a rewarded video. Its next button loads the next level.
class LevelCompleteScreen : public vantrel::UIScreen
{
public:
    struct Links
    {
        engine::Ref<engine::Text> moneyText;
        engine::Ref<engine::Node> rateUsPopup;
        engine::Ref<engine::Node> mainPanel;
        engine::Ref<engine::RectTransform> target;
        engine::Ref<engine::Node> getX2ActiveButton;
        engine::Ref<engine::Node> getX2InactiveButton;
        engine::Ref<engine::Node> levelCompleteIcon;
        engine::Ref<engine::Node> levelBossCompleteIcon;
        /// Taken out of play while the doubling video runs over the screen.
        engine::Ref<engine::Button> nextButton;
    };

    static constexpr const char* DoubleMoneyPlacement = "get_x2_money";

    explicit LevelCompleteScreen(Links links) : links(std::move(links)) {}

    /// The popup is built after the screen (it closes into it).
    void SetRateUsPopup(engine::Node* popup) { links.rateUsPopup = popup; }

    /// The won level's money: 10 per enemy, 30 per boss and 50 for the level.
    static int LevelReward();
    /// Whether the rate-us popup opens before the main panel (read after the level has been advanced).
    static bool RateUsIsDue();

    /// Shows the result, pays the money; also called by the rate-us popup when it closes.
    void ShowMainPanel();
    void OnNextButtonClick();
    void OnGetX2ButtonClick();
    /// The rewarded video's close: on success the money is paid a second time.
    void GetMoneyBonus(bool success);

    bool MoneyBonusActivated() const { return moneyBonusActivated; }

    void OnEnable() override;
    void Update() override;

private:
    void CalculateMoney();

    Links links;
    bool moneyBonusActivated = false;
};

} // namespace game
