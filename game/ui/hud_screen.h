#pragma once

#include "engine/core/multicast.h"
#include "engine/core/ref.h"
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

/// The in-game screen: the level's progress bar (filled by the dead), the current and next level numbers at its
/// ends, the boss marker on the bar and the boss health panel. It reads the level controller's counts when it
/// first shows, which is after the level has been placed.
class HudScreen : public vantrel::UIScreen
{
public:
    struct Links
    {
        engine::Ref<engine::Image> bar;
        engine::Ref<engine::Text> currentLevelText;
        engine::Ref<engine::Text> nextLevelText;
        engine::Ref<engine::RectTransform> bossIcon;
        engine::Ref<engine::Node> healthPointPanel;
        engine::Ref<engine::Image> bgForHPpBar;
        engine::Ref<engine::Image> linesHPpBar;
        engine::Ref<engine::Image> hpBar;
    };

    explicit HudScreen(Links links) : links(std::move(links)) {}

    /// Beyond this fraction of the bar the boss marker stops at MaxBossIconX, clear of the level label.
    static constexpr float BossIconLimit = 0.85f;
    static constexpr float MaxBossIconX = 160.0f;

    /// Fills the bar to the share of enemies dead, over half a second.
    void UpdateBar();
    void ActivateHpPanel(bool isActive);
    void UpdateHpPanel(float healthPercent);

    void Awake() override;
    void OnDestroy() override;

private:
    void PlaceBossIcon();
    void FadePanel(float alpha);

    Links links;
};

} // namespace game
