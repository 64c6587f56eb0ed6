#pragma once

#include <functional>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "framework/core/game_state.h"
#include "game/data/special_skin_type.h"

namespace engine
{
class Node;
}

namespace game
{

class SpecialSkinCard;

/// The wheel of the special-skin reward panel: every special skin of the offered kind stands as a card around a
/// vertical axis, face hidden. Taking the reward reveals the faces and spins the wheel (one full turn and on to the
/// drawn card, slowing down) so that the drawn card stops in front, under the panel's pointer; when it stops, the
/// robots and the shooter switch to the special skin or rope.
class PreviewSpecialSkinReward : public engine::Component
{
public:
    struct Links
    {
        /// Resource path of the card template (its SpecialSkinCard sits on a child, out at the wheel's rim).
        const char* skinPreviewTemplate = nullptr;
        /// The wheel's axis: the cards are its children; the spin turns it.
        engine::Ref<engine::Node> root;
    };

    /// How far the axis is raised for ropes, whose cards are taller.
    static constexpr float RopeRaise = 0.2f;

    /// Set to the wheel's own operations when it is created.
    static std::function<void(SpecialSkinType)> InitializePreviewSpecialSkinsAction;
    static std::function<void(float)> ShowUnlockSkinAnimationAction;
    /// Raised when the spin ends: every robot (and the shooter) takes the special skin (rope) at once.
    static inline engine::Multicast<> ActivateSpecialEnemySkinAction;
    static inline engine::Multicast<> ActivateSpecialRopeSkinAction;

    explicit PreviewSpecialSkinReward(Links links) : links(std::move(links)) {}

    /// Shows the wheel with one hidden card per special skin of the kind.
    void InitializePreviewSpecialSkins(SpecialSkinType type);
    /// Reveals the faces and spins to the drawn skin over `time` seconds.
    void ShowUnlockSkinAnimation(float time);

    float Step() const { return step; }
    SpecialSkinType Type() const { return specialSkinType; }
    const std::vector<engine::Ref<SpecialSkinCard>>& Cards() const { return specialSkinPreviews; }
    engine::Node* Root() const { return links.root.Get(); }

    void Awake() override;
    void OnDestroy() override;

    /// Tests and a second run in one process: the callbacks as at process start (no-ops).
    static void ResetForTests();

private:
    void GameStateChange(vantrel::GameState state);
    void SpinEnded(SpecialSkinType type);

    Links links;
    float step = 0.0f;
    SpecialSkinType specialSkinType = SpecialSkinType::EnemySkin;
    std::vector<engine::Ref<SpecialSkinCard>> specialSkinPreviews;
    /// Where the axis stands when the wheel is created (the rope raise is measured from it, never added twice).
    engine::Vec3 rootRest{0.0f};
};

} // namespace game
