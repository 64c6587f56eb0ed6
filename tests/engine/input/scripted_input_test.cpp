/*
 * Checks that scripted pointer events reach gameplay in the right frame, and that script text
 * parses into time-ordered events. The fixture attaches the script to a runtime, steps it frame by
 * frame and reads the pointer state after each step; the tests queue their events before they call
 * Run. Pointer state is shared through Input's static functions, so the fixture resets it on both
 * sides of a test. The parse test needs no runtime.
 */
#include "engine/input/scripted_input.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/time/runtime.h"

using namespace engine;

namespace
{

constexpr double FrameTime = 1.0 / 60.0;

struct Seen
{
    std::uint64_t frame;
    bool down;
    bool up;
    bool held;
    Vec2 position;
};

/// Steps a runtime at 60 frames per second with a script attached and records every frame in
/// which the pointer had an edge, as gameplay would see it in Update.
class ScriptedInputRun : public ::testing::Test
{
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }

    std::vector<Seen> Run(int frames)
    {
        script.Attach(runtime);
        std::vector<Seen> seen;
        for (int i = 0; i < frames; ++i)
        {
            runtime.Frame(FrameTime);
            const PointerState& p = Input::Pointer();
            if (p.down || p.up)
            {
                seen.push_back({std::uint64_t(i), p.down, p.up, p.held, p.position});
            }
        }
        return seen;
    }

    Runtime runtime;
    ScriptedInput script;
};

TEST_F(ScriptedInputRun, EventsArriveInTheFirstFrameThatReachesTheirTime)
{
    // Frame n (counted from 0) ends at real time (n + 1) / 60: 0.5 s is reached by frame 29.
    script.Tap(0.5, Vec2(100, 200), 0.1);
    // Due in frame 32 (33 / 60 s), between the two edges. A move has no edge of its own, so Run
    // records nothing for it and two entries remain.
    script.Add({0.55, PointerAction::Move, Vec2(120, 210)});
    const std::vector<Seen> seen = Run(60);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 29u);
    EXPECT_TRUE(seen[0].down && seen[0].held && !seen[0].up);
    EXPECT_EQ(seen[0].position, Vec2(100, 200));
    EXPECT_EQ(seen[1].frame, 35u); // 0.6 s
    EXPECT_TRUE(seen[1].up && !seen[1].held);
    EXPECT_EQ(seen[1].position, Vec2(100, 200)); // the release happens where it was scripted
    EXPECT_TRUE(script.Finished());
}

TEST_F(ScriptedInputRun, PressAndReleaseDueInOneFrameGiveBothEdgesInThatFrame)
{
    script.Tap(0.105, Vec2(5, 5), 0.005); // both due by frame 6, at 7/60 s
    const std::vector<Seen> seen = Run(10);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].down && seen[0].up && !seen[0].held);
}

TEST_F(ScriptedInputRun, PausedGameTimeStillReceivesTaps)
{
    // With game time stopped, the tap can only arrive if the script follows real time.
    runtime.GetClock().timeScale = 0;
    script.Tap(0.2, Vec2(1, 1));
    // Twenty frames cover 0.33 s. Two entries mean that the press and the release, after the
    // default hold, fell in different frames within that time.
    EXPECT_EQ(Run(20).size(), 2u);
}

TEST(ScriptedInputParse, ReadsEventsInTimeOrderAndNamesTheFaultyLine)
{
    const auto parsed = ScriptedInput::Parse("# a tap and a drag\n"
                                             "1.0 tap 10 20 0.2\n"
                                             "\n"
                                             "0.5 press 1 2   # first\n"
                                             "0.7 move 3 4\n"
                                             "0.9 release 3 4\n");
    ASSERT_TRUE(parsed) << parsed.Error();
    const std::vector<PointerEvent>& e = parsed.Value();
    // The tap counts as two events, a press at 1.0 and a release at 1.0 + 0.2. Sorted by time, the
    // list is press 0.5, move 0.7, release 0.9, press 1.0, release 1.2, although the tap comes
    // first in the text.
    ASSERT_EQ(e.size(), 5u);
    EXPECT_EQ(e[0].action, PointerAction::Press);
    EXPECT_DOUBLE_EQ(e[0].time, 0.5);
    EXPECT_EQ(e[3].action, PointerAction::Press);
    EXPECT_EQ(e[3].position, Vec2(10, 20));
    EXPECT_DOUBLE_EQ(e[4].time, 1.2);

    const std::vector<std::pair<std::string, std::string>> faults = {
        {"0.5 press 1 2\nsoon press 1 2\n", "line 2: expected a time"},
        {"0.5 wiggle 1 2\n", "line 1: unknown action 'wiggle'"},
        {"0.5 press 1\n", "line 1: expected '<seconds> <action> <x> <y>'"},
        {"-1 press 1 2\n", "line 1:"},
    };
    for (const auto& [text, message] : faults)
    {
        const auto bad = ScriptedInput::Parse(text);
        ASSERT_FALSE(bad) << text;
        // A substring is enough, so the negative time is checked only for its line number, not for
        // its wording.
        EXPECT_NE(bad.Error().find(message), std::string::npos) << bad.Error();
    }
}

} // namespace
