/*
 * Steps the game frame by frame, handing each stage to the scene, the routines or a stage hook.
 * The clock moves on right after the posted work, and the routines get the new times before input
 * handlers run. Focus and pause reach the scene only when their value really changes.
 */
#include "engine/time/runtime.h"

#include "engine/time/main_thread_queue.h"

namespace engine
{

Runtime::Runtime() = default;

Runtime::~Runtime()
{
    // Tear the scene down while this runtime is still current: OnDisable and OnDestroy may use it.
    scene.DestroyAll();
    // Clearing the vector would promise no order, so systems are popped one by one, newest first.
    while (!systems.empty())
    {
        systems.pop_back();
    }
}

Runtime& Runtime::Current()
{
    return CurrentRegistration<Runtime>::Require();
}

Runtime* Runtime::CurrentOrNull()
{
    return CurrentRegistration<Runtime>::Get();
}

void Runtime::Frame(double realDelta)
{
    MainThreadQueue::Drain();
    clock.BeginFrame(realDelta);
    routines.SetClock(clock.gameTime, clock.realTime);
    OnInput.Raise();

    scene.RunPendingStarts();
    while (clock.NextFixedStep())
    {
        clock.inFixedStep = true;
        scene.FixedUpdate();
        OnPhysicsStep.Raise(float(Time::FixedDeltaTime));
        routines.ResumeAfterPhysicsStep();
        clock.inFixedStep = false;
    }

    // Repeated so that components added since the first pass, by a fixed step for example, get
    // their start before Update.
    scene.RunPendingStarts();
    scene.Update();
    routines.ResumeFrame();
    OnTweens.Raise();
    scene.LateUpdate();
    OnRender.Raise();
    scene.EndFrame();
    ++clock.frameCount;
}

void Runtime::SetFocus(bool value)
{
    if (hasFocus == value)
    {
        return;
    }
    hasFocus = value;
    scene.BroadcastFocus(value);
}

void Runtime::SetPaused(bool value)
{
    if (paused == value)
    {
        return;
    }
    paused = value;
    scene.BroadcastPause(value);
}

void Runtime::Shutdown()
{
    SetFocus(false);
    SetPaused(true);
}

} // namespace engine
