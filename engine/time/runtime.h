#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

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

    /// Makes an engine system that lives as long as this runtime (tweens, physics, a renderer):
    /// constructed as T(runtime, args...), it outlasts the scene's teardown, which may still call it,
    /// and systems go in the reverse order of their making.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args)
    {
        auto system = std::make_shared<T>(*this, std::forward<Args>(args)...);
        T& result = *system;
        systems.push_back({typeid(T), std::move(system)});
        return result;
    }
    /// The system of type T made with AddSystem, or null.
    template <typename T>
    T* GetSystem() const
    {
        for (const auto& [type, system] : systems)
        {
            if (type == typeid(T))
            {
                return static_cast<T*>(system.get());
            }
        }
        return nullptr;
    }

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
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> systems;
};

} // namespace engine
