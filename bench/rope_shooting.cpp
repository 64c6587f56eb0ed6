// The game's ropes as the player leaves them: five complete ordinary ropes ("Ropes/Rope"), each from a
// 10 kg crate (an object the rope holds) to a wall, shot and hooked the way taps do, then the game's
// frames at 60 per second with the rope controllers, their tear checks, the five ropes' solve and their
// drawing points. Each iteration is one frame; "ropes" counts the ropes still alive (all five should be).
// Also: painting one tutorial hint card, which a tutorial level does once per hint when it is placed.

#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/time/runtime.h"
#include "game/controllers/active_object.h"
#include "game/controllers/rope_controller.h"
#include "game/controllers/rope_templates.h"
#include "game/controllers/tutorial_hint_panel.h"

namespace
{

using engine::Vec3;

constexpr double Frame = 1.0 / 60.0;
constexpr int Ropes = 5;

engine::Node* Block(const char* name, Vec3 position, Vec3 size, float mass)
{
    engine::Node* node = engine::Node::Create(name);
    node->SetPosition(position);
    node->AddComponent<engine::BoxCollider>(engine::BoxColliderSettings{.size = size});
    if (mass > 0.0f)
    {
        node->AddComponent<engine::RigidBody>(engine::RigidBodySettings{.mass = mass});
        node->AddComponent<game::ActiveObject>();
    }
    return node;
}

struct RopedYard
{
    engine::Runtime runtime;
    std::vector<engine::Ref<game::RopeController>> ropes;

    RopedYard()
    {
        runtime.AddSystem<engine::PhysicsWorld>();
        game::RegisterRopeTemplates();
        Block("Ground", Vec3(0.0f, -0.5f, 0.0f), Vec3(60.0f, 1.0f, 60.0f), 0.0f);
        Block("Wall", Vec3(0.0f, 1.5f, 8.0f), Vec3(20.0f, 3.0f, 0.5f), 0.0f);
        for (int i = 0; i < Ropes; ++i)
        {
            const float x = -6.0f + 3.0f * float(i);
            const Vec3 hand(x, 1.5f, -4.0f);
            const Vec3 crate(x, 0.5f, 1.0f);
            Block("Crate", crate, Vec3(1.0f), 10.0f);
            engine::Node* rope = engine::Templates::Instantiate("Ropes/Rope", nullptr, hand, engine::IdentityRotation);
            auto* controller = rope->GetComponent<game::RopeController>();
            controller->Shoot(glm::normalize(crate - hand));
            Run(0.4);
            controller->Shoot(glm::normalize(Vec3(x + 1.0f, 1.5f, 7.75f) - hand));
            Run(0.4);
            ropes.emplace_back(controller);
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

    int Alive() const
    {
        int alive = 0;
        for (const auto& rope : ropes)
        {
            alive += rope && rope->HitCount() == 2 ? 1 : 0;
        }
        return alive;
    }
};

void FiveCompleteRopes(benchmark::State& state)
{
    engine::Log::SetEnabled(false);
    RopedYard yard;
    for (auto _ : state)
    {
        yard.runtime.Frame(Frame);
    }
    state.counters["ropes"] = double(yard.Alive());
}
BENCHMARK(FiveCompleteRopes)->Unit(benchmark::kMicrosecond);

void PaintHintCard(benchmark::State& state)
{
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(game::TutorialHintPanel::Paint("Now hook the deadly saw"));
    }
}
BENCHMARK(PaintHintCard)->Unit(benchmark::kMillisecond);

} // namespace
