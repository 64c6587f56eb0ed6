/*
 * Shows a hands skin on a turntable that spins for as long as the preview is open. Awake points
 * the two static callbacks at this component and hides its node, so callers need no pointer to it.
 * Showing it restarts the spin from the front, while choosing a skin swaps the model under the
 * turntable; the two are independent and may come in either order. The spin never ends by itself,
 * so OnDestroy stops it.
 */
#include "game/ui/preview_skin_for_shop.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/tween/tween_manager.h"
#include "game/data/game_data_manager.h"
#include "game/rigs/hands_rig.h"

namespace game
{

// Filled with empty functions because calling a std::function that holds nothing throws; a call
// before Awake simply does nothing.
std::function<void(bool)> PreviewSkinForShop::ShowSkinPreviewAction = [](bool) {};
std::function<void(int)> PreviewSkinForShop::UpdateSkinPreviewAction = [](int) {};

void PreviewSkinForShop::Awake()
{
    // The callback outlives the component, so it holds a checked reference instead of `this`.
    ShowSkinPreviewAction = [self = engine::Ref<PreviewSkinForShop>(this)](bool isActive)
    {
        if (PreviewSkinForShop* preview = self.Get())
        {
            preview->ShowSkinPreview(isActive);
        }
    };
    UpdateSkinPreviewAction = [self = engine::Ref<PreviewSkinForShop>(this)](int skinIndex)
    {
        if (PreviewSkinForShop* preview = self.Get())
        {
            preview->UpdateSkinPreview(skinIndex);
        }
    };
    GetNode()->SetActive(false);
}

void PreviewSkinForShop::OnDestroy()
{
    // The tween manager may already be gone at shutdown, hence the lookup that can return null.
    if (engine::TweenManager* tweens = engine::TweenManager::CurrentOrNull())
    {
        if (engine::Node* turntable = links.rotForSkinPreview.Get())
        {
            tweens->KillTweensOf(turntable);
        }
    }
}

void PreviewSkinForShop::ShowSkinPreview(bool isActive)
{
    // Only a change from hidden to shown restarts the turn; showing an open preview again leaves
    // it running.
    if (isActive && !GetNode()->ActiveSelf())
    {
        StartTurn();
    }
    GetNode()->SetActive(isActive);
}

void PreviewSkinForShop::StartTurn()
{
    engine::Node* turntable = links.rotForSkinPreview.Get();
    if (!turntable)
    {
        return;
    }
    // Each opening of the shop starts on the gloves towards the player. The turn eases in and out: slow while the
    // gloves face the viewer, quick round the back.
    engine::TweenManager& tweens = engine::TweenManager::Current();
    // Hiding does not stop the endless spin, so the old one is removed here before another starts
    // on the same node.
    tweens.KillTweensOf(turntable);
    turntable->SetLocalRotation(engine::IdentityRotation);
    // With this easing the turntable passes 90 degrees after 2 s and 270 after 4 s of the 6, which
    // leaves 2 + 2 = 4 s with the front towards the viewer.
    tweens.Spin(turntable, engine::Vec3(0.0f, 1.0f, 0.0f), 360.0f, engine::Space::Local, TurnSeconds,
                {.ease = engine::Ease::InOutSine, .loops = engine::InfiniteLoops});
}

void PreviewSkinForShop::UpdateSkinPreview(int skinIndex)
{
    // The index alone is not enough: if the model is gone or was never built, the same skin is
    // built again.
    if (skinIndex == currentSkinIndexForPreview && currentSkinPreview.Get())
    {
        return;
    }
    const std::vector<HandsData>& skins = GameDataManager::Hands();
    // A bad index is logged before anything is destroyed, so the model on show stays.
    if (skinIndex < 0 || skinIndex >= int(skins.size()))
    {
        engine::Log::Error("No hands skin " + std::to_string(skinIndex) + " to preview among the " +
                           std::to_string(skins.size()));
        return;
    }
    if (engine::Node* old = currentSkinPreview.Get())
    {
        GetNode()->GetScene().Destroy(old);
    }
    const HandsData& skin = skins[std::size_t(skinIndex)];
    engine::Node* model = engine::Templates::Instantiate(skin.HandsTemplate(), links.rotForSkinPreview.Get());
    currentSkinPreview = model;
    // Recorded even when no model came back; the empty reference then makes the next call for this
    // skin try again.
    currentSkinIndexForPreview = skinIndex;
    if (!model)
    {
        engine::Log::Error("No hands template \"" + skin.HandsTemplate() + "\" for the skin " + skin.Name());
        return;
    }
    // At the turntable's centre, unturned: the turntable does the turning.
    model->SetLocalPosition(engine::Vec3(0.0f));
    model->SetLocalRotation(engine::IdentityRotation);
    if (HandsRig* rig = model->GetComponentInChildren<HandsRig>(true))
    {
        rig->ApplySkin(skin);
    }
}

void PreviewSkinForShop::ResetForTests()
{
    ShowSkinPreviewAction = [](bool) {};
    UpdateSkinPreviewAction = [](int) {};
}

namespace
{
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::PreviewSkinForShop", &PreviewSkinForShop::ResetForTests);
} // namespace

} // namespace game
