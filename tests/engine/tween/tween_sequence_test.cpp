/*
 * Plays tween sequences on a test clock and compares values, callbacks and handles with timings
 * worked out by hand. The tests build sequences through the manager, advance time with Run and
 * check what has happened so far. Run calls add up within a test, so an expectation belongs to the
 * total time since the sequence was built. Tests of callback order share a small log of names and
 * game times.
 */
#include "engine/tween/tween_sequence.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using tweentest::Near;
using tweentest::TweenTest;

namespace
{

using Events = std::vector<std::pair<std::string, double>>;

/// Builds callbacks that note their name and the game time they ran at.
struct EventLog
{
    Events events;

    // The callback copies the name but keeps a pointer to this log, so the log must stay in place
    // and outlive the sequence's last callback.
    std::function<void()> Note(std::string name)
    {
        return [this, name] { events.emplace_back(name, Time::GameTime()); };
    }
};

} // namespace

TEST_F(TweenTest, SequencePlacesTweensByAppendJoinInsertAndIntervals)
{
    const TweenOptions linear{.ease = Ease::Linear};
    float a = 0.0f;
    float b = 0.0f;
    float c = 0.0f;
    float d = 0.0f;
    TweenSequence sequence = tweens.Sequence();
    sequence
        .Append(tweens.To(Property(a), 1.0f, 0.5f, linear))           // 0 to 0.5
        .Join(tweens.To(Property(b), 1.0f, 0.25f, linear))            // 0 to 0.25
        .AppendInterval(0.25f)                                        // 0.5 to 0.75
        .Append(tweens.To(Property(c), 1.0f, 0.5f, linear))           // 0.75 to 1.25
        .Insert(0.125f, tweens.To(Property(d), 1.0f, 0.25f, linear)); // 0.125 to 0.375
    // Join starts b together with a, and the interval counts from the end of a at 0.5. The
    // inserted tween ends at 0.375, inside the span already laid out, so it adds no length.
    EXPECT_FLOAT_EQ(sequence.Duration(), 1.25f);
    EXPECT_EQ(tweens.ActiveCount(), 1u); // the tweens play only as part of the sequence

    // At 0.25, a is halfway through its 0.5, b has just ended, and d, begun at 0.125, is halfway
    // through its 0.25.
    Run(0.25);
    EXPECT_FLOAT_EQ(a, 0.5f);
    EXPECT_FLOAT_EQ(b, 1.0f);
    EXPECT_FLOAT_EQ(d, 0.5f);
    EXPECT_FLOAT_EQ(c, 0.0f);
    Run(0.75);
    EXPECT_FLOAT_EQ(a, 1.0f);
    EXPECT_FLOAT_EQ(c, 0.5f);
    Run(0.25);
    EXPECT_EQ(c, 1.0f);
    EXPECT_FALSE(sequence.Handle().IsActive());
}

TEST_F(TweenTest, SequencedTweensReadTheirStartWhenTheSequenceReachesThem)
{
    // A squash then a stretch of the same scale: the second starts where the first ended.
    Node* wheel = Node::Create("wheel");
    tweens.Sequence()
        .Append(tweens.Scale(wheel, 2.0f, 0.25f, {.ease = Ease::Linear}))
        .Append(tweens.Scale(wheel, 1.0f, 0.25f, {.delay = 0.125f, .ease = Ease::Linear}));
    Run(0.3125);
    EXPECT_TRUE(Near(wheel->LocalScale(), Vec3(2.0f))); // inside the second tween's delay
    // Total 0.5: the delay ended at 0.25 + 0.125 = 0.375, so the second tween is 0.125 into its
    // 0.25, halfway from 2 to 1.
    Run(0.1875);
    EXPECT_TRUE(Near(wheel->LocalScale(), Vec3(1.5f)));
    Run(0.125);
    EXPECT_EQ(wheel->LocalScale(), Vec3(1.0f));
}

TEST_F(TweenTest, SequenceCallbacksRunAtTheirTimesInEveryLap)
{
    struct Case
    {
        LoopType type;
        Events expected;
    };
    const Case cases[] = {
        {LoopType::Restart, {{"a", 0.25}, {"end", 1.0}, {"a", 1.25}, {"end", 2.0}, {"done", 2.0}}},
        // Backwards, the callbacks come in reverse; the one at the turning point runs once.
        {LoopType::Yoyo, {{"a", 0.25}, {"end", 1.0}, {"a", 1.75}, {"done", 2.0}}},
    };
    for (const Case& c : cases)
    {
        EventLog log;
        float value = 0.0f;
        const double start = Time::GameTime();
        tweens.Sequence({.loops = 2, .loopType = c.type, .onComplete = log.Note("done")})
            .Append(tweens.To(Property(value), 1.0f, 1.0f))
            .InsertCallback(0.25f, log.Note("a"))
            .AppendCallback(log.Note("end"));
        // Both laps end at 2.0; the extra second would expose a callback that ran again after the
        // end.
        Run(3.0);
        for (auto& [name, time] : log.events)
        {
            time -= start;
        }
        EXPECT_EQ(log.events, c.expected) << "loop type " << int(c.type);
    }
}

TEST_F(TweenTest, FramesLongerThanALapMissNoSequenceCallback)
{
    int ticks = 0;
    tweens.Sequence({.loops = InfiniteLoops}).AppendInterval(0.125f).InsertCallback(0.0625f, [&] { ++ticks; });
    Run(2.5, 0.3125); // each frame spans two and a half laps
    // Eight frames cover 2.5 / 0.125 = 20 laps. The first frame ends at 0.3125, exactly on the
    // third callback's time (0.0625, 0.1875, 0.3125), so a callback on a frame boundary must count
    // once, not in both frames.
    EXPECT_EQ(ticks, 20);
}

TEST_F(TweenTest, IncrementalSequenceLoopsCarryEveryTweenOn)
{
    float value = 0.0f;
    tweens.Sequence({.loops = 3, .loopType = LoopType::Incremental})
        .Append(tweens.To(Property(value), 1.0f, 1.0f, {.ease = Ease::Linear}));
    // Each lap starts from the value the last one reached, so two and a half laps give 2.5, and
    // the third ends at 3.
    Run(2.5);
    EXPECT_FLOAT_EQ(value, 2.5f);
    Run(1.0);
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenTest, CompletingASequencePlaysTheRestAtOnceInOrder)
{
    EventLog log;
    float first = 0.0f;
    float second = 0.0f;
    const TweenSequence sequence =
        tweens.Sequence({.loops = 2, .onComplete = log.Note("done")})
            .Append(tweens.To(Property(first), 1.0f, 0.5f, {.onComplete = log.Note("first")}))
            .AppendCallback(log.Note("middle"))
            .Append(tweens.To(Property(second), 2.0f, 0.5f, {.onComplete = log.Note("second")}));
    Run(0.25);
    // The kill lands halfway through the first tween; passing true runs what is left within this
    // call, and the sequence's own completion comes once, after both laps.
    tweens.Kill(sequence, true);

    std::vector<std::string> order;
    for (const auto& [name, time] : log.events)
    {
        order.push_back(name);
    }
    // The rest of this lap, then the whole of the last one.
    EXPECT_EQ(order, (std::vector<std::string>{"first", "middle", "second", "first", "middle", "second", "done"}));
    EXPECT_EQ(first, 1.0f);
    EXPECT_EQ(second, 2.0f);
    EXPECT_FALSE(sequence.Handle().IsActive());
}

TEST_F(TweenTest, KillingASequenceFromItsOwnCallbackStopsItThere)
{
    for (const bool complete : {false, true})
    {
        EventLog log;
        const double start = Time::GameTime();
        // Declared first because the callback captures it by reference; it is assigned before Run,
        // when the callback reads it.
        TweenHandle sequence;
        sequence = tweens.Sequence({.onComplete = log.Note("done")})
                       .InsertCallback(0.25f, [&] { tweens.Kill(sequence, complete); })
                       .InsertCallback(0.5f, log.Note("later"));
        Run(1.0);
        for (auto& [name, time] : log.events)
        {
            time -= start;
        }
        // Completing from inside the callback plays the rest at once, so "later" is noted at 0.25
        // instead of 0.5; a plain kill runs neither "later" nor "done".
        const Events expected = complete ? Events{{"later", 0.25}, {"done", 0.25}} : Events{};
        EXPECT_EQ(log.events, expected) << "complete " << complete;
        EXPECT_FALSE(sequence.IsActive());
    }
}

TEST_F(TweenTest, ASequenceDiesWithTheTargetOfAnyTweenItHolds)
{
    Node* early = Node::Create("early");
    Node* late = Node::Create("late");
    int completions = 0;
    const TweenHandle sequence = tweens.Sequence({.onComplete = [&] { ++completions; }})
                                     .Append(tweens.Move(early, Vec3(1, 0, 0), 0.5f))
                                     .Append(tweens.Move(late, Vec3(0, 1, 0), 0.5f));
    Run(0.25);
    Destroy(late); // not reached yet
    Run(0.5);
    // Total 0.75, short of the sequence's full 1.0, so a sequence that ignored the lost target
    // would still be active here.
    EXPECT_FALSE(sequence.IsActive());
    EXPECT_EQ(completions, 0);

    Node* node = Node::Create("node");
    const TweenHandle bySearch = tweens.Sequence().Append(tweens.Scale(node, 2.0f, 1.0f));
    EXPECT_EQ(tweens.KillTweensOf(node), 1);
    EXPECT_FALSE(bySearch.IsActive());
}

TEST_F(TweenTest, ASequenceRefusesWhatItCannotPlay)
{
    testsupport::LogCapture log;
    float value = 0.0f;
    const TweenHandle held = tweens.To(Property(value), 1.0f, 0.25f);
    TweenSequence first = tweens.Sequence().Append(held);
    tweens.Sequence().Append(held); // already in a sequence
    EXPECT_EQ(log.Errors().size(), 1u);

    const TweenHandle endless = tweens.To(Property(value), 1.0f, 0.25f, {.loops = InfiniteLoops});
    TweenSequence second = tweens.Sequence().Append(endless);
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_FLOAT_EQ(second.Duration(), 0.25f); // plays it once

    Run(Step);
    // A started sequence takes no more parts: the call logs an error and the duration stays at
    // 0.25.
    first.AppendInterval(1.0f); // it has started
    EXPECT_EQ(log.Errors().size(), 3u);
    EXPECT_FLOAT_EQ(first.Duration(), 0.25f);
}
