// The game's robots on one platform ("Enemies/Robot": rig, EnemyController, body relays), the way a busy
// platform holds them: N robots activated by the player's arrival, walking up in file (the movement check
// every 0.5 s, the walk tween, the animated pose copied onto the physics bones each frame), or N robots
// knocked down as ragdolls (their death checks every 0.5 s). Each iteration is one frame at 60 per second,
// physics included. Budget: a platform of 10 walking robots under 0.5 ms a frame on a desktop (release).

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_manager.h"
#include "game/controllers/enemy_controller.h"
#include "game/controllers/enemy_templates.h"
#include "game/rigs/rig_templates.h"

namespace
{

using engine::Vec3;

constexpr double Frame = 1.0 / 60.0;

struct Platform
{
    engine::Runtime runtime;
    std::vector<engine::Ref<game::EnemyController>> robots;

    Platform(int count, bool knockedDown)
    {
        runtime.AddSystem<engine::PhysicsWorld>();
        runtime.AddSystem<engine::TweenManager>();
        game::RegisterRigTemplates();
        game::RegisterEnemyTemplates();
        engine::Node* deck = engine::Node::Create("Deck");
        engine::Node* floor = engine::Node::Create("Floor", deck);
        floor->SetLocalPosition(Vec3(0.0f, -1.0f, 0.0f));
        floor->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = Vec3(40.0f, 2.0f, 80.0f)});
        engine::Node* player = engine::Node::Create("Player", deck);
        player->SetPosition(Vec3(0.0f, 0.0f, -30.0f));
        for (int i = 0; i < count; ++i)
        {
            // Rows of five, 1.2 units apart in file.
            const Vec3 at(-4.0f + 2.0f * float(i % 5), 0.0f, 1.2f * float(i / 5));
            engine::Node* robot =
                engine::Templates::Instantiate("Enemies/Robot", deck, at, engine::EulerDegrees(Vec3(0, 180, 0)));
            robots.emplace_back(robot->GetComponent<game::EnemyController>());
        }
        Run(0.1);
        for (const auto& robot : robots)
        {
            robot->ActivateEnemy(player);
            if (knockedDown)
            {
                robot->ActivatePhysic();
            }
        }
        Run(1.0);
    }

    void Run(double seconds)
    {
        for (double t = 0.0; t < seconds; t += Frame)
        {
            runtime.Frame(Frame);
        }
    }
};

void Robots(benchmark::State& state, bool knockedDown)
{
    engine::Log::SetEnabled(false);
    Platform platform(int(state.range(0)), knockedDown);
    int walking = 0;
    for (const auto& robot : platform.robots)
    {
        walking += robot && robot->IsMove() ? 1 : 0;
    }
    for (auto _ : state)
    {
        platform.runtime.Frame(Frame);
    }
    // Walking when the timing began (the rest wait behind them); later they reach the player and attack.
    state.counters["walking"] = double(walking);
    engine::Log::SetEnabled(true);
}

void Walking(benchmark::State& state)
{
    Robots(state, false);
}

void KnockedDown(benchmark::State& state)
{
    Robots(state, true);
}

} // namespace

BENCHMARK(Walking)->Name("Enemies/Walking")->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(KnockedDown)->Name("Enemies/KnockedDown")->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Unit(benchmark::kMicrosecond);
