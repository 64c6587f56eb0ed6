#include "engine/time/runtime.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "engine/time/main_thread_queue.h"

namespace engine
{

namespace
{

Runtime*& CurrentRuntime()
{
    static Runtime* current = nullptr;
    return current;
}

} // namespace

Runtime::Runtime() : previousCurrent(CurrentRuntime())
{
    CurrentRuntime() = this;
}

Runtime::~Runtime()
{
    // Tear the scene down while this runtime is still current: OnDisable and OnDestroy may use it.
    scene.DestroyAll();
    CurrentRuntime() = previousCurrent;
}

Runtime& Runtime::Current()
{
    Runtime* current = CurrentRuntime();
    if (!current)
    {
        Log::Error("No runtime is running: create an engine::Runtime first");
        std::abort();
    }
    return *current;
}

Runtime* Runtime::CurrentOrNull()
{
    return CurrentRuntime();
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
