/*
 * Carries one rope from its first shot to its end: Shoot fires the two ends in turn, Update keeps
 * the unfired tail in the hand and pays rope out, and LateUpdate passes the simulated points to
 * the drawing. Hooks are counted in hitCount, and the second one activates both ends, registers
 * the rope and may reel it in. DestroyRope can be reached from several of these paths, even in the
 * middle of another step, so isDestroyed guards it and is read again after each activation.
 */
#include "game/controllers/rope_controller.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/rope_renderer.h"
#include "engine/rope/rope.h"
#include "engine/time/time.h"
#include "framework/core/game_state_manager.h"
#include "framework/services/audio_manager.h"
#include "framework/services/vibration_manager.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/ropes_manager.h"
#include "game/data/game_data_manager.h"

namespace game
{

void RopeController::Initialize(PlayerShootController* playerShootController)
{
    for (EndOfRopeController* end : {FirstEnd(), SecondEnd()})
    {
        if (end)
        {
            end->Initialize(playerShootController);
        }
    }
    // Stops an earlier check first, so calling this again leaves just one running.
    StopRoutine(checkDistanceRoutine);
    checkDistanceRoutine = StartRoutine(CheckDistance(), "CheckDistance");
}

void RopeController::Shoot(engine::Vec3 direction)
{
    // Shots fired in another state give no sound or vibration.
    if (vantrel::GameStateManager::CurrentState() == vantrel::GameState::Game)
    {
        vantrel::VibrationManager::Vibrate(engine::HapticKind::LightImpact);
        vantrel::AudioManager::PlaySfx(GameDataManager::ShootRopeAudio, 1.0f);
    }
    // Holds the count before this shot: 0 fires the first end, anything higher the second.
    // Stopping at two is up to the caller, as the shoot controller does through ShotCount.
    const int fired = shotCount++;
    if (fired == 0)
    {
        if (EndOfRopeController* first = FirstEnd())
        {
            first->SetRope(this);
            first->Shoot(direction);
        }
        canExtended = true;
        StartRoutine(StopExtending(), "StopExtending");
        return;
    }
    // The pay-out ends with the second shot: paying on would hang a completed rope slack, up to 20 units of it,
    // and it would pull nothing.
    canExtended = false;
    SetLength(RopeMinLength);
    if (EndOfRopeController* second = SecondEnd())
    {
        second->SetRope(this);
        second->Shoot(direction);
    }
}

engine::Routine RopeController::StopExtending()
{
    co_await engine::WaitReal(1.0);
    canExtended = false;
}

void RopeController::CheckIfCanActivateEndsOfRope(ActiveObject* /*activeObject*/)
{
    // The first hook is just counted; the work waits for the second.
    if (++hitCount < 2)
    {
        return;
    }
    // Either end's activation may tear the rope down (an object that lets go of its ropes when hit).
    if (EndOfRopeController* first = FirstEnd())
    {
        first->ActivateHitTarget(links.damage);
    }
    if (EndOfRopeController* second = SecondEnd(); second && !isDestroyed)
    {
        second->ActivateHitTarget(links.damage);
    }
    // A rope torn by an activation is neither counted nor reeled in.
    if (game::RopesManager* manager = ropesManager.Get(); manager && !isDestroyed)
    {
        manager->AddRope(this);
    }
    if (!isDestroyed)
    {
        ReelInToAnchor();
    }
}

void RopeController::ReelInToAnchor()
{
    const EndOfRopeController* first = FirstEnd();
    const EndOfRopeController* second = SecondEnd();
    if (!first || !second)
    {
        return;
    }
    const bool firstFixed = !first->ActiveObject();
    const bool secondFixed = !second->ActiveObject();
    // True when exactly one end is fixed: scenery and an enemy give true and false, so the rope
    // shrinks to 0.01. Two held things, or two fixed ends, compare equal and the length stays as
    // the second shot left it.
    if (firstFixed != secondFixed)
    {
        SetLength(AnchoredLength);
    }
}

engine::Routine RopeController::CheckDistance()
{
    for (;;)
    {
        const EndOfRopeController* first = FirstEnd();
        const EndOfRopeController* second = SecondEnd();
        // A lost end counts as a tear; at exactly 20 units apart the rope still holds.
        if (!first || !second ||
            glm::distance(first->GetNode()->Position(), second->GetNode()->Position()) > MaxDistance)
        {
            DestroyRope();
            co_return;
        }
        co_await engine::NextFrame();
    }
}

void RopeController::DestroyRope()
{
    if (isDestroyed)
    {
        return;
    }
    // Set before anything is destroyed, because OnDestroy calls back into this method and must
    // find the work already taken.
    isDestroyed = true;
    StopRoutine(checkDistanceRoutine);
    for (EndOfRopeController* end : {FirstEnd(), SecondEnd()})
    {
        if (end)
        {
            end->ActivatePhysic(true);
            // The ends are destroyed on their own, since they needn't hang under the rope's node.
            engine::Destroy(end->GetNode());
        }
    }
    engine::Destroy(GetNode());
}

void RopeController::Deactivate()
{
    EndOfRopeController* first = FirstEnd();
    EndOfRopeController* second = SecondEnd();
    // Both ends get their physics call before either node is switched off, hence the two loops.
    for (EndOfRopeController* end : {first, second})
    {
        if (end)
        {
            end->ActivatePhysic(true);
        }
    }
    for (EndOfRopeController* end : {first, second})
    {
        if (end)
        {
            end->GetNode()->SetActive(false);
        }
    }
    GetNode()->SetActive(false);
}

void RopeController::Update()
{
    // Also covers the time before the first shot, when shotCount is 0.
    if (engine::Node* spawn = spawnTarget.Get(); spawn && shotCount <= 1)
    {
        // The tail stays in the hand until the second shot.
        if (EndOfRopeController* second = SecondEnd(); second && second->Body())
        {
            second->Body()->MovePosition(spawn->Position());
        }
    }
    if (canExtended)
    {
        if (const engine::Rope* rope = SimulatedRope())
        {
            // Grows with frame time: a frame of 0.05 s adds 1 unit, which comes to about 20 over
            // the second StopExtending allows.
            SetLength(rope->RestLength() + RopeExtendedSpeed * engine::Time::DeltaTime());
        }
    }
}

void RopeController::LateUpdate()
{
    const engine::Rope* rope = SimulatedRope();
    engine::RopeRenderer* renderer = links.ropeRenderer.Get();
    if (rope && renderer)
    {
        renderer->SetPoints(rope->Positions());
    }
}

void RopeController::OnDestroy()
{
    // Torn down some other way (its root went, the scene is unloading): the ends go with it wherever they hang.
    DestroyRope();
}

void RopeController::SetLength(float length)
{
    // Without a simulated rope the request is dropped.
    if (engine::Rope* rope = SimulatedRope())
    {
        rope->SetRestLength(length);
    }
}

engine::Node* RopeController::SpawnTarget() const
{
    return spawnTarget.Get();
}

void RopeController::SetSpawnTarget(engine::Node* value)
{
    spawnTarget = value;
}

game::RopesManager* RopeController::RopesManager() const
{
    return ropesManager.Get();
}

void RopeController::SetRopesManager(game::RopesManager* value)
{
    ropesManager = value;
}

EndOfRopeController* RopeController::FirstEnd() const
{
    return links.endOfRopeControllerFirst.Get();
}

EndOfRopeController* RopeController::SecondEnd() const
{
    return links.endOfRopeControllerSecond.Get();
}

engine::Rope* RopeController::SimulatedRope() const
{
    return links.simulatedRope.Get();
}

} // namespace game
