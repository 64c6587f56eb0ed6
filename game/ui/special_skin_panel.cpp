/*
 * Drives the special-skin offer from choice to level start. SetSpecialSkinType fixes the kind and
 * prepares the wheel, GetSkin activates a skin of that kind and starts the spin, and a delayed
 * call then brings up the next button. Both next and no thanks end in StartLevel, which hands over
 * to the main menu. During the spin the cards reach the pointer through the static
 * RotateArrowAction, which Awake binds to this panel.
 */
#include "game/ui/special_skin_panel.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "game/data/game_data_manager.h"
#include "game/ui/main_menu_screen.h"
#include "game/ui/preview_special_skin_reward.h"
#include "game/ui/screen_widgets.h"

namespace game
{

// Starts as a no-op, so a card may call it before a panel has woken.
std::function<void()> SpecialSkinPanel::RotateArrowAction = [] {};

namespace
{

constexpr float TickOutSeconds = 0.1f;
constexpr float TickBackSeconds = 0.2f;

} // namespace

void SpecialSkinPanel::Awake()
{
    // The static callback can outlive the panel, so it holds a Ref and does nothing once that no
    // longer resolves. With several panels, the last one to wake gets the ticks.
    RotateArrowAction = [self = engine::Ref<SpecialSkinPanel>(this)]
    {
        if (SpecialSkinPanel* panel = self.Get())
        {
            panel->RotateArrow();
        }
    };
}

void SpecialSkinPanel::OnDestroy()
{
    // CurrentOrNull rather than Current, because the panel may be destroyed when there is no tween
    // manager.
    engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull();
    if (engine::Node* arrow = links.arrow.Get(); arrow && tweens)
    {
        tweens->KillTweensOf(arrow);
    }
}

void SpecialSkinPanel::SetSpecialSkinType(SpecialSkinType type)
{
    // GetSkin branches on this stored kind, so it must match the one the wheel is prepared with on
    // the next line.
    specialSkinType = type;
    PreviewSpecialSkinReward::InitializePreviewSpecialSkinsAction(type);
    SetShown(links.newSkinPanelIcon, type == SpecialSkinType::EnemySkin);
    SetShown(links.newWeaponPanelIcon, type == SpecialSkinType::RopeSkin);
}

void SpecialSkinPanel::OnGetSkinButtonClick()
{
    ButtonFeedback();
    GetSkin();
}

void SpecialSkinPanel::GetSkin()
{
    switch (specialSkinType)
    {
    case SpecialSkinType::RopeSkin:
        GameDataManager::ActivateSpecialRopeSkin();
        break;
    case SpecialSkinType::EnemySkin:
        GameDataManager::ActivateSpecialEnemySkin();
        break;
    default:
        engine::Log::Error("Error?");
        break;
    }
    ShowUnlockSkinAnimation();
    // With both offer buttons gone, a second tap cannot activate another skin during the spin, nor
    // can the offer be declined after it was taken.
    for (const auto& button : {links.getSkinButton, links.noThanksButton})
    {
        if (engine::Button* b = button.Get())
        {
            b->GetNode()->SetActive(false);
        }
    }
}

void SpecialSkinPanel::ShowUnlockSkinAnimation()
{
    PreviewSpecialSkinReward::ShowUnlockSkinAnimationAction(UnlockSeconds);
    // Real time: the button comes when the spin is over, whatever the time scale.
    engine::TweenManager::Current().Call(UnlockSeconds,
                                         [next = links.nextButton]
                                         {
                                             if (engine::Button* button = next.Get())
                                             {
                                                 button->GetNode()->SetActive(true);
                                             }
                                         },
                                         {.realTime = true, .target = engine::Ref<engine::Object>(this)});
}

void SpecialSkinPanel::OnNextButtonClick()
{
    ButtonFeedback();
    StartLevel();
}

void SpecialSkinPanel::OnNoThanksSkinButtonClick()
{
    // Declining gives no click: the offer is gone, its level moved on already.
    StartLevel();
}

void SpecialSkinPanel::StartLevel()
{
    // Without a screen node, or without a MainMenuScreen on it, the click does nothing.
    engine::Node* screen = links.mainMenuScreen.Get();
    if (MainMenuScreen* menu = screen ? screen->GetComponent<MainMenuScreen>() : nullptr)
    {
        menu->PlayGame();
    }
}

void SpecialSkinPanel::RotateArrow()
{
    engine::Node* arrow = links.arrow.Get();
    if (!arrow)
    {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // A tick lasts 0.1 + 0.2 = 0.3 seconds and the next card may cross sooner. Dropping the
    // running tick keeps two sequences from turning the arrow at once.
    tweens.KillTweensOf(arrow);
    engine::TweenSequence tick = tweens.Sequence();
    tick.Append(tweens.RotateLocal(arrow, engine::Vec3(0.0f, 0.0f, TickDegrees), TickOutSeconds,
                                   {.ease = engine::Ease::OutCubic}));
    // The way back aims at angle zero, not at a relative turn, so ticks cut short do not add up to
    // a lasting tilt.
    tick.Append(tweens.RotateLocal(arrow, engine::Vec3(0.0f), TickBackSeconds, {.ease = engine::Ease::OutCubic}));
}

void SpecialSkinPanel::ResetForTests()
{
    RotateArrowAction = [] {};
}

namespace
{
// Nothing reads this constant; its initialisation is what registers the reset before the program
// needs it.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::SpecialSkinPanel", &SpecialSkinPanel::ResetForTests);
} // namespace

} // namespace game
