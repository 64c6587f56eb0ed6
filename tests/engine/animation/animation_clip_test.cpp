/*
 * Tests a clip by itself, without an animator or a rig. Playback time is first turned into a local
 * time, held at the end or wrapped, and a track is then sampled at it; events are asked for by an
 * interval of playback time instead. Tables set such times against results worked out by hand, for
 * looping clips and for clips played once. The last test covers the length and the refusal of
 * negative times.
 */
#include "engine/animation/animation_clip.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/animation/animation_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using animationtest::AngleOf;
using animationtest::Turn;

TEST(AnimationClip, SamplesSlerpBetweenKeysHoldsOutsideAndWrapsWhenLooping)
{
    // Keys out of order on purpose: the clip keeps them sorted. 0° at 0 s, 90° at 1 s, 30° at 2 s.
    auto build = [](bool looping)
    {
        AnimationClip clip("Swing", looping);
        clip.AddRotationKey("Arm", 1, Turn(90)).AddRotationKey("Arm", 0, Turn(0)).AddRotationKey("Arm", 2, Turn(30));
        clip.AddPositionKey("Arm", 0, Vec3(0, 0, 0)).AddPositionKey("Arm", 2, Vec3(0, 2, 0));
        return clip;
    };
    struct Case
    {
        bool looping;
        double playback;
        float degrees;
        float height;
    };
    // At 0.25 s the arm is a quarter of the way to 90°, at 1.5 s halfway from 90° to 30°. Played
    // once, 7 s holds the last keys. Looping over 2 s, 2.5 s wraps to 0.5 s, so 45° and 0.5 up. A
    // time of -1 counts as the start; wrapped to 1 s it would give 90°.
    const std::vector<Case> cases = {
        {false, 0.0, 0, 0},  {false, 0.25, 22.5f, 0.25f}, {false, 1.0, 90, 1}, {false, 1.5, 60, 1.5f},
        {false, 7.0, 30, 2}, {true, 2.5, 45, 0.5f},       {true, 4.0, 0, 0},   {true, -1.0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.looping ? "looping" : "once") << " at " << c.playback << " s");
        const AnimationClip clip = build(c.looping);
        ASSERT_FLOAT_EQ(clip.Length(), 2.0f);
        const BoneTrack& track = clip.Tracks()[std::size_t(clip.FindTrack("Arm"))];
        const float local = clip.LocalTime(c.playback);
        EXPECT_NEAR(AngleOf(AnimationClip::SampleRotation(track, local, IdentityRotation)), c.degrees, 1e-3f);
        // The fallback of 9 is far from the expected heights, so using it in place of the keys
        // would show.
        EXPECT_NEAR(AnimationClip::SamplePosition(track, local, Vec3(9)).y, c.height, 1e-5f);
    }

    // Re-keying a time replaces its key; a bone without keys of a kind keeps its own value.
    AnimationClip clip("Pose");
    clip.AddRotationKey("Arm", 0, Turn(10)).AddRotationKey("Arm", 0, Turn(20));
    EXPECT_EQ(clip.Tracks()[0].rotations.size(), 1u);
    EXPECT_NEAR(AngleOf(AnimationClip::SampleRotation(clip.Tracks()[0], 0, IdentityRotation)), 20, 1e-3f);
    EXPECT_EQ(AnimationClip::SamplePosition(clip.Tracks()[0], 0, Vec3(1, 2, 3)), Vec3(1, 2, 3));
    EXPECT_EQ(clip.FindTrack("Leg"), -1);
}

TEST(AnimationClip, SlerpTakesTheShortWayRound)
{
    AnimationClip clip("Wrap");
    // 170° to -170° is 20° through 180°, not 340° back through 0°.
    clip.AddRotationKey("", 0, Turn(170)).AddRotationKey("", 1, Turn(-170));
    // AngleOf answers in (-180, 180], and rounding can put the half-way point on either side of
    // the seam, so the sign is dropped.
    EXPECT_NEAR(std::abs(AngleOf(AnimationClip::SampleRotation(clip.Tracks()[0], 0.5f, IdentityRotation))), 180, 1e-3f);
}

TEST(AnimationClip, EventsArePassedOncePerLoopInTimeOrder)
{
    AnimationClip looping("Walk", true);
    looping.SetLength(1).AddEvent(0.5f, "Step").AddEvent(0.0f, "Start");
    AnimationClip once("Attack", false);
    once.SetLength(1).AddEvent(0.5f, "Blow").AddEvent(1.0f, "End");

    struct Case
    {
        const char* what;
        const AnimationClip* clip;
        double from;
        double to;
        // A step covers the times after `from` up to and including `to`; this flag adds `from`
        // itself. Steps that share a boundary therefore do not pass its event twice.
        bool includeFrom;
        std::vector<std::string> fired;
    };
    // The long step from 0.25 to 2.75 passes 0.5, 1, 1.5, 2 and 2.5, with "Step" at the halves and
    // "Start" at the whole seconds. From 100.6 to 101.4 the one event passed is the "Start" at
    // 101.
    const std::vector<Case> cases = {
        {"entering at 0 counts an event at 0", &looping, 0, 0.25, true, {"Start"}},
        {"a later step does not count it again", &looping, 0, 0.25, false, {}},
        {"an event at the end of a step", &looping, 0.25, 0.5, false, {"Step"}},
        {"not again at the start of the next", &looping, 0.5, 0.75, false, {}},
        {"the loop boundary", &looping, 0.75, 1.0, false, {"Start"}},
        {"a step over two and a half loops", &looping, 0.25, 2.75, false, {"Step", "Start", "Step", "Start", "Step"}},
        {"late loops", &looping, 100.6, 101.4, false, {"Start"}},
        {"a paused frame at entry", &looping, 0.5, 0.5, true, {"Step"}},
        {"a paused frame later", &looping, 0.5, 0.5, false, {}},
        {"once: a step over the whole clip", &once, 0, 3, false, {"Blow", "End"}},
        {"once: nothing after the end", &once, 1.0, 3, false, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::vector<std::string> fired;
        c.clip->ForEachEventPassed(c.from, c.to, c.includeFrom,
                                   [&fired](const AnimationEvent& event) { fired.push_back(event.name); });
        EXPECT_EQ(fired, c.fired);
    }
}

TEST(AnimationClip, LengthDefaultsToTheLatestKeyAndNegativeTimesAreRefused)
{
    testsupport::LogCapture log;
    AnimationClip clip("Get Up Back");
    clip.AddRotationKey("Pelvis", 1.25f, Turn(0)).AddEvent(0.5f, "Stand");
    EXPECT_FLOAT_EQ(clip.Length(), 1.25f);
    // A refused call still returns the clip, so the chain goes on. These three and the negative
    // length below log one error each, four in all.
    clip.AddRotationKey("Pelvis", -1, Turn(5)).AddPositionKey("Pelvis", -1, Vec3(1)).AddEvent(-1, "Early");
    clip.SetLength(-3);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_EQ(clip.Tracks()[0].rotations.size(), 1u);
    EXPECT_TRUE(clip.Tracks()[0].positions.empty());
    EXPECT_EQ(clip.Events().size(), 1u);
    EXPECT_FLOAT_EQ(clip.Length(), 1.25f);
    // A length given outright replaces the one taken from the keys, here 2 s over a last key at
    // 1.25 s.
    clip.SetLength(2);
    EXPECT_FLOAT_EQ(clip.Length(), 2.0f);
}
