/*
 * Plays tweens, delayed calls and a sequence through the fixture's manager, which moves them when
 * its runtime runs a frame. A test creates its tweens, runs a known number of frames, and compares
 * the written values, the callback counts and whether the handles are still active. Frames last
 * 1/64 s unless a test says otherwise, so a half second is exactly 32 frames and values can be
 * worked out by hand. Between them the tests fix the order within a frame, the loop arithmetic,
 * the killing rules and what happens when a target is destroyed.
 */
#include "engine/tween/tween_manager.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using tweentest::Gauge;
using tweentest::TweenTest;

namespace
{

/// Records the value each stage of the frame sees, to place the tween stage in the frame.
class StageProbe : public Component
{
public:
    // Not owned, and read without a null check, so it has to be set before the first frame runs
    // and must outlive the probe's last one.
    float* value = nullptr;
    std::vector<float> inUpdate;
    std::vector<float> inLateUpdate;

    // Runs ahead of the tween stage, so it records what the previous frame left; LateUpdate below
    // records the value the tweens have just written.
    void Update() override { inUpdate.push_back(*value); }
    void LateUpdate() override { inLateUpdate.push_back(*value); }
};

/// Starts a delayed call bound to its node when it starts.
class DelayedStarter : public Component
{
public:
    // Read once, in Start, so it has to be set between AddComponent and the first frame.
    bool realTime = false;
    int calls = 0;

    void Start() override
    {
        // The lambda holds a bare `this`. Binding the call to the node means it is dropped when
        // the node is destroyed, rather than running on a dead component.
        TweenManager::Current().Call(0.5f, [this] { ++calls; }, {.realTime = realTime, .target = GetNode()});
    }
};

} // namespace

TEST_F(TweenTest, DefaultEaseIsOutQuadUntilChangedAndANamedEaseOverridesIt)
{
    float byDefault = 0.0f;
    float afterChange = 0.0f;
    float named = 0.0f;
    tweens.To(Property(byDefault), 1.0f, 1.0f);
    // The default is picked up when a tween is created, so the tween already made keeps OutQuad.
    // At half time that gives 1 - 0.5 * 0.5 = 0.75, against 0.5 for Linear and 0.5 * 0.5 = 0.25
    // for InQuad.
    tweens.SetDefaultEase(Ease::Linear);
    tweens.To(Property(afterChange), 1.0f, 1.0f);
    tweens.To(Property(named), 1.0f, 1.0f, {.ease = Ease::InQuad});

    Run(0.5);
    EXPECT_FLOAT_EQ(byDefault, 0.75f);
    EXPECT_FLOAT_EQ(afterChange, 0.5f);
    EXPECT_FLOAT_EQ(named, 0.25f);
}

TEST_F(TweenTest, RunsAfterUpdateAndBeforeLateUpdateAndLandsOnItsEndOnce)
{
    float value = 0.0f;
    int completions = 0;
    auto* probe = Node::Create("probe")->AddComponent<StageProbe>();
    probe->value = &value;
    const TweenHandle tween =
        tweens.To(Property(value), 1.0f, 0.5f, {.ease = Ease::Linear, .onComplete = [&] { ++completions; }});

    // Sixteen frames, half of the tween. Update of the last frame still sees frame 15, which is
    // 15/64 / 0.5 = 0.46875, while LateUpdate sees 0.5.
    Run(0.25);
    ASSERT_FALSE(probe->inUpdate.empty());
    EXPECT_FLOAT_EQ(probe->inUpdate.back(), 0.5f - float(Step) * 2.0f); // the previous frame's value
    EXPECT_FLOAT_EQ(probe->inLateUpdate.back(), 0.5f);

    Run(0.25);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
    // Frames after the end must not complete the tween a second time.
    Run(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, ATweenStartedDuringAFrameFirstMovesInTheNextFrame)
{
    float value = 0.0f;
    auto* probe = Node::Create("probe")->AddComponent<StageProbe>();
    probe->value = &value;
    Run(Step); // the probe's first Update
    tweens.To(Property(value), 1.0f, 1.0f, {.ease = Ease::Linear});
    Run(Step);
    // One frame after its creation the tween has moved by exactly one step, so making it added no
    // time of its own.
    EXPECT_FLOAT_EQ(value, float(Step));
}

struct LoopCase
{
    LoopType type;
    int loops;
    Ease ease;
    // Each time is a whole number of 0.3125-s frames, such as 1.25 for four and 3.125 for ten,
    // because Run rounds to the nearest frame count.
    double time;
    // With Linear at 1.25 s, Restart is 0.25 into its second lap, while Yoyo is on its way back at
    // 1 - 0.25 = 0.75. Incremental adds the finished laps: 1 + 0.5625 at 1.5625 s. Yoyo with
    // InQuad at that time gives (1 - 0.5625) squared, 0.19140625. An ended Yoyo rests at 0 after
    // two laps and at 1 after three.
    float expected;
    bool ended;
};

TEST_F(TweenTest, LoopsRestartGoBackAndForthOrContinueWithoutDrifting)
{
    // Frames of 0.3125 s do not divide the 1-s lap: the time left over at a lap's end carries on.
    const LoopCase cases[] = {
        {LoopType::Restart, 3, Ease::Linear, 1.25, 0.25f, false},
        {LoopType::Restart, 3, Ease::Linear, 3.125, 1.0f, true},
        {LoopType::Yoyo, 3, Ease::Linear, 1.25, 0.75f, false},
        {LoopType::Yoyo, 3, Ease::Linear, 2.1875, 0.1875f, false},
        {LoopType::Yoyo, 3, Ease::Linear, 3.125, 1.0f, true},
        {LoopType::Yoyo, 2, Ease::Linear, 2.1875, 0.0f, true},
        {LoopType::Yoyo, 2, Ease::InQuad, 1.5625, 0.19140625f, false}, // the way back plays the ease backwards
        {LoopType::Incremental, 3, Ease::Linear, 1.5625, 1.5625f, false},
        {LoopType::Incremental, 3, Ease::Linear, 2.5, 2.5f, false},
        {LoopType::Incremental, 3, Ease::Linear, 3.125, 3.0f, true},
    };
    for (const LoopCase& c : cases)
    {
        float value = 0.0f;
        int completions = 0;
        tweens.To(Property(value), 1.0f, 1.0f,
                  {.ease = c.ease, .loops = c.loops, .loopType = c.type, .onComplete = [&] { ++completions; }});
        Run(c.time, 0.3125);
        const std::string label = "loop type " + std::to_string(int(c.type)) + ", " + std::to_string(c.loops) +
                                  " loops, at " + std::to_string(c.time) + " s";
        EXPECT_NEAR(value, c.expected, 1e-5f) << label;
        EXPECT_EQ(completions, c.ended ? 1 : 0) << label;
        // The setter and callback refer to this turn's locals. An unfinished tween, as in the
        // first case, would write to them during the next case's frames if it were left alive.
        tweens.KillAll();
    }
}

TEST_F(TweenTest, InfiniteLoopsRunUntilKilledAndCompletingEndsTheCurrentLap)
{
    float value = 0.0f;
    int completions = 0;
    const TweenHandle tween =
        tweens.To(Property(value), 2.0f, 0.5f,
                  {.ease = Ease::Linear, .loops = InfiniteLoops, .onComplete = [&] { ++completions; }});
    // 50.25 s is 100 laps of 0.5 s and half of another, so the value stands at half of 2.
    Run(50.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(value, 1.0f);
    EXPECT_EQ(completions, 0);

    // Passing true completes instead of just stopping: the value goes to the lap's end and
    // onComplete runs, even though an infinite loop would not get there by itself.
    tweens.Kill(tween, true);
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZeroWhileGameTimeOnesStandStill)
{
    float game = 0.0f;
    float real = 0.0f;
    bool gameCall = false;
    bool realCall = false;
    tweens.To(Property(game), 1.0f, 1.0f, {.ease = Ease::Linear});
    tweens.To(Property(real), 1.0f, 1.0f, {.ease = Ease::Linear, .realTime = true});
    tweens.Call(0.5f, [&] { gameCall = true; });
    tweens.Call(0.5f, [&] { realCall = true; }, {.realTime = true});

    Run(0.25);
    // From here only real time advances: the real tween goes from 0.25 to 0.75 and its call passes
    // the 0.5 s mark, while the game tween keeps its 0.25.
    Time::SetTimeScale(0.0f);
    Run(0.5);
    EXPECT_FLOAT_EQ(game, 0.25f);
    EXPECT_FLOAT_EQ(real, 0.75f);
    EXPECT_FALSE(gameCall);
    EXPECT_TRUE(realCall);

    Time::SetTimeScale(1.0f);
    // Adds the missing 0.25 s of game time, which brings the game call to exactly its 0.5 s delay.
    Run(0.25);
    EXPECT_FLOAT_EQ(game, 0.5f); // carries on from where it stood
    EXPECT_TRUE(gameCall);
}

TEST_F(TweenTest, UpdatesInCreationOrderEvenInReusedSlots)
{
    std::vector<int> writes;
    // The setter logs an id instead of storing a value, so the log shows the order in which tweens
    // are updated.
    auto writer = [&writes](int id) {
        return TweenProperty<float>{nullptr, [] { return 0.0f; }, [&writes, id](float) { writes.push_back(id); }};
    };
    std::vector<TweenHandle> fillers;
    // The fillers come first so that tween 1 lies behind them; killing them then frees slots ahead
    // of it.
    for (int i = 0; i < 8; ++i)
    {
        fillers.push_back(tweens.To(writer(0), 1.0f, 10.0f));
    }
    tweens.To(writer(1), 1.0f, 10.0f);
    for (TweenHandle filler : fillers)
    {
        tweens.Kill(filler);
    }
    Run(Step);
    tweens.To(writer(2), 1.0f, 10.0f); // takes a slot before tween 1's
    tweens.To(writer(3), 1.0f, 10.0f);

    // Drops what tween 1 logged in the frame before, leaving exactly one frame to compare.
    writes.clear();
    Run(Step);
    // Walking the slots in order would reach tween 2 before tween 1, so this result needs an order
    // kept by creation.
    EXPECT_EQ(writes, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenTest, KillingATargetsTweensLeavesItWhereItIsOrCompletesThem)
{
    for (const bool complete : {false, true})
    {
        Node* node = Node::Create("mover");
        int completions = 0;
        tweens.Move(node, Vec3(4, 0, 0), 1.0f, {.ease = Ease::Linear, .onComplete = [&] { ++completions; }});
        tweens.Scale(node, 2.0f, 1.0f, {.ease = Ease::Linear});
        Node* other = Node::Create("other");
        const TweenHandle untouched = tweens.Move(other, Vec3(1, 0, 0), 1.0f);
        Run(0.5);

        // Counts the move and the scale but not the other node's tween. Half way, the node is at x
        // = 2 and stays there on a plain kill; completing puts it at 4 and runs the one callback,
        // which belongs to the move.
        EXPECT_EQ(tweens.KillTweensOf(node, complete), 2);
        const Vec3 expected = complete ? Vec3(4, 0, 0) : Vec3(2, 0, 0);
        EXPECT_TRUE(tweentest::Near(node->Position(), expected)) << "complete " << complete;
        EXPECT_EQ(completions, complete ? 1 : 0);
        // The tweens would still have had time left here, so a kill that did not hold would show
        // as movement or a second completion.
        Run(0.25);
        EXPECT_TRUE(tweentest::Near(node->Position(), expected)) << "complete " << complete;
        EXPECT_EQ(completions, complete ? 1 : 0);
        EXPECT_TRUE(untouched.IsActive());
        tweens.KillAll();
    }
}

TEST_F(TweenTest, KillByHandleStopsOnlyThatTweenAndAStaleHandleFindsNothing)
{
    Node* node = Node::Create("mover");
    const TweenHandle move = tweens.Move(node, Vec3(1, 0, 0), 1.0f);
    const TweenHandle scale = tweens.Scale(node, 3.0f, 1.0f);
    tweens.Kill(move);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(scale.IsActive());

    const TweenHandle reused = tweens.Move(node, Vec3(2, 0, 0), 1.0f); // takes the freed slot
    // Both handles name the same slot, so the slot number alone cannot tell a live tween from an
    // ended one. Killing through the old handle must leave the new tween running.
    EXPECT_EQ(reused.slot, move.slot);
    move.Kill();
    EXPECT_TRUE(reused.IsActive());
    Run(1.0);
    EXPECT_TRUE(tweentest::Near(node->Position(), Vec3(2, 0, 0)));
}

TEST_F(TweenTest, KillAllStopsTweensSequencesAndDelayedCallsWithoutCompleting)
{
    int callbacks = 0;
    float value = 0.0f;
    tweens.To(Property(value), 1.0f, 0.5f, {.onComplete = [&] { ++callbacks; }});
    tweens.Call(0.25f, [&] { ++callbacks; }, {.realTime = true});
    tweens.Sequence({.onComplete = [&] { ++callbacks; }}).AppendInterval(0.25f).AppendCallback([&] { ++callbacks; });
    // Stops short of the earliest due time, 0.25 s, so no callback has run by the time of KillAll
    // and any later count would come from something that survived it.
    Run(0.125);
    tweens.KillAll();
    const float stoppedAt = value;
    EXPECT_GT(stoppedAt, 0.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
    Run(1.0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(value, stoppedAt);
}

TEST_F(TweenTest, KillingAndCompletingFromInsideCallbacksIsSafe)
{
    int later = 0;
    int reentered = 0;
    float value = 0.0f;
    // Declared before the assignment because the callback captures it by reference; the callback
    // runs only in a later frame, when the handle has been filled in.
    TweenHandle self;
    self = tweens.To(Property(value), 1.0f, 0.25f,
                     {.onComplete = [&]
                      {
                          ++reentered;
                          tweens.Kill(self, true); // already ended: no second completion
                          tweens.KillAll();        // includes the tween created after this one
                          tweens.Call(0.0f, [&] { ++later; });
                      }});
    // Due in the same frame as the first tween but created after it, so its turn comes later in
    // that update. The KillAll in the callback gets there first, which is why `later` stays 0 and
    // the value stays at 1 rather than 5.
    tweens.To(Property(value), 5.0f, 0.25f, {.onComplete = [&] { ++later; }});
    Run(0.25);
    EXPECT_EQ(reentered, 1);
    EXPECT_EQ(later, 0);
    EXPECT_EQ(value, 1.0f);
    // A delay of zero still waits for the next frame, so a callback that keeps making such calls
    // cannot hold up the current one.
    Run(Step);
    EXPECT_EQ(later, 1); // the call made in the callback runs in the next frame
}

TEST_F(TweenTest, ATargetDestroyedMidTweenKillsItsTweensWithoutTouchingIt)
{
    Node* node = Node::Create("mover");
    int completions = 0;
    const TweenHandle move = tweens.Move(node, Vec3(1, 0, 0), 1.0f, {.onComplete = [&] { ++completions; }});
    const TweenHandle jump = tweens.Jump(node, Vec3(0, 0, 1), 1.0f, 1, 1.0f);
    // Kept to ask about the node after its destruction, when the plain pointer must no longer be
    // used.
    const Ref<Node> ref(node);
    Run(0.5);
    Destroy(node);
    // Runs past both end times, so a tween that outlived its node would have completed by now.
    Run(1.0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(jump.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens.KillTweensOf(ref.Get()), 0);
}

TEST_F(TweenTest, ATargetDestroyedByAnEarlierCallbackInTheSameFrameIsNotWritten)
{
    int writes = 0;
    auto* gauge = Node::Create("gauge")->AddComponent<Gauge>();
    TweenProperty<float> property = BindProperty<&Gauge::Value, &Gauge::SetValue>(gauge);
    // Replaces only the setter; the binding still names the gauge as target. Writes are counted in
    // a local because the gauge's own counter cannot be read once it is destroyed.
    property.set = [gauge, &writes](float v)
    {
        gauge->SetValue(v);
        ++writes;
    };
    // Has to be created before the fill: updates follow creation order, so the destruction comes
    // ahead of the fill's turn in that frame.
    tweens.Call(0.5f, [gauge] { Destroy(gauge); });
    const TweenHandle fill = tweens.To(std::move(property), 1.0f, 2.0f);
    // Stops one frame before the call is due, to take the write count just ahead of the
    // destruction.
    Run(0.5 - Step);
    const int writesBefore = writes;
    Run(Step); // the call destroys the gauge, then the fill's turn comes in the same update
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(fill.IsActive());
}

TEST_F(TweenTest, ADelayedCallSurvivesTheDeactivationOfTheNodeThatStartedIt)
{
    for (const bool realTime : {false, true})
    {
        Node* node = Node::Create("starter");
        auto* starter = node->AddComponent<DelayedStarter>();
        starter->realTime = realTime;
        // The delay is counted from the end of this frame: 31 more frames leave the call waiting
        // and the 32nd runs it.
        Run(Step); // Start makes the call
        // Deactivating is not destroying: the bound target still exists, so the call stays due.
        node->SetActive(false);
        Run(0.5 - Step);
        EXPECT_EQ(starter->calls, 0) << "real time " << realTime;
        Run(Step);
        EXPECT_EQ(starter->calls, 1) << "real time " << realTime;
        Run(1.0);
        EXPECT_EQ(starter->calls, 1) << "real time " << realTime;
    }
}

TEST_F(TweenTest, ADelayedCallDiesWithItsBoundTarget)
{
    Node* node = Node::Create("target");
    int bound = 0;
    int unbound = 0;
    tweens.Call(0.25f, [&] { ++bound; }, {.target = node});
    tweens.Call(0.25f, [&] { ++unbound; });
    // Destroyed before any frame has run, so the bound call is dropped without having had an
    // update. The unbound one shows that the time did pass.
    Destroy(node);
    Run(0.5);
    EXPECT_EQ(bound, 0);
    EXPECT_EQ(unbound, 1);
}

TEST_F(TweenTest, BadRequestsLogAndReturnANullHandle)
{
    testsupport::LogCapture log;
    // Five requests with nothing to work on: no node, a zero axis, no points, no callback, and a
    // property without getter or setter. Each one logs a single error.
    EXPECT_TRUE(tweens.Move(nullptr, Vec3(1), 1.0f).IsNull());
    EXPECT_TRUE(tweens.Spin(Node::Create("n"), Vec3(0), 90.0f, Space::Local, 1.0f).IsNull());
    EXPECT_TRUE(tweens.FollowPath(Node::Create("n"), {}, 1.0f, {}).IsNull());
    EXPECT_TRUE(tweens.Call(1.0f, nullptr).IsNull());
    EXPECT_TRUE(tweens.To(TweenProperty<float>{}, 1.0f, 1.0f).IsNull());
    EXPECT_EQ(log.Errors().size(), 5u);

    float value = 0.0f;
    // An endless loop of zero-length laps could not end, so the request logs an error and is
    // played as a single lap: one frame later it is over and the value is at its end.
    const TweenHandle once = tweens.To(Property(value), 1.0f, 0.0f, {.loops = InfiniteLoops});
    EXPECT_EQ(log.Errors().size(), 6u);
    Run(Step);
    EXPECT_FALSE(once.IsActive());
    EXPECT_EQ(value, 1.0f);
}

TEST_F(TweenTest, TheManagerMadeLastIsCurrentUntilItGoes)
{
    EXPECT_EQ(&TweenManager::Current(), &tweens);
    {
        // Shares the runtime with the fixture's manager and takes over as current only for this
        // scope; its destruction makes the outer manager current again.
        TweenManager inner(runtime);
        EXPECT_EQ(&TweenManager::Current(), &inner);
    }
    EXPECT_EQ(&TweenManager::Current(), &tweens);
    float value = 0.0f;
    tweens.To(Property(value), 1.0f, 1.0f, {.ease = Ease::Linear});
    Run(0.5);
    EXPECT_FLOAT_EQ(value, 0.5f); // the inner manager's stage handler went with it
}
