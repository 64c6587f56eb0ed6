/*
 * Drives coroutine routines with Runtime::Frame, mostly in steps of 0.25 s, and checks in which
 * frame they resume, what ends them and when their memory is freed. A test makes a Runtime, then a
 * node with a Host component, and passes a coroutine to the host's StartRoutine, which runs the
 * body at once up to its first wait; later frames resume it. The small coroutines report through
 * references to variables of the test, so those must stay alive for as long as the routine can
 * still resume. Time::FrameCount reads 0 during the first Frame call, so a recorded frame number
 * is one less than the number of calls made.
 */
#include "engine/time/routine.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/time/runtime.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace
{

constexpr double Quarter = 0.25; // exact in binary: wake times land on frame boundaries

// Lets a test supply the bodies of Start and Update as lambdas. Either may be left unset; the
// checks are needed because calling an empty std::function throws.
class Host : public Component
{
public:
    std::function<void(Host&)> onStart;
    std::function<void(Host&)> onUpdate;

    void Start() override
    {
        if (onStart)
        {
            onStart(*this);
        }
    }
    void Update() override
    {
        if (onUpdate)
        {
            onUpdate(*this);
        }
    }
};

/// Sets a flag when the routine's frame is destroyed: shows that a stopped routine is freed at once.
struct FrameAlive
{
    // Written once more by the destructor, so the flag must outlive the coroutine frame that holds
    // this object.
    bool* alive;
    explicit FrameAlive(bool* flag) : alive(flag) { *alive = true; }
    ~FrameAlive() { *alive = false; }
};

using AwaitAnything = std::function<WaitAwaiter()>;

Routine AfterWait(WaitAwaiter wait, std::uint64_t& resumedInFrame)
{
    co_await wait;
    resumedInFrame = Time::FrameCount();
}

Routine AfterNextFrame(std::uint64_t& resumedInFrame)
{
    co_await NextFrame();
    resumedInFrame = Time::FrameCount();
}

// The predicate is taken by value, so the coroutine frame owns it and it lasts as long as the wait
// does.
Routine AfterPredicate(std::function<bool()> predicate, std::uint64_t& resumedInFrame)
{
    co_await WaitUntil(std::move(predicate));
    resumedInFrame = Time::FrameCount();
}

// Adds one for each resumption and nothing at the start, so the count equals the number of frames
// in which the routine was resumed. It has no end of its own and runs until something stops it.
Routine CountFrames(int& count, bool* frameAlive = nullptr)
{
    // Stands in for a null flag pointer. It is declared before the FrameAlive that points to it,
    // so it is destroyed after it.
    bool unused = false;
    FrameAlive alive(frameAlive ? frameAlive : &unused);
    while (true)
    {
        co_await NextFrame();
        ++count;
    }
}

// The largest 64-bit value, which no frame count in these tests reaches; it marks a routine that
// has not resumed.
constexpr std::uint64_t Never = ~std::uint64_t(0);

Host* MakeHost(const std::string& name = "host", Node* parent = nullptr)
{
    return Node::Create(name, parent)->AddComponent<Host>();
}

} // namespace

TEST(Routine, WaitsResumeInTheFrameTheirClockReachesTheWakeTime)
{
    struct Case
    {
        const char* what;
        WaitAwaiter wait;
        float timeScale;
        std::uint64_t resumedInFrame; // frames are 0.25 s; frame k ends at k * 0.25 s of real time
    };
    // A 1 s wait needs four frames of 0.25 s. At half speed each frame adds 0.125 s of game time,
    // so it needs eight; WaitReal ignores the scale and needs four at any of the scales tried
    // here. A zero wait ends in the first frame even when game time stands still.
    const std::vector<Case> cases = {
        {"game time", Wait(1.0), 1.0f, 4},
        {"game time at half speed", Wait(1.0), 0.5f, 8},
        {"game time stopped", Wait(1.0), 0.0f, Never},
        {"real time while game time is stopped", WaitReal(1.0), 0.0f, 4},
        {"real time at double speed", WaitReal(1.0), 2.0f, 4},
        {"zero seconds", Wait(0), 1.0f, 1},
        {"zero seconds while game time is stopped", Wait(0), 0.0f, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime runtime;
        Time::SetTimeScale(c.timeScale);
        std::uint64_t resumedAfter = Never;
        std::uint64_t resumedInFrame = Never;
        MakeHost()->StartRoutine(AfterWait(c.wait, resumedInFrame));
        // Counts Frame calls from 1, unlike the value the routine stores, which would be 3 for a
        // resumption in the fourth call. The limit of 20 frames is 5 s of real time, well past the
        // longest expected wait, so a case that is still waiting then counts as Never.
        for (std::uint64_t frame = 1; frame <= 20 && resumedAfter == Never; ++frame)
        {
            runtime.Frame(Quarter);
            if (resumedInFrame != Never)
            {
                resumedAfter = frame;
            }
        }
        EXPECT_EQ(resumedAfter, c.resumedInFrame);
    }
}

TEST(Routine, WaitsMadeBeforeTheRoutinePhaseResumeNoSoonerThanTheNextFrame)
{
    struct Case
    {
        const char* what;
        // A factory and not a Routine, because each case starts two separate routines, one from
        // Start and one from Update.
        std::function<Routine(std::uint64_t&)> make;
    };
    const std::vector<Case> cases = {
        {"next frame", [](std::uint64_t& at) { return AfterNextFrame(at); }},
        {"zero-second wait", [](std::uint64_t& at) { return AfterWait(Wait(0), at); }},
        {"zero-second real wait", [](std::uint64_t& at) { return AfterWait(WaitReal(0), at); }},
        {"predicate already true", [](std::uint64_t& at) { return AfterPredicate([] { return true; }, at); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime runtime;
        std::uint64_t fromStart = Never;
        std::uint64_t fromUpdate = Never;
        Host* host = MakeHost();
        // Start runs inside the first frame, where FrameCount is 0 and the routine phase is still
        // to come. The expected 1 shows that this phase is passed over even for a wait that is
        // already over; the start from Update in frame 2 likewise resumes in 3. A wait made
        // between frames differs: it can end in the very next Frame call.
        host->onStart = [&](Host& self) { self.StartRoutine(c.make(fromStart)); };
        host->onUpdate = [&](Host& self)
        {
            if (Time::FrameCount() == 2)
            {
                self.StartRoutine(c.make(fromUpdate));
            }
        };
        for (int frame = 0; frame < 5; ++frame)
        {
            runtime.Frame(Quarter);
        }
        EXPECT_EQ(fromStart, 1u);
        EXPECT_EQ(fromUpdate, 3u);
    }
}

TEST(Routine, EndsWhenItsNodeIsDeactivatedOrDestroyed)
{
    struct Case
    {
        const char* what;
        std::function<void(Node& root, Node& node, Host& host)> act;
        bool keepsRunning;
    };
    const std::vector<Case> cases = {
        {"node deactivated", [](Node&, Node& node, Host&) { node.SetActive(false); }, false},
        {"ancestor deactivated", [](Node& root, Node&, Host&) { root.SetActive(false); }, false},
        {"moved under an inactive node",
         [](Node&, Node& node, Host&)
         {
             Node* asleep = Node::Create("asleep");
             asleep->SetActive(false);
             node.SetParent(asleep);
         },
         false},
        {"node destroyed", [](Node&, Node& node, Host&) { Destroy(&node); }, false},
        {"ancestor destroyed", [](Node& root, Node&, Host&) { Destroy(&root); }, false},
        {"component destroyed", [](Node&, Node&, Host& host) { Destroy(&host); }, false},
        {"component disabled only", [](Node&, Node&, Host& host) { host.SetEnabled(false); }, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Both are declared before the Runtime and so outlive it: in the case that keeps running,
        // the coroutine frame still exists when the case ends and its FrameAlive writes to the
        // flag as it goes.
        int count = 0;
        bool frameAlive = false;
        Runtime runtime;
        Node* root = Node::Create("root");
        Host* host = MakeHost("node", root);
        Node* node = host->GetNode();
        const RoutineHandle handle = host->StartRoutine(CountFrames(count, &frameAlive));
        runtime.Frame(Quarter);
        ASSERT_EQ(count, 1);

        // Taken before the action because some actions destroy the nodes. A Ref can be tested for
        // that after the next frame, while the raw pointers may then dangle.
        const Ref<Node> rootRef = root;
        const Ref<Node> nodeRef = node;
        c.act(*root, *node, *host);
        EXPECT_EQ(handle.IsRunning(), c.keepsRunning);
        EXPECT_EQ(frameAlive, c.keepsRunning) << "a stopped routine's frame is freed at once";
        runtime.Frame(Quarter);
        // Coming back to life does not bring the routine back.
        for (const Ref<Node>& alive : {rootRef, nodeRef})
        {
            if (alive)
            {
                alive->SetActive(true);
            }
        }
        runtime.Frame(Quarter);
        // One resumption before the action, then one in each of the two frames after it if the
        // routine was kept, which makes 3; a stopped routine stays at 1.
        EXPECT_EQ(count, c.keepsRunning ? 3 : 1);
        EXPECT_EQ(runtime.Routines().RunningCount(), c.keepsRunning ? 1u : 0u);
    }
}

TEST(Routine, StopsByNameByHandleOrAll)
{
    Runtime runtime;
    int blinkA = 0;
    int blinkB = 0;
    int move = 0;
    int unnamed = 0;
    int otherBlink = 0;
    Host* host = MakeHost();
    Host* other = MakeHost("other");
    host->StartRoutine(CountFrames(blinkA), "blink");
    host->StartRoutine(CountFrames(blinkB), "blink");
    const RoutineHandle moveHandle = host->StartRoutine(CountFrames(move), "move");
    host->StartRoutine(CountFrames(unnamed));
    other->StartRoutine(CountFrames(otherBlink), "blink");
    runtime.Frame(Quarter);

    // Stops both routines of that name on this host and leaves the other host's "blink" alone. The
    // counts after the next frame show it: the two stopped ones stay at 1, the other three reach
    // 2.
    host->StopRoutine("blink");
    EXPECT_EQ(host->RunningRoutineCount(), 2u);
    runtime.Frame(Quarter);
    EXPECT_EQ(std::vector<int>({blinkA, blinkB, move, unnamed, otherBlink}), std::vector<int>({1, 1, 2, 2, 2}));

    host->StopRoutine(moveHandle);
    EXPECT_FALSE(moveHandle.IsRunning());
    host->StopRoutine(moveHandle); // stopping twice does nothing
    runtime.Frame(Quarter);
    EXPECT_EQ(std::vector<int>({move, unnamed, otherBlink}), std::vector<int>({2, 3, 3}));

    // Reaches the unnamed routine too, which no name could stop. The one routine left in the
    // Runtime belongs to the other host.
    host->StopAllRoutines();
    runtime.Frame(Quarter);
    EXPECT_EQ(std::vector<int>({unnamed, otherBlink}), std::vector<int>({3, 4}));
    EXPECT_EQ(host->RunningRoutineCount(), 0u);
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
}

namespace
{

// Held by the test and not by the coroutine, so the results can still be read once the coroutine
// frame is gone.
struct DirectorLog
{
    bool ranAfterDestroy = false;
    bool resumedAfterDestroy = false;
    bool frameAlive = false;
    RoutineHandle helper;
};

// Does three things in one resumption: starts a routine on another host, stops a third host's
// routine and destroys its own node. The wait after that is where it ends, so the last line must
// not run.
Routine Director(Host& self, Host& helperHost, RoutineHandle victim, int& helperCount, DirectorLog& log)
{
    FrameAlive alive(&log.frameAlive);
    co_await NextFrame();
    log.helper = helperHost.StartRoutine(CountFrames(helperCount), "helper");
    self.StopRoutine(victim);
    Destroy(self.GetNode());
    log.ranAfterDestroy = true; // the component is destroyed but not freed: this code may still run
    co_await NextFrame();
    log.resumedAfterDestroy = true;
}

} // namespace

TEST(Routine, CanStartAndStopOthersAndDestroyItsOwnNode)
{
    int victimCount = 0;
    int helperCount = 0;
    DirectorLog log;
    Runtime runtime;
    Host* self = MakeHost("director");
    Host* helperHost = MakeHost("helper");
    Host* victimHost = MakeHost("victim");
    const RoutineHandle victim = victimHost->StartRoutine(CountFrames(victimCount));
    const RoutineHandle director = self->StartRoutine(Director(*self, *helperHost, victim, helperCount, log));
    // This one frame takes the director from its first wait to its end, so the checks below need
    // no further frame: its own coroutine frame is already freed, the victim is stopped and the
    // helper is waiting.
    runtime.Frame(Quarter);

    EXPECT_TRUE(log.ranAfterDestroy);
    EXPECT_FALSE(director.IsRunning());
    EXPECT_FALSE(log.frameAlive);
    EXPECT_FALSE(victim.IsRunning());
    EXPECT_TRUE(log.helper.IsRunning());
    for (int frame = 0; frame < 3; ++frame)
    {
        runtime.Frame(Quarter);
    }
    EXPECT_FALSE(log.resumedAfterDestroy);
    // Three and not four: the helper was started during the routine phase of the first frame and
    // was not resumed in that same phase, only in the three frames after it.
    EXPECT_EQ(helperCount, 3);
    EXPECT_EQ(runtime.Routines().RunningCount(), 1u);
}

namespace
{

// Takes the handle by reference because it doesn't exist yet when the coroutine is created:
// StartRoutine returns it only after the body has reached its first wait. A copy would be the null
// handle; read after that wait, the reference gives the real one.
Routine StopSelfThenWait(Host& self, RoutineHandle& own, bool& resumed)
{
    co_await NextFrame();
    self.StopRoutine(own);
    co_await NextFrame();
    resumed = true;
}

// Has no wait before the load, so the load happens inside StartRoutine. The index and the
// reference live in the coroutine frame and not in the component, so the line after the load can
// still use them.
Routine ReloadAtOnce(int index, bool& ranAfterLoad)
{
    Scene::Current().LoadNow(index);
    ranAfterLoad = true;
    co_await NextFrame();
}

} // namespace

TEST(Routine, StoppingItselfOrFreeingItsOwnerEndsItAtItsNextWait)
{
    Runtime runtime;
    bool resumed = false;
    RoutineHandle own;
    Host* host = MakeHost();
    own = host->StartRoutine(StopSelfThenWait(*host, own, resumed));
    runtime.Frame(Quarter);
    // The first frame runs the routine to its second wait, already stopped; this one would set the
    // flag if the stop had not held.
    runtime.Frame(Quarter);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);

    // A routine that reloads the scene at once frees its own component before it next waits.
    Scene::RegisterBuilder(9100, [](Scene& scene) { scene.CreateNode("fresh"); });
    bool ranAfterLoad = false;
    MakeHost("reloader")->StartRoutine(ReloadAtOnce(9100, ranAfterLoad));
    // The body went on after its owner was freed, and the wait that followed ended it: nothing is
    // left running even before the next frame.
    EXPECT_TRUE(ranAfterLoad);
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    runtime.Frame(Quarter);
    EXPECT_EQ(runtime.GetScene().FindNode("fresh")->Name(), "fresh");
}

namespace
{

// Shared by the physics listener, the FixedCounter component and the routine, which lets the
// routine compare how far the other two have come. The test declares it before the Runtime so that
// it outlives all three.
struct StepRecord
{
    int fixedUpdates = 0;
    int physicsSteps = 0;
    std::vector<int> resumedAfterStep;
    std::vector<bool> resumedInFixedStep;
};

class FixedCounter : public Component
{
public:
    explicit FixedCounter(StepRecord& record) : record(record) {}
    void FixedUpdate() override { ++record.fixedUpdates; }

private:
    StepRecord& record;
};

Routine EveryPhysicsStep(StepRecord& record)
{
    while (true)
    {
        co_await NextPhysicsStep();
        // Each fixed step adds one to both counters. A routine resumed between FixedUpdate and the
        // physics step would find them one apart.
        EXPECT_EQ(record.fixedUpdates, record.physicsSteps) << "FixedUpdate and the step both ran";
        record.resumedAfterStep.push_back(record.physicsSteps);
        record.resumedInFixedStep.push_back(Time::InFixedStep());
    }
}

} // namespace

TEST(Routine, NextPhysicsStepResumesAfterEachFixedStepAndNotWhileTimeIsStopped)
{
    StepRecord record;
    Runtime runtime;
    runtime.OnPhysicsStep.Add(
        [&](float step)
        {
            EXPECT_FLOAT_EQ(step, 0.02f);
            ++record.physicsSteps;
        });
    Host* host = MakeHost();
    host->GetNode()->AddComponent<FixedCounter>(record);
    host->StartRoutine(EveryPhysicsStep(record));

    // A fixed step is 0.02 s. The first 0.01 s is too short for one, the second completes step 1,
    // and the frame of 0.1 s adds five more, each with its own resumption, which makes 6.
    runtime.Frame(0.01);
    EXPECT_TRUE(record.resumedAfterStep.empty());
    runtime.Frame(0.01);
    EXPECT_EQ(record.resumedAfterStep, (std::vector<int>{1}));
    runtime.Frame(0.1);
    EXPECT_EQ(record.resumedAfterStep, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(record.resumedInFixedStep, std::vector<bool>(6, true));

    Time::SetTimeScale(0);
    runtime.Frame(0.1);
    runtime.Frame(0.1);
    EXPECT_EQ(record.resumedAfterStep.size(), 6u);
    Time::SetTimeScale(1);
    runtime.Frame(0.02);
    EXPECT_EQ(record.resumedAfterStep.size(), 7u);
}

TEST(Routine, WaitUntilResumesInTheFirstRoutinePhaseWhereThePredicateHolds)
{
    Runtime runtime;
    bool ready = false;
    int checks = 0;
    std::uint64_t resumedInFrame = Never;
    MakeHost()->StartRoutine(AfterPredicate(
        [&]
        {
            ++checks;
            return ready;
        },
        resumedInFrame));
    for (int frame = 0; frame < 3; ++frame)
    {
        runtime.Frame(Quarter);
    }
    EXPECT_EQ(resumedInFrame, Never);
    EXPECT_EQ(checks, 3) << "checked once per frame";

    ready = true;
    runtime.Frame(Quarter);
    // The fourth Frame call has frame number 3. The frame after it leaves the check count at 4, so
    // the predicate is not called again once it has held.
    EXPECT_EQ(resumedInFrame, 3u);
    runtime.Frame(Quarter);
    EXPECT_EQ(checks, 4);
}

namespace
{

Routine WaitThenEnd(double seconds)
{
    co_await Wait(seconds);
}

Routine AwaitHandle(RoutineHandle handle, std::uint64_t& resumedInFrame)
{
    co_await handle;
    resumedInFrame = Time::FrameCount();
}

} // namespace

// The waiting routines are started after the ones they wait for. The 0.5 s wait ends in the second
// frame, number 1, and its waiter resumes in that same phase; the routine stopped between the two
// frames releases its waiter there too. A null handle counts as already ended and holds nobody
// back. The third frame is spare: a waiter that came late would record 2.
TEST(Routine, AwaitingAHandleResumesOnceThatRoutineHasEnded)
{
    Runtime runtime;
    Host* host = MakeHost();
    const RoutineHandle ends = host->StartRoutine(WaitThenEnd(0.5));
    int unused = 0;
    const RoutineHandle stopped = host->StartRoutine(CountFrames(unused));
    std::uint64_t afterEnd = Never;
    std::uint64_t afterStop = Never;
    std::uint64_t afterNull = Never;
    host->StartRoutine(AwaitHandle(ends, afterEnd));
    host->StartRoutine(AwaitHandle(stopped, afterStop));
    host->StartRoutine(AwaitHandle(RoutineHandle{}, afterNull));

    runtime.Frame(Quarter);
    host->StopRoutine(stopped);
    runtime.Frame(Quarter);
    runtime.Frame(Quarter);
    EXPECT_EQ(afterNull, 0u);
    EXPECT_EQ(afterStop, 1u);
    EXPECT_EQ(afterEnd, 1u) << "the awaited routine ended earlier in the same routine phase";
}

namespace
{

// With zero frames it throws before any wait, so the exception comes up while StartRoutine is
// still running the body; otherwise it comes up in a frame's routine phase.
Routine ThrowAfter(int frames, int& ranFrames)
{
    for (int i = 0; i < frames; ++i)
    {
        co_await NextFrame();
        ++ranFrames;
    }
    throw std::runtime_error("the rope snapped");
}

} // namespace

TEST(Routine, AnExceptionIsLoggedAndEndsOnlyThatRoutine)
{
    Runtime runtime;
    testsupport::LogCapture log;
    Host* host = MakeHost("thrower");
    int ranFrames = 0;
    int immediateRan = 0;
    int survivor = 0;
    const RoutineHandle later = host->StartRoutine(ThrowAfter(2, ranFrames), "tear");
    const RoutineHandle immediate = host->StartRoutine(ThrowAfter(0, immediateRan), "at once");
    host->StartRoutine(CountFrames(survivor));
    EXPECT_FALSE(immediate.IsRunning());

    // The "tear" routine resumes in frames one and two and throws in the second, so its count
    // stays at 2 while the survivor reaches 4.
    for (int frame = 0; frame < 4; ++frame)
    {
        runtime.Frame(Quarter);
    }
    EXPECT_FALSE(later.IsRunning());
    EXPECT_EQ(ranFrames, 2);
    EXPECT_EQ(survivor, 4);
    ASSERT_EQ(log.Errors().size(), 2u);
    for (const std::string& error : log.Errors())
    {
        EXPECT_NE(error.find("'thrower'"), std::string::npos) << error;
        EXPECT_NE(error.find("the rope snapped"), std::string::npos) << error;
    }
    // The order of the errors is the order of the throws, not of the starts: "at once" was started
    // second but failed inside StartRoutine, before the first frame.
    EXPECT_NE(log.Errors()[0].find("'at once'"), std::string::npos);
    EXPECT_NE(log.Errors()[1].find("'tear'"), std::string::npos);
}

TEST(Routine, StartingOnAnInactiveNodeIsRefusedWithAnError)
{
    Runtime runtime;
    testsupport::LogCapture log;
    Host* host = MakeHost("sleeper");
    host->GetNode()->SetActive(false);
    int count = 0;
    bool frameAlive = false;
    const RoutineHandle handle = host->StartRoutine(CountFrames(count, &frameAlive), "blink");
    // A refused start gives back a null handle, which can still be asked whether it is running.
    EXPECT_TRUE(handle.IsNull());
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_FALSE(frameAlive) << "the routine never ran";
    EXPECT_EQ(runtime.Routines().RunningCount(), 0u);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("'blink'"), std::string::npos);
    EXPECT_NE(log.Errors()[0].find("'sleeper'"), std::string::npos);
}
