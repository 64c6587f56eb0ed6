#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine
{
class Node;
}

namespace game
{

/// The worn hands as a turning 3D model, shown beside the shop's tiles. The shop drives it through the two static
/// callbacks: show or hide it, and put the skin of that index on it (the model is rebuilt only for another skin).
class PreviewSkinForShop : public engine::Component
{
public:
    struct Links
    {
        /// The turning parent under which the model is placed.
        engine::Ref<engine::Node> rotForSkinPreview;
    };

    /// One turn of the model takes this long, two thirds of it with the gloves towards the viewer.
    static constexpr float TurnSeconds = 6.0f;

    /// Set to the preview's own operations when it is created (no-ops until then).
    static std::function<void(bool)> ShowSkinPreviewAction;
    static std::function<void(int)> UpdateSkinPreviewAction;

    explicit PreviewSkinForShop(Links links) : links(std::move(links)) {}

    /// Shown, it starts a turn from the front.
    void ShowSkinPreview(bool isActive);
    /// Builds the model of that skin, unless it is the one already shown.
    void UpdateSkinPreview(int skinIndex);

    engine::Node* CurrentSkinPreview() const { return currentSkinPreview.Get(); }
    int CurrentSkinIndexForPreview() const { return currentSkinIndexForPreview; }

    void Awake() override;
    void OnDestroy() override;

    /// Tests and a second run in one process: the callbacks as at process start.
    static void ResetForTests();

private:
    void StartTurn();

    Links links;
    engine::Ref<engine::Node> currentSkinPreview;
    int currentSkinIndexForPreview = -1;
};

} // namespace game
