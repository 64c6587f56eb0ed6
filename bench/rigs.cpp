// Twenty robots built by their rig, animated by their animators and their physics bones copied from
// the animated ones every frame, as the enemies do while they stand. The game's budget for this is
// 0.1 ms per frame. The animation bench (bench_animation) times the animators alone on bare bones.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/node.h"
#include "engine/physics/physics_world.h"
#include "engine/time/runtime.h"
#include "game/rigs/robot_rig.h"

namespace
{

constexpr int Robots = 20;
constexpr double Frame = 1.0 / 60.0;
const char* const Triggers[] = {"Walk 1", "Walk 2", "Walk 3", "Attack 1", "Idle"};

/// The enemy's upright frame: the bone copy after the animator has posed the bones; and a taker of
/// the attack blows.
class Upright : public engine::Component, public engine::AnimationEventReceiver
{
public:
    void LateUpdate() override { rig->CopyAnimatedToPhysics(); }
    bool OnAnimationEvent(std::string_view) override { return true; }
    game::RobotRig* rig = nullptr;
};

struct Crowd
{
    engine::Runtime runtime;
    std::vector<game::RobotRig*> rigs;

    explicit Crowd(bool withPhysics)
    {
        if (withPhysics)
        {
            runtime.AddSystem<engine::PhysicsWorld>();
        }
        for (int r = 0; r < Robots; ++r)
        {
            engine::Node* root = engine::Node::Create("Robot " + std::to_string(r));
            root->SetPosition(engine::Vec3(float(r % 5) * 1.5f, 0, float(r / 5) * 1.5f));
            game::RobotRig& rig = game::RobotRig::Build(*root, game::RobotRigSettings{.boss = r == 0});
            root->AddComponent<Upright>()->rig = &rig;
            rig.GetAnimator()->SetFloat("Idle And Walk Offset", float(r % 10) * 0.1f);
            rig.GetAnimator()->SetTrigger(Triggers[r % 4]);
            rigs.push_back(&rig);
        }
        runtime.Frame(Frame); // runs every Start
    }

    /// Every `everyFrames` frames one robot (round robin) takes the next trigger and starts a fade.
    void Frames(benchmark::State& state, int everyFrames)
    {
        long frame = 0;
        for (auto _ : state)
        {
            if (everyFrames > 0 && frame % everyFrames == 0)
            {
                const long turn = frame / everyFrames;
                rigs[std::size_t(turn % Robots)]->GetAnimator()->SetTrigger(Triggers[(turn / Robots + 1) % 5]);
            }
            runtime.Frame(Frame);
            ++frame;
        }
        state.counters["bones"] = double(Robots) * 11;
    }
};

/// Animation and bone copy, the enemies' per-frame work while upright.
void AnimateAndCopyRobots(benchmark::State& state)
{
    Crowd crowd(false);
    crowd.Frames(state, int(state.range(0)));
}

/// The same with a physics world that carries the 220 kinematic bodies along each step (a step
/// every 0.02 s, so one in about six frames of 1/60 s is followed by none and some by one).
void AnimateCopyAndStepRobots(benchmark::State& state)
{
    Crowd crowd(true);
    crowd.Frames(state, int(state.range(0)));
}

} // namespace

// Argument: frames between two triggers (one robot each). 0: no fades; 3: about a quarter of the
// robots fading at a time.
BENCHMARK(AnimateAndCopyRobots)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimateCopyAndStepRobots)->Arg(0)->Arg(3)->Unit(benchmark::kMicrosecond);
