// Twenty robots of eleven bones animated per frame by their animators, with cross-fades running on
// some or most of them. The game's budget is 0.1 ms per frame for the animation of 20 robots and the
// copy of their physics bones from the animated ones; the animation alone should leave most of it.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "engine/core/node.h"
#include "engine/time/runtime.h"

namespace
{

using engine::AnimationClip;
using engine::AnimatorCondition;
using engine::AnimatorController;
using engine::Quat;
using engine::Vec3;

constexpr int Robots = 20;
constexpr double Frame = 1.0 / 60.0;
const char* const Triggers[] = {"Idle", "Walk 1", "Walk 2", "Walk 3", "Attack 1"};

engine::SkeletonDef RobotBones()
{
    engine::SkeletonDef def;
    const int pelvis = def.AddBone("Pelvis", -1, Vec3(0, 1, 0));
    const int spine = def.AddBone("Spine", pelvis, Vec3(0, 0.3f, 0));
    def.AddBone("Head", spine, Vec3(0, 0.4f, 0));
    for (const char* side : {"L", "R"})
    {
        const float x = side[0] == 'L' ? -1.0f : 1.0f;
        const int upperArm = def.AddBone(std::string("Upper Arm ") + side, spine, Vec3(0.25f * x, 0.3f, 0));
        def.AddBone(std::string("Lower Arm ") + side, upperArm, Vec3(0, -0.3f, 0));
        const int upperLeg = def.AddBone(std::string("Upper Leg ") + side, pelvis, Vec3(0.15f * x, -0.1f, 0));
        def.AddBone(std::string("Lower Leg ") + side, upperLeg, Vec3(0, -0.45f, 0));
    }
    return def;
}

/// Five keys on every bone, a bobbing pelvis, and one event per clip.
std::shared_ptr<const AnimationClip> RobotClip(const engine::SkeletonDef& bones, const std::string& name, float length,
                                               bool looping, float swing)
{
    auto clip = std::make_shared<AnimationClip>(name, looping);
    for (std::size_t b = 0; b < bones.BoneCount(); ++b)
    {
        const std::string path = bones.PathOf(int(b));
        for (int k = 0; k <= 4; ++k)
        {
            const float phase = float(k) / 4.0f;
            const float angle = swing * (k % 2 == 0 ? 1.0f : -1.0f) * (1.0f + 0.1f * float(b));
            clip->AddRotationKey(path, phase * length, engine::EulerDegrees(angle, 0.3f * angle, 0));
        }
    }
    clip->AddPositionKey("Pelvis", 0, Vec3(0, 1, 0)).AddPositionKey("Pelvis", length / 2, Vec3(0, 1.05f, 0));
    clip->AddPositionKey("Pelvis", length, Vec3(0, 1, 0)).AddEvent(length / 2, "Step");
    return clip;
}

/// The robot's graph: every trigger from any state with a 0.25-s fade; the attack back to Idle at its end.
std::shared_ptr<const AnimatorController> RobotGraph(const engine::SkeletonDef& bones)
{
    auto graph = std::make_shared<AnimatorController>();
    graph->AddFloat("Speed", 1);
    graph->AddFloat("Idle And Walk Offset");
    graph->AddFloat("Attack Offset");
    for (const char* trigger : Triggers)
    {
        graph->AddTrigger(trigger);
    }
    engine::AnimatorStateRef idle;
    for (const char* trigger : Triggers)
    {
        const bool attack = std::string(trigger).starts_with("Attack");
        auto clip = RobotClip(bones, trigger, attack ? 1.2f : 1.0f, !attack, attack ? 50.0f : 25.0f);
        const auto state = graph->AddState({.name = trigger,
                                            .clip = clip,
                                            .speedParameter = "Speed",
                                            .cycleOffsetParameter = attack ? "Attack Offset" : "Idle And Walk Offset"});
        graph->AddAnyStateTransition(state, {.conditions = {AnimatorCondition::Trigger(trigger)}, .duration = 0.25f});
        if (!idle.IsValid())
        {
            idle = state;
        }
        else if (attack)
        {
            graph->AddTransition(state, idle, {.exitTime = 1.0f, .duration = 0.25f});
        }
    }
    return graph;
}

/// Takes the walk's footstep events, as the robot's own components would.
class Footsteps : public engine::Component, public engine::AnimationEventReceiver
{
public:
    bool OnAnimationEvent(std::string_view name) override
    {
        steps += name == "Step";
        return true;
    }
    int steps = 0;
};

struct Crowd
{
    engine::Runtime runtime;
    std::vector<engine::Animator*> animators;
    std::vector<engine::Skeleton> skeletons;

    Crowd()
    {
        const engine::SkeletonDef bones = RobotBones();
        const auto graph = RobotGraph(bones);
        for (int r = 0; r < Robots; ++r)
        {
            engine::Node* target = engine::Node::Create("Target " + std::to_string(r));
            skeletons.push_back(engine::Skeleton::Build(bones, target));
            auto* animator = target->AddComponent<engine::Animator>(graph);
            target->AddComponent<Footsteps>();
            animator->SetFloat("Idle And Walk Offset", float(r % 10) * 0.1f);
            animators.push_back(animator);
        }
        runtime.Frame(Frame); // runs every Start
    }

    /// Every `everyFrames` frames one robot (round robin) takes the next trigger and starts a fade.
    void Frames(benchmark::State& state, int everyFrames, bool readWorldPoses)
    {
        long frame = 0;
        int fading = 0;
        for (auto _ : state)
        {
            if (everyFrames > 0 && frame % everyFrames == 0)
            {
                const long turn = frame / everyFrames;
                animators[std::size_t(turn % Robots)]->SetTrigger(Triggers[(turn / Robots + 1) % 5]);
            }
            runtime.Frame(Frame);
            if (readWorldPoses)
            {
                ReadWorldPoses();
            }
            ++frame;
            for (const engine::Animator* animator : animators)
            {
                fading += animator->IsInTransition();
            }
        }
        state.counters["fading robots"] = double(fading) / double(frame);
        state.counters["bones"] = double(Robots) * double(skeletons.front().BoneCount());
    }

    /// What the robots' bone copy will read: every animated bone's world position and rotation.
    void ReadWorldPoses()
    {
        Vec3 sum(0.0f);
        for (const engine::Skeleton& skeleton : skeletons)
        {
            for (std::size_t b = 0; b < skeleton.BoneCount(); ++b)
            {
                const engine::Node* bone = skeleton.Bone(b);
                const Quat rotation = bone->Rotation();
                sum += bone->Position() + Vec3(rotation.x, rotation.y, rotation.z);
            }
        }
        benchmark::DoNotOptimize(sum);
    }
};

void AnimateRobots(benchmark::State& state)
{
    Crowd crowd;
    crowd.Frames(state, int(state.range(0)), false);
}

void AnimateRobotsAndReadWorldPoses(benchmark::State& state)
{
    Crowd crowd;
    crowd.Frames(state, int(state.range(0)), true);
}

} // namespace

// Argument: frames between two triggers (one robot each). 0: no fades; 3: about a quarter of the
// robots fading at a time; 1: most of them.
BENCHMARK(AnimateRobots)->Arg(0)->Arg(3)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(AnimateRobotsAndReadWorldPoses)->Arg(0)->Arg(3)->Arg(1)->Unit(benchmark::kMicrosecond);
