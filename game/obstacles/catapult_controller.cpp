/*
 * Runs a repeating cycle that puts a core under the spawn node and times the launch effects to go
 * with it. Activate starts or stops the Shoot routine, which makes a core, books Launch through
 * the tween manager and waits for the next round. Launch only plays the puff, sound, vibration and
 * arm swing; the core flies by its own timer.
 */
#include "game/obstacles/catapult_controller.h"

#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/render/particle_effect.h"
#include "engine/tween/tween_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

namespace
{
constexpr float ArmSwing = 70.0f;
}

void CatapultController::Activate(bool isActive)
{
    if (isActive)
    {
        ActivateCatapult();
    }
    else
    {
        DeactivateCatapult();
    }
}

void CatapultController::ActivateCatapult()
{
    // Ends a loop that is already running, so a repeated activation restarts the cycle instead of
    // making cores twice as fast.
    StopRoutine(shootRoutine);
    if (GetNode()->ActiveInHierarchy())
    {
        shootRoutine = StartRoutine(Shoot());
    }
}

void CatapultController::DeactivateCatapult()
{
    StopRoutine(shootRoutine);
    shootRoutine = {};
}

void CatapultController::OnDisable()
{
    DeactivateCatapult();
}

void CatapultController::SetAim(float degrees)
{
    if (engine::Node* spawn = settings.spawnTarget.Get())
    {
        // The angle is set, not added: 30 gives a local X of -30 whatever the aim was before.
        spawn->SetLocalEulerAngles(engine::Vec3(-degrees, 0.0f, 0.0f));
    }
}

engine::Routine CatapultController::Shoot()
{
    co_await engine::NextFrame();
    for (;;)
    {
        if (engine::Node* spawn = settings.spawnTarget.Get())
        {
            if (engine::Templates::Instantiate(settings.coreTemplate, spawn))
            {
                ++coresMade;
            }
        }
        // Real time, like the core's own wait, so both reach 3 s together. A core made at 0 s
        // launches at 3 s and the next appears at about 4 s. Stopping the routine does not cancel
        // a launch already booked here.
        engine::TweenManager::Current().Call(LaunchDelay, [this] { Launch(); },
                                             {.realTime = true, .target = engine::Ref<engine::Object>(this)});
        co_await engine::Wait(ShootInterval);
    }
}

void CatapultController::Launch()
{
    if (engine::ParticleEffect* puff = settings.vfx.Get())
    {
        puff->Stop(true);
        puff->Play();
    }
    vantrel::AudioManager::PlaySfx(GameDataManager::CatapultAudio, 1.0f);
    vantrel::VibrationManager::Vibrate(engine::HapticKind::MediumImpact);
    if (engine::Node* arm = settings.arm.Get())
    {
        engine::TweenManager& tweens = engine::TweenManager::Current();
        // The spins are relative turns, so a leftover one or a tilted start would shift the arm's
        // rest position.
        tweens.KillTweensOf(arm);
        arm->SetLocalEulerAngles(engine::Vec3(0.0f));
        tweens.Spin(arm, engine::Vec3(1.0f, 0.0f, 0.0f), -ArmSwing, engine::Space::Local, 0.12f,
                    {.ease = engine::Ease::OutQuad});
        // Starts at 0.15 s, after the 0.12 s upswing has ended, and brings the arm back to zero at
        // 0.75 s.
        tweens.Spin(arm, engine::Vec3(1.0f, 0.0f, 0.0f), ArmSwing, engine::Space::Local, 0.6f,
                    {.delay = 0.15f, .ease = engine::Ease::InOutSine});
    }
}

} // namespace game
