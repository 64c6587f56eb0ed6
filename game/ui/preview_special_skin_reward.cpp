/*
 * Builds a wheel of special-skin cards and spins it to the drawn one.
 * InitializePreviewSpecialSkins has to run first: it clears the previous cards, puts the axis back
 * and spaces one card per skin evenly around it, leaving the angle between cards in `step`.
 * ShowUnlockSkinAnimation then reveals the cards and turns the axis by an amount worked out from
 * `step` and the drawn index. When the spin completes, SpinEnded raises the event for that kind,
 * and its listeners do the actual switch. Other code reaches the wheel through static callbacks
 * that Awake fills.
 */
#include "game/ui/preview_special_skin_reward.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/reset_registry.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/tween/tween_manager.h"
#include "framework/core/game_state_manager.h"
#include "game/data/game_data_manager.h"
#include "game/ui/special_skin_card.h"

namespace game
{

std::function<void(SpecialSkinType)> PreviewSpecialSkinReward::InitializePreviewSpecialSkinsAction =
    [](SpecialSkinType) {};
std::function<void(float)> PreviewSpecialSkinReward::ShowUnlockSkinAnimationAction = [](float) {};

namespace
{

struct CardLook
{
    float scaleFactor;
    float scaleX;
};

/// Enemy previews are square; rope previews are tall and narrow.
CardLook LookOf(SpecialSkinType type)
{
    return type == SpecialSkinType::EnemySkin ? CardLook{1.0f, 0.8545f} : CardLook{1.4f, 0.7258f};
}

/// The number of special skins of the kind; an unknown kind is an error and counts none.
int CountOf(SpecialSkinType type)
{
    // There is no default case, so a value outside the two kinds falls through to the error below.
    switch (type)
    {
    case SpecialSkinType::EnemySkin:
        return int(GameDataManager::SpecialEnemySkins().size());
    case SpecialSkinType::RopeSkin:
        return int(GameDataManager::SpecialRopeSkins().size());
    }
    engine::Log::Error("Error?");
    return 0;
}

} // namespace

void PreviewSpecialSkinReward::Awake()
{
    InitializePreviewSpecialSkinsAction = [self = engine::Ref<PreviewSpecialSkinReward>(this)](SpecialSkinType type)
    {
        if (PreviewSpecialSkinReward* wheel = self.Get())
        {
            wheel->InitializePreviewSpecialSkins(type);
        }
    };
    ShowUnlockSkinAnimationAction = [self = engine::Ref<PreviewSpecialSkinReward>(this)](float time)
    {
        if (PreviewSpecialSkinReward* wheel = self.Get())
        {
            wheel->ShowUnlockSkinAnimation(time);
        }
    };
    // Subscribed with the plain `this`, so OnDestroy has to remove the same method again. The
    // subscription stays while the node is inactive.
    vantrel::GameStateManager::OnGameStateChange.Add<&PreviewSpecialSkinReward::GameStateChange>(this);
    if (engine::Node* axis = links.root.Get())
    {
        // Read before any rope raise has been applied; later set-ups start from this position.
        rootRest = axis->LocalPosition();
    }
    GetNode()->SetActive(false);
}

void PreviewSpecialSkinReward::OnDestroy()
{
    vantrel::GameStateManager::OnGameStateChange.Remove<&PreviewSpecialSkinReward::GameStateChange>(this);
}

void PreviewSpecialSkinReward::GameStateChange(vantrel::GameState state)
{
    if (state == vantrel::GameState::Game)
    {
        // Entering play puts the wheel away, whatever it was showing.
        GetNode()->SetActive(false);
    }
}

void PreviewSpecialSkinReward::InitializePreviewSpecialSkins(SpecialSkinType type)
{
    // Awake and GameStateChange leave the node inactive, so each set-up switches it on again.
    GetNode()->SetActive(true);
    for (const engine::Ref<SpecialSkinCard>& card : specialSkinPreviews)
    {
        if (SpecialSkinCard* c = card.Get())
        {
            // The card's component sits on a child of the instantiated template.
            GetNode()->GetScene().Destroy(c->GetNode()->Parent() ? c->GetNode()->Parent() : c->GetNode());
        }
    }
    // The list must match the wheel being built, since ShowUnlockSkinAnimation reveals each card
    // in it and takes an empty list as nothing to spin.
    specialSkinPreviews.clear();
    specialSkinType = type;
    const int count = CountOf(type);
    engine::Node* axis = links.root.Get();
    if (axis)
    {
        // An earlier spin leaves the axis turned. The drawn card only ends in front if the spin
        // starts from no rotation, so it is undone here.
        axis->SetLocalRotation(engine::IdentityRotation);
        axis->SetLocalPosition(rootRest);
        if (type == SpecialSkinType::RopeSkin)
        {
            axis->SetLocalPosition(rootRest + axis->LocalRotation() * engine::Vec3(0.0f, RopeRaise, 0.0f));
        }
    }
    if (count == 0)
    {
        // With no skins there is nothing to divide by; the wheel stays empty and a later spin
        // stops at its own check.
        step = 0.0f;
        return;
    }
    // Eight skins give 45 degrees, so card 3 is placed at 135.
    step = 360.0f / float(count);
    const CardLook look = LookOf(type);
    for (int i = 0; i < count; ++i)
    {
        // Made already turned to its place round the axis, so that the card's first position (from which it
        // ticks the pointer) is where it stands, not where card 0 does.
        const engine::Quat turn = glm::angleAxis(glm::radians(step * float(i)), engine::Vec3(0.0f, 1.0f, 0.0f));
        engine::Node* pivot = axis ? engine::Templates::Instantiate(links.skinPreviewTemplate, axis, axis->Position(),
                                                                    axis->Rotation() * turn)
                                   : nullptr;
        SpecialSkinCard* card = pivot ? pivot->GetComponentInChildren<SpecialSkinCard>(true) : nullptr;
        // A missing axis, template or card component all end up here. Each card uses the same
        // template, so the loop stops at the first failure.
        if (!card)
        {
            engine::Log::Error(std::string("The special skin card template \"") +
                               (links.skinPreviewTemplate ? links.skinPreviewTemplate : "") + "\" has no card");
            return;
        }
        card->SetSkinIndex(i, type, look.scaleFactor, look.scaleX);
        // Cards are added in index order, so position i in the list is skin i of the kind.
        specialSkinPreviews.emplace_back(card);
    }
}

void PreviewSpecialSkinReward::ShowUnlockSkinAnimation(float time)
{
    GetNode()->SetActive(true);
    for (const engine::Ref<SpecialSkinCard>& card : specialSkinPreviews)
    {
        if (SpecialSkinCard* c = card.Get())
        {
            // Faces are revealed before the checks below, so they show even when no spin follows.
            c->ShowSkin();
        }
    }
    const SpecialSkinType type = specialSkinType;
    // The drawn index is read from the game data, so the draw has to be made before this call.
    const int drawn = type == SpecialSkinType::EnemySkin ? GameDataManager::CurrentSpecialEnemySkinIndex()
                                                         : GameDataManager::CurrentSpecialRopeSkinIndex();
    engine::Node* axis = links.root.Get();
    if (!axis || specialSkinPreviews.empty() || drawn < 0)
    {
        // Nothing to spin to (no skin of the kind was drawn): the robots and the shooter keep what they wear.
        engine::Log::Error("Error?");
        return;
    }
    // One full turn plus the drawn card's own angle. With a step of 45 and card 3 drawn that is
    // 360 + 135 = 495 degrees; turning the opposite way to the placing, it takes the card from 135
    // to -360, which is the front.
    const float degrees = 360.0f + step * float(drawn);
    // The kind is captured at the start, so the event raised at the end belongs to the skins that
    // were spun even if the wheel has been set up for the other kind meanwhile.
    engine::TweenManager::Current().Spin(axis, engine::Vec3(0.0f, -1.0f, 0.0f), degrees, engine::Space::Local, time,
                                         {.ease = engine::Ease::OutCubic,
                                          .onComplete = [self = engine::Ref<PreviewSpecialSkinReward>(this), type]
                                          {
                                              if (PreviewSpecialSkinReward* wheel = self.Get())
                                              {
                                                  wheel->SpinEnded(type);
                                              }
                                          }});
}

void PreviewSpecialSkinReward::SpinEnded(SpecialSkinType type)
{
    switch (type)
    {
    case SpecialSkinType::RopeSkin:
        // The wheel changes no skin itself; it only tells the listeners that the moment has come.
        ActivateSpecialRopeSkinAction.Raise();
        return;
    case SpecialSkinType::EnemySkin:
        ActivateSpecialEnemySkinAction.Raise();
        return;
    }
    engine::Log::Error("Error?");
}

void PreviewSpecialSkinReward::ResetForTests()
{
    InitializePreviewSpecialSkinsAction = [](SpecialSkinType) {};
    ShowUnlockSkinAnimationAction = [](float) {};
    // The events are static and outlive the wheel, so listeners from an earlier run are dropped
    // here.
    ActivateSpecialEnemySkinAction.Clear();
    ActivateSpecialRopeSkinAction.Clear();
}

namespace
{
// Registered during static initialisation, so the reset is known without a wheel ever being
// created.
[[maybe_unused]] const bool resetRegistered =
    engine::ResetRegistry::Add("game::PreviewSpecialSkinReward", &PreviewSpecialSkinReward::ResetForTests);
} // namespace

} // namespace game
