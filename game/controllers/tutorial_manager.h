#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// The tutorial of the first two levels, on the location's root: its hints float in the level, turned to the
/// camera. The first hint (what to hook first) shows until an enemy is hooked, then the others (what to hook
/// second) until something deadly is; the shoot controller reports each step.
class TutorialManager : public engine::Component
{
public:
    struct Hint
    {
        std::string text;
        /// Relative to the location's root.
        engine::Vec3 position{0.0f};
    };

    /// The first hint becomes the first panel, the others the second panels.
    explicit TutorialManager(std::vector<Hint> hints = {}) : hints(std::move(hints)) {}

    const std::vector<Hint>& Hints() const { return hints; }

    /// Shows the first panel and hides the second ones.
    void ResetPanels();
    /// Step 1 (an enemy hooked) shows the second panels; step 2 (something deadly hooked) hides them all and
    /// reports the location's tutorial once per install. Other values do nothing.
    void Hit(int hitCount);

    engine::Node* TutorialPanel1() const { return tutorialPanel1.Get(); }
    std::vector<engine::Node*> TutorialPanels2() const;

    void Awake() override;
    void LateUpdate() override;

private:
    void ShowPanels(bool first, bool second);

    std::vector<Hint> hints;
    engine::Ref<engine::Node> tutorialPanel1;
    std::vector<engine::Ref<engine::Node>> tutorialPanels2;
    engine::Ref<engine::Node> cameraTransform;
};

} // namespace game
