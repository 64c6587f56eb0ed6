/*
 * Shows the level's progress and the boss's health by turning GameManager's counts and events into
 * fills, fades and positions. Awake takes a first reading and binds three static hooks;
 * GameManager then calls in through them, and OnDestroy unbinds them. The enemy count must be
 * known before Awake, because the boss marker is placed only there. Every link may be empty and is
 * tested before use.
 */
#include "game/ui/hud_screen.h"

#include <string>

#include "engine/core/node.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/controllers/game_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/screen_widgets.h"

namespace game
{

namespace
{

constexpr float PanelFadeSeconds = 0.3f;
/// From this level on the numbers are sized to fit their circles.
constexpr int AutoSizeFromLevel = 99;

} // namespace

void HudScreen::Awake()
{
    PlaceBossIcon();
    if (engine::Image* bar = links.bar.Get())
    {
        bar->SetFillAmount(0.0f);
    }
    const int level = GameDataManager::CurrentLevel();
    // The limit is 99 rather than 100 because the second label shows the level plus one: at level
    // 99 it already reads 100. Both labels change together.
    for (engine::Text* label : {links.currentLevelText.Get(), links.nextLevelText.Get()})
    {
        if (label && level >= AutoSizeFromLevel)
        {
            // The present font size becomes the upper bound, so numbers can shrink, down to 20,
            // but not grow.
            label->SetAutoSize(true, 20.0f, label->Settings().fontSize);
        }
    }
    if (engine::Text* label = links.currentLevelText.Get())
    {
        label->SetText(std::to_string(level));
    }
    if (engine::Text* label = links.nextLevelText.Get())
    {
        label->SetText(std::to_string(level + 1));
    }
    if (engine::Node* panel = links.healthPointPanel.Get())
    {
        // The panel stays hidden until ActivateHpPanelAction is raised.
        panel->SetActive(false);
    }
    GameManager::UpdateBar.Add<&HudScreen::UpdateBar>(this);
    // Clearing first leaves this HUD as the sole receiver of the two panel hooks. UpdateBar is not
    // cleared, so its other receivers stay bound.
    GameManager::ActivateHpPanelAction.Clear();
    GameManager::ActivateHpPanelAction.Add<&HudScreen::ActivateHpPanel>(this);
    GameManager::UpdateHpPanelAction.Clear();
    GameManager::UpdateHpPanelAction.Add<&HudScreen::UpdateHpPanel>(this);
}

void HudScreen::OnDestroy()
{
    GameManager::UpdateBar.Remove<&HudScreen::UpdateBar>(this);
    // A hook left bound to a destroyed HUD would call into freed memory; until the next HUD connects, a raise
    // reaches no one.
    GameManager::ActivateHpPanelAction.RemoveReceiver(this);
    GameManager::UpdateHpPanelAction.RemoveReceiver(this);
}

// Puts the marker where the bar's fill will end when all but one are dead. With a 400 wide bar and
// a count of 5, f is 0.8 and x is -200 + 320 = 120. With a count of 20, f is 0.95, past
// BossIconLimit, so x is 160 instead of 180.
void HudScreen::PlaceBossIcon()
{
    engine::RectTransform* icon = links.bossIcon.Get();
    if (!icon)
    {
        return;
    }
    const int count = GameManager::EnemiesCount();
    // A count of zero would divide by zero below, so the marker is hidden then too.
    if (!GameManager::IsBossFightLevel() || count <= 0)
    {
        icon->GetNode()->SetActive(false);
        return;
    }
    icon->GetNode()->SetActive(true);
    const float f = float(count - 1) / float(count);
    const engine::Image* bar = links.bar.Get();
    const float w = bar ? bar->GetComponent<engine::RectTransform>()->Size().x : 0.0f;
    const float x = f > BossIconLimit ? MaxBossIconX : -0.5f * w + f * w;
    icon->SetAnchoredPosition(engine::Vec2(x, icon->AnchoredPosition().y));
}

void HudScreen::UpdateBar()
{
    engine::Image* bar = links.bar.Get();
    const int count = GameManager::EnemiesCount();
    if (!bar || count <= 0)
    {
        return;
    }
    // Worked out from the running totals and not added up per call, so each call heads for the
    // right share: 3 dead of 5 gives 0.6.
    const float share = float(GameManager::EnemiesDead() + GameManager::BossesDead()) / float(count);
    engine::TweenManager::Current().To(FillOf(bar), share, 0.5f);
}

void HudScreen::ActivateHpPanel(bool isActive)
{
    if (engine::Node* panel = links.healthPointPanel.Get())
    {
        panel->SetActive(isActive);
    }
    for (engine::Image* image : {links.bgForHPpBar.Get(), links.linesHPpBar.Get(), links.hpBar.Get()})
    {
        if (image)
        {
            // White leaves the sprites' own colours unchanged. Starting again from alpha 0 also
            // undoes the state FadePanel left after an earlier boss.
            image->SetColor(engine::Vec4(1.0f, 1.0f, 1.0f, 0.0f));
            engine::TweenManager::Current().Fade(ColourOf(image), 1.0f, PanelFadeSeconds,
                                                 {.ease = engine::Ease::InOutSine});
        }
    }
    if (engine::Image* hp = links.hpBar.Get())
    {
        // Set at once, without a tween, so that a new boss starts with a full bar.
        hp->SetFillAmount(1.0f);
    }
}

// Despite its name, healthPercent is a fraction from 0 to 1, used directly as the fill: 0.4 leaves
// two fifths of the bar.
void HudScreen::UpdateHpPanel(float healthPercent)
{
    engine::Image* hp = links.hpBar.Get();
    if (!hp)
    {
        return;
    }
    // The tween may finish after the HUD is gone, so the callback holds a reference it can test
    // instead of a bare pointer.
    const engine::Ref<HudScreen> self(this);
    engine::TweenManager::Current().To(FillOf(hp), healthPercent, PanelFadeSeconds,
                                       {.ease = engine::Ease::InOutSine,
                                        .onComplete = [self, healthPercent]
                                        {
                                            // Tests the value passed in, so the caller must send
                                            // exactly 0 for a dead boss; a tiny remainder keeps
                                            // the panel up. The fade starts once the bar has
                                            // drained.
                                            if (HudScreen* hud = self.Get(); hud && healthPercent == 0.0f)
                                            {
                                                hud->FadePanel(0.0f);
                                            }
                                        }});
}

void HudScreen::FadePanel(float alpha)
{
    for (engine::Image* image : {links.bgForHPpBar.Get(), links.linesHPpBar.Get(), links.hpBar.Get()})
    {
        if (image)
        {
            engine::TweenManager::Current().Fade(ColourOf(image), alpha, PanelFadeSeconds,
                                                 {.ease = engine::Ease::InOutSine});
        }
    }
}

} // namespace game
