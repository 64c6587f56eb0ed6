// The platform machines running, one per benchmark, each on a deck of its own with the physics and tweens of a
// real runtime: the mini-gun firing its bursts (bullets flying and ray-testing every physics step), the
// catapult making and launching cores, the hopping wheel, the pendulum swinging, the four planes on their
// loops, a gas bottle in flight and a crate's pieces bursting out. Each iteration is one 60-Hz frame, after a
// warm-up that lets the engine's pools grow. "allocs/frame" counts heap allocations during the timed frames.
//
// What a running machine allocates is per event, never per frame: the catapult builds a core from its
// template every 4 s (about 100 allocations a core); a wheel's hop asks three landing rays and the engine's
// ray cast keeps the hits it finds; a body that starts touching something is reported by the engine's contact
// delivery; a new body or effect (crate pieces, the bottle's flame) grows the engine's buffers once. The
// mini-gun takes its bullets from a pool it fills once and never switches their nodes on or off, so its
// bursts allocate nothing. Figures (dev build, loaded machine): mini-gun 47 us and 0 allocs a frame, planes
// 24 us and 0, catapult 9 us and 0.42 (4 cores in 960 frames), wheel 11 us and 0.06, pendulum 10 us and 0.02.

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/active_object.h"
#include "game/controllers/i_activable.h"
#include "game/obstacles/breakable_templates.h"
#include "game/obstacles/destructible_obstacle_controller.h"
#include "game/obstacles/gas_bottle_controller.h"
#include "game/obstacles/machine_templates.h"
#include "game/obstacles/moving_obstacle_templates.h"
#include "tests/support/counting_allocator.h"

namespace
{

/// Heap allocations so far, counted by this program's own operator new from the first call on.
std::uint64_t AllocationsSoFar()
{
    static const bool started = (testsupport::CountingAllocator::Start(), true);
    return started ? testsupport::CountingAllocator::Count() : 0;
}

constexpr double Frame = 1.0 / 60.0;

struct Deck
{
    engine::Runtime runtime;
    engine::Node* machine = nullptr;

    explicit Deck(const char* templatePath)
    {
        runtime.AddSystem<engine::PhysicsWorld>();
        runtime.AddSystem<engine::TweenManager>();
        game::RegisterMachineTemplates();
        game::RegisterMovingObstacleTemplates();
        game::RegisterBreakableTemplates();
        engine::Node* deck = engine::Node::Create("Deck");
        engine::Node* floor = engine::Node::Create("Floor", deck);
        floor->SetLocalPosition(engine::Vec3(0.0f, -1.0f, 0.0f));
        floor->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = engine::Vec3(40.0f, 2.0f, 40.0f)});
        machine = engine::Templates::Instantiate(templatePath, deck);
        for (game::IActivable* activable : machine->GetComponentsInChildren<game::IActivable>())
        {
            activable->Activate(true);
        }
        Run(0.2);
    }

    void Run(double seconds)
    {
        for (double t = 0.0; t < seconds; t += Frame)
        {
            runtime.Frame(Frame);
        }
    }
};

/// Times frames of a running machine after `warmUp` seconds of running (the engine's pools and buffers have
/// grown to what the machine needs by then).
void Running(benchmark::State& state, const char* templatePath, double warmUp,
             const std::function<void(Deck&)>& setUp = {})
{
    engine::Log::SetEnabled(false);
    Deck deck(templatePath);
    deck.Run(warmUp);
    if (setUp)
    {
        setUp(deck);
    }
    const std::size_t before = AllocationsSoFar();
    for (auto _ : state)
    {
        deck.runtime.Frame(Frame);
    }
    const std::size_t made = AllocationsSoFar() - before;
    state.counters["allocs/frame"] = benchmark::Counter(double(made), benchmark::Counter::kAvgIterations);
    engine::Log::SetEnabled(true);
}

void MiniGun(benchmark::State& state)
{
    Running(state, "Machines/Mini-Gun", 10.0);
}

void Catapult(benchmark::State& state)
{
    Running(state, "Machines/Catapult", 10.0);
}

void HoppingWheel(benchmark::State& state)
{
    Running(state, "Moving Obstacles/Hopping Wheel", 10.0);
}

void Pendulum(benchmark::State& state)
{
    Running(state, "Moving Obstacles/Pendulum", 10.0);
}

void PlaneLoops(benchmark::State& state)
{
    Running(state, "Scenery/Plane Loops", 10.0);
}

void GasBottleFlight(benchmark::State& state)
{
    // A flight lasts 1.5 s: the timed frames are the first 60 of it.
    Running(state, "Machines/Gas Bottle", 0.0,
            [](Deck& deck) { deck.machine->GetComponent<game::GasBottleController>()->Activate(1); });
}

void CratePieces(benchmark::State& state)
{
    // The pieces of a crate that has just broken fly and tumble (broken through a rope's hold and a robot's
    // touch in the game; here the hold alone, and the pieces shown by hand).
    Running(state, "Breakables/Wooden Crate", 0.0,
            [](Deck& deck)
            {
                auto* crate = deck.machine->GetComponent<game::DestructibleObstacleController>();
                crate->Activate(1);
                crate->GetSettings().parentForParts->SetActive(true);
            });
}

} // namespace

BENCHMARK(MiniGun)->Name("Machines/MiniGun")->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(Catapult)->Name("Machines/Catapult")->Iterations(960)->Unit(benchmark::kMicrosecond);
BENCHMARK(HoppingWheel)->Name("Machines/HoppingWheel")->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(Pendulum)->Name("Machines/Pendulum")->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlaneLoops)->Name("Machines/PlaneLoops")->Iterations(900)->Unit(benchmark::kMicrosecond);
BENCHMARK(GasBottleFlight)->Name("Machines/GasBottleFlight")->Iterations(60)->Unit(benchmark::kMicrosecond);
BENCHMARK(CratePieces)->Name("Machines/CratePieces")->Iterations(60)->Unit(benchmark::kMicrosecond);
