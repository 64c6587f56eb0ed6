/*
 * Starts the bounce animation and its sound when a node tagged as an enemy touches the pad. A
 * contact counts only while the rest clip is playing and the last trigger is not too recent; other
 * contacts are dropped, not queued.
 */
#include "game/obstacles/trampoline_controller.h"

#include "engine/animation/animator.h"
#include "engine/core/node.h"
#include "engine/physics/collision.h"
#include "engine/time/time.h"
#include "framework/services/audio_manager.h"
#include "game/controllers/tags.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{
constexpr engine::AnimatorKey BounceKey{TrampolineController::TrampolineTrigger};
constexpr double MinBounceGap = 0.1;
} // namespace

TrampolineController::TrampolineController(engine::Animator* animator) : animator(animator)
{
}

void TrampolineController::OnCollisionEnter(const engine::Collision& collision)
{
    engine::Animator* pad = animator.Get();
    if (!pad || !collision.node || !collision.node->CompareTag(Tags::Enemy) || pad->CurrentClipName(0) != RestClip)
    {
        return;
    }
    const double now = engine::Time::RealTime();
    // A negative triggeredAt means no bounce yet. After a trigger at 5.00 s, a contact at 5.05 s
    // is ignored even though the rest clip may still be reported.
    if (triggeredAt >= 0.0 && now - triggeredAt < MinBounceGap)
    {
        return; // triggered in this frame or the last: the bounce has not shown in the clip yet
    }
    triggeredAt = now;
    vantrel::AudioManager::PlaySfx(GameDataManager::TrampolineAudio, 1.0f);
    pad->SetTrigger(BounceKey);
    ++bounces;
}

} // namespace game
