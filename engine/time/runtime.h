#pragma once

#include "engine/core/multicast.h"
#include "engine/core/scene.h"
#include "engine/time/routine_scheduler.h"
#include "engine/time/time.h"

namespace engine
{

/// The running game: clocks, routines and the scene, stepped one frame at a time in this order:
/// posted main-thread work → input → fixed steps (FixedUpdate, physics step, routines waiting for
/// the physics step) → Update → routines → tweens → LateUpdate → render → end of frame (destroyed
/// objects freed, a requested scene load carried out). One runtime is current at a time; tests
/// make their own.
class Runtime
{
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    /// Runs one frame in which `realDelta` seconds of real time have passed.
    void Frame(double realDelta);

    /// Window focus gained or lost; delivered to every active component once per change.
    void SetFocus(bool hasFocus);
    /// Minimised (paused) or restored; delivered once per change.
    void SetPaused(bool paused);
    bool HasFocus() const { return hasFocus; }
    bool IsPaused() const { return paused; }
    /// Closing: delivers focus lost and pause (what going to the background delivers), so that
    /// whatever the game saves then is saved on quit too.
    void Shutdown();

    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    Clock& GetClock() { return clock; }
    Scene& GetScene() { return scene; }
    RoutineScheduler& Routines() { return routines; }

    /// Stage hooks for the engine's systems, raised in frame order.
    Multicast<> OnInput;
    Multicast<float> OnPhysicsStep;
    Multicast<> OnTweens;
    Multicast<> OnRender;

private:
    CurrentRegistration<Runtime> current{this};
    Clock clock;
    RoutineScheduler routines;
    Scene scene;
    bool hasFocus = true;
    bool paused = false;
    bool quitRequested = false;
};

} // namespace engine
