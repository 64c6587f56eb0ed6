// Not a speed figure: a fingerprint of the simulation, to show that the memory kept from frame to frame changed
// no result. The steady rope phase of the real game (two robots pulled together, then lying in the rope) played
// for five more seconds, hashing every rope particle's position and every rigid body's position and rotation,
// bit for bit, after each frame. Two builds that simulate alike print the same label.

#include <cstdint>
#include <cstdio>
#include <cstring>

#include <benchmark/benchmark.h>

#include "bench/game_process.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/rope.h"
#include "tests/support/steady_play.h"

namespace
{

std::uint64_t Mix(std::uint64_t hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

void SimulationHash(benchmark::State& state)
{
    std::uint64_t ropes = 14695981039346656037ull;
    std::uint64_t bodies = ropes;
    std::size_t particles = 0;
    for (auto _ : state)
    {
        benchsupport::RunDirectory dir;
        testsupport::SteadyPlay play;
        if (const std::string error = play.Open(dir.path, testsupport::SteadyPlay::Phase::Rope); !error.empty())
        {
            state.SkipWithError(error.c_str());
            return;
        }
        for (int frame = 0; frame < 300; ++frame)
        {
            play.Frame();
            for (const engine::Rope* rope : engine::Scene::Current().FindComponents<engine::Rope>())
            {
                ropes = Mix(ropes, rope->Positions().data(), rope->Positions().size() * sizeof(engine::Vec3));
                particles += rope->Positions().size();
            }
            for (const engine::RigidBody* body : engine::Scene::Current().FindComponents<engine::RigidBody>())
            {
                const engine::Vec3 p = body->Position();
                const engine::Quat q = body->Rotation();
                bodies = Mix(Mix(bodies, &p, sizeof p), &q, sizeof q);
            }
        }
        play.Close();
    }
    char label[80];
    std::snprintf(label, sizeof label, "ropes %016llx bodies %016llx", static_cast<unsigned long long>(ropes),
                  static_cast<unsigned long long>(bodies));
    state.SetLabel(label);
    state.counters["particle_frames"] = double(particles);
}

} // namespace

BENCHMARK(SimulationHash)->Iterations(1)->Unit(benchmark::kMillisecond);
