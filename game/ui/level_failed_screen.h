#pragma once

#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween_handle.h"
#include "framework/ui/ui_screen.h"

namespace engine
{
class Image;
class Node;
class RectTransform;
class Text;
} // namespace engine

namespace game
{

/// The screen of state LevelFailed. While a rewarded video is available and the player has not been revived
/// in this attempt it first offers a revive: a countdown bar runs, a decline button shows after a second, and
/// a watched video puts the player back where it stopped. Otherwise, or once the offer is declined or runs
/// out, the failure is final: the attempt is reported, the money for the enemies killed is paid (no level
/// bonus) and the restart button reloads the same level.
class LevelFailedScreen : public vantrel::UIScreen
{
public:
    struct Links
    {
        engine::Ref<engine::Text> moneyText;
        engine::Ref<engine::RectTransform> target;
        engine::Ref<engine::Node> mainPanel;
        engine::Ref<engine::Node> revivePanel;
        engine::Ref<engine::Node> reviveActiveButton;
        engine::Ref<engine::Node> reviveInactiveButton;
        engine::Ref<engine::Image> reviveBar;
        engine::Ref<engine::Image> avdIcon;
        engine::Ref<engine::Node> noThanksButton;
    };

    static constexpr const char* RevivePlacement = "revive";
    /// Real seconds before the decline button shows, then game seconds of the countdown.
    static constexpr double NoThanksAfterSeconds = 1.0;
    static constexpr double CountdownSeconds = 3.0;

    explicit LevelFailedScreen(Links links) : links(std::move(links)) {}

    /// The failed attempt's money: 10 per enemy and 30 per boss killed.
    static int FailureReward();
    /// The share of the enemies killed, in whole percent (bosses not counted).
    static int Progress();

    void OnReviveButtonClick();
    void OnNoThanksButtonClick();
    void OnRestartButtonClick();
    /// The rewarded video's close: play resumes on success, the failure becomes final otherwise.
    void Revive(bool success);

    bool IsRevived() const { return isRevived; }

    void OnEnable() override;
    void Update() override;

private:
    engine::Routine Countdown();
    void MakeFailureFinal();

    Links links;
    engine::RoutineHandle reviveRoutine;
    engine::TweenHandle reviveBarTween;
    bool isRevived = false;
    bool canSoundOnContinueButton = true;
};

} // namespace game
