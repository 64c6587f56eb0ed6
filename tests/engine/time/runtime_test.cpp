/*
 * Checks what one Runtime::Frame call does: how it moves the clocks, how many fixed steps it runs
 * and in which order its stages come. It also checks how focus and pause changes reach components
 * and what happens when the Runtime ends. Probe components and event listeners write into a record
 * owned by the test, and the test compares that record after the frames. Such records are declared
 * before the Runtime where components or systems hold references to them, since destructors and
 * shutdown callbacks may still write there.
 */
#include "engine/time/runtime.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/time/main_thread_queue.h"

using namespace engine;

namespace
{

struct StepProbe : Component
{
    int fixedSteps = 0;
    std::vector<double> fixedGameTimes;
    bool fixedDeltaAlwaysFixedStep = true;
    // Negative, so that an Update that did not run can't pass for a frame of zero length.
    float updateDelta = -1;

    void FixedUpdate() override
    {
        ++fixedSteps;
        fixedGameTimes.push_back(Time::GameTime());
        // Once false it stays false, so a single wrong step among many still shows at the end.
        fixedDeltaAlwaysFixedStep = fixedDeltaAlwaysFixedStep && Time::DeltaTime() == 0.02f && Time::InFixedStep();
    }
    void Update() override
    {
        updateDelta = Time::DeltaTime();
        EXPECT_FALSE(Time::InFixedStep());
    }
};

} // namespace

TEST(FrameLoop, FixedStepsCatchUpAndAFrameAddsAtMostTheCappedDelta)
{
    struct Case
    {
        const char* what;
        std::vector<double> frames;
        int fixedSteps;
        double gameTime;
    };
    // The number of steps is the capped time divided by 0.02, rounded down, with the rest carried
    // over. A frame of 0.3333 s gives 16 steps and leaves about 0.0133 s; two of them make 0.6666
    // s and 33 steps, so the second frame runs 17. Without the carry the total would be 32, and
    // two frames of 0.01 s would give no step at all.
    const std::vector<Case> cases = {
        {"one 0.1-s frame", {0.1}, 5, 0.1},
        {"six 60-Hz frames", std::vector<double>(6, 1.0 / 60.0), 5, 0.1},
        {"two frames shorter than a step", {0.01, 0.01}, 1, 0.02},
        {"a frame at the cap", {0.3333}, 16, 0.3333},
        {"a one-second hitch", {1.0}, 16, 0.3333},
        {"two long hitches", {5.0, 5.0}, 33, 0.6666},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime runtime;
        StepProbe* probe = Node::Create("probe")->AddComponent<StepProbe>();
        double realTime = 0;
        for (double frame : c.frames)
        {
            runtime.Frame(frame);
            realTime += frame;
            // The cap applies to game time only: the unscaled delta and the real clock take the
            // whole frame, 10 s after the two hitches of 5 s.
            EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), float(frame));
        }
        EXPECT_EQ(probe->fixedSteps, c.fixedSteps);
        EXPECT_NEAR(Time::GameTime(), c.gameTime, 1e-9);
        EXPECT_NEAR(Time::RealTime(), realTime, 1e-9);
        EXPECT_TRUE(probe->fixedDeltaAlwaysFixedStep) << "DeltaTime is 0.02 inside FixedUpdate";
        for (std::size_t i = 0; i < probe->fixedGameTimes.size(); ++i)
        {
            // Inside a step the game clock reads the end of that step and not the time of the
            // frame. A frame of 0.1 s gives 0.02, 0.04 and so on up to 0.1; in the one-second
            // hitch the last step reads 0.32, though the clock stands at 0.3333 after the frame.
            EXPECT_NEAR(probe->fixedGameTimes[i], 0.02 * double(i + 1), 1e-9) << "the fixed clock inside a step";
        }
        EXPECT_FLOAT_EQ(probe->updateDelta, float(std::min(c.frames.back(), 0.3333)));
        EXPECT_EQ(Time::FrameCount(), c.frames.size());
    }
}

TEST(FrameLoop, TimeScaleScalesGameTimeAndZeroStopsItWithTheFixedSteps)
{
    Runtime runtime;
    StepProbe* probe = Node::Create("probe")->AddComponent<StepProbe>();
    int updates = 0;
    runtime.OnTweens.Add([&] { ++updates; });

    Time::SetTimeScale(0);
    runtime.Frame(0.1);
    runtime.Frame(0.1);
    EXPECT_EQ(probe->fixedSteps, 0);
    EXPECT_EQ(Time::GameTime(), 0.0);
    EXPECT_EQ(probe->updateDelta, 0.0f);
    EXPECT_NEAR(Time::RealTime(), 0.2, 1e-12);
    EXPECT_EQ(updates, 2) << "frames still run";

    Time::SetTimeScale(0.5f);
    // Half of 0.1 s is 0.05 s of game time, enough for two steps, with 0.01 s left over.
    runtime.Frame(0.1);
    EXPECT_EQ(probe->fixedSteps, 2);
    EXPECT_NEAR(Time::GameTime(), 0.05, 1e-9);
    EXPECT_FLOAT_EQ(probe->updateDelta, 0.05f);

    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.0f) << "negative scales stop time";
}

namespace
{

using Events = std::vector<std::string>;

// Records its destructor and not OnDestroy, so the event marks when the memory goes and not when
// Destroy was called.
class Freed : public Component
{
public:
    explicit Freed(Events& events) : events(events) {}
    ~Freed() override { events.push_back("freed"); }

private:
    Events& events;
};

class StageRecorder : public Component
{
public:
    explicit StageRecorder(Events& events) : events(events) {}
    void Start() override { events.push_back("Start"); }
    void FixedUpdate() override { events.push_back("FixedUpdate"); }
    // Asks for a destruction and a scene load in the middle of the frame. Both must wait: their
    // events come after "render", the freed component first and the loaded scene second.
    void Update() override
    {
        events.push_back("Update");
        Destroy(GetComponent<Freed>());
        GetNode()->GetScene().Load(9300);
    }
    void LateUpdate() override { events.push_back("LateUpdate"); }

private:
    Events& events;
};

Routine AfterPhysicsStep(Events& events)
{
    co_await NextPhysicsStep();
    events.push_back("physics-step routine");
}

Routine AfterNextFrame(Events& events)
{
    co_await NextFrame();
    events.push_back("routine");
}

} // namespace

TEST(FrameLoop, RunsTheStagesInOrder)
{
    Events events;
    Runtime runtime;
    Scene::RegisterBuilder(9300, [](Scene&) {});
    runtime.GetScene().OnLoaded.Add([&](int) { events.push_back("scene loaded"); });
    runtime.OnInput.Add([&] { events.push_back("input"); });
    runtime.OnPhysicsStep.Add([&](float) { events.push_back("physics step"); });
    runtime.OnTweens.Add([&] { events.push_back("tweens"); });
    runtime.OnRender.Add([&] { events.push_back("render"); });
    Node* node = Node::Create("node");
    // Keeps the node, with the recorder on it, through the load that its own Update asks for.
    node->MarkSurvivesSceneLoad();
    StageRecorder* recorder = node->AddComponent<StageRecorder>(events);
    node->AddComponent<Freed>(events);
    recorder->StartRoutine(AfterPhysicsStep(events));
    recorder->StartRoutine(AfterNextFrame(events));
    MainThreadQueue::Post([&] { events.push_back("posted work"); });

    // Exactly as long as one fixed step, so the fixed stages appear once in the list. Both
    // routines were started before the frame and resume within it, one after the physics step and
    // one between Update and the tweens.
    runtime.Frame(0.02);
    EXPECT_EQ(events, (Events{"posted work", "input", "Start", "FixedUpdate", "physics step", "physics-step routine",
                              "Update", "routine", "tweens", "LateUpdate", "render", "freed", "scene loaded"}));
}

namespace
{

class AppListener : public Component
{
public:
    AppListener(Events& events, std::string label) : events(events), label(std::move(label)) {}
    void OnApplicationFocus(bool hasFocus) override { events.push_back(label + (hasFocus ? " focus" : " blur")); }
    void OnApplicationPause(bool paused) override { events.push_back(label + (paused ? " pause" : " resume")); }

private:
    Events& events;
    std::string label;
};

} // namespace

TEST(Runtime, FocusAndPauseReachActiveComponentsOncePerChange)
{
    Events events;
    Runtime runtime;
    Node::Create("active")->AddComponent<AppListener>(events, "active");
    Node::Create("disabled")->AddComponent<AppListener>(events, "disabled")->SetEnabled(false);
    // Two ways to be inactive: this node is switched off before it gets its component, the next
    // one after. Neither component may hear of a change.
    Node* asleep = Node::Create("asleep");
    asleep->SetActive(false);
    asleep->AddComponent<AppListener>(events, "never awake");
    Node* dozing = Node::Create("dozing");
    dozing->AddComponent<AppListener>(events, "deactivated");
    dozing->SetActive(false);

    // A new Runtime has focus and is not paused, so the first call is a change and the repeated
    // one is not.
    runtime.SetFocus(false);
    runtime.SetFocus(false);
    runtime.SetFocus(true);
    runtime.SetPaused(true);
    runtime.SetPaused(true);
    runtime.SetPaused(false);
    EXPECT_EQ(events, (Events{"active blur", "active focus", "active pause", "active resume"}));
    EXPECT_TRUE(runtime.HasFocus());
    EXPECT_FALSE(runtime.IsPaused());

    events.clear();
    // Shutdown takes away focus and then pauses, and components are told of both while they still
    // exist. Both are changes here because the calls above left the Runtime focused and running.
    runtime.Shutdown();
    EXPECT_EQ(events, (Events{"active blur", "active pause"}));
    EXPECT_FALSE(runtime.HasFocus());
    EXPECT_TRUE(runtime.IsPaused());
}

namespace
{

/// An engine system that records its own end, and a component that calls it from OnDestroy.
struct RecordingSystem
{
    // AddSystem passes the Runtime as the first argument and its own arguments after it, so the
    // test hands over only the log.
    RecordingSystem(Runtime& runtime, std::vector<std::string>& log) : runtime(runtime), log(log) {}
    ~RecordingSystem() { log.push_back("system gone"); }
    Runtime& runtime;
    std::vector<std::string>& log;
};

struct UsesSystemOnDestroy : Component
{
    std::vector<std::string>* log = nullptr;
    void OnDestroy() override
    {
        // Looked up at the moment of destruction through the current Runtime, so the result tells
        // whether the system can still be reached while the scene is torn down.
        auto* system = Runtime::Current().GetSystem<RecordingSystem>();
        log->push_back(system ? "destroyed with the system there" : "destroyed without it");
    }
};

} // namespace

TEST(Runtime, SystemsOutlastTheSceneTeardownAndGoInReverseOrder)
{
    std::vector<std::string> log;
    {
        // The inner block ends the Runtime before the log is compared, and the log outside it
        // outlives both the component and the system that write to it.
        Runtime runtime;
        RecordingSystem& system = runtime.AddSystem<RecordingSystem>(log);
        EXPECT_EQ(runtime.GetSystem<RecordingSystem>(), &system);
        // Asking for a type that was not added gives null and not an error.
        EXPECT_EQ(runtime.GetSystem<int>(), nullptr);
        Node::Create("user")->AddComponent<UsesSystemOnDestroy>()->log = &log;
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"destroyed with the system there", "system gone"}));
}
