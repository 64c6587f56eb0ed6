/*
 * Plays small controller graphs on a rig of three nodes and checks which state is playing and
 * where the bones stand. A test builds states, parameters and transitions, adds an animator for
 * the graph, sets parameters and runs frames. Transitions are taken and bones moved when a frame
 * runs, so the order of setting and stepping is part of what is tested. Clips that hold one angle
 * let the bone's angle tell which state plays; ramps let it tell how far playback has come.
 */
#include "engine/animation/animator.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "tests/engine/animation/animation_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;
using namespace animationtest;

namespace
{

using Condition = AnimatorCondition;

/// Idle (0°), Walk (60°) and Attack (120°, once, 0.5 s), wired like the robot: "Idle" and "Walk" from any
/// state, "Attack" only from Walk, and Attack back to Idle at its end. No cross-fades.
std::shared_ptr<AnimatorController> RobotLikeGraph()
{
    auto graph = std::make_shared<AnimatorController>();
    graph->AddTrigger("Idle");
    graph->AddTrigger("Walk");
    graph->AddTrigger("Attack");
    // Idle is added first, and the first added state is the one the layer starts in.
    const auto idle = graph->AddState({.name = "Idle", .clip = Hold("Idle", "Arm", 0)});
    const auto walk = graph->AddState({.name = "Walk", .clip = Hold("Walk", "Arm", 60)});
    auto attackClip = std::make_shared<AnimationClip>("Attack", false);
    attackClip->AddRotationKey("Arm", 0, Turn(120)).SetLength(0.5f);
    const auto attack = graph->AddState({.name = "Attack", .clip = attackClip});
    graph->AddAnyStateTransition(idle, {.conditions = {Condition::Trigger("Idle")}, .duration = 0});
    graph->AddAnyStateTransition(walk, {.conditions = {Condition::Trigger("Walk")}, .duration = 0});
    graph->AddTransition(walk, attack, {.conditions = {Condition::Trigger("Attack")}, .duration = 0});
    // The exit time is a share of the clip, not seconds: 1.0 means the end of the 0.5 s attack.
    // With no condition beside it, reaching that point is enough to leave.
    graph->AddTransition(attack, idle, {.exitTime = 1.0f, .duration = 0});
    return graph;
}

} // namespace

TEST_F(AnimatorTest, TriggersAreTakenOnceAndWaitForATransitionThatUsesThem)
{
    Animator& robot = Play(RobotLikeGraph());
    // The animator enters its first state when a frame runs, not when it is added.
    runtime.Frame(Step);
    EXPECT_EQ(robot.CurrentStateName(), "Idle");

    // Set twice before a frame: one transition, and nothing left over to take later.
    robot.SetTrigger("Walk");
    robot.SetTrigger("Walk");
    runtime.Frame(Step);
    EXPECT_EQ(robot.CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(ArmAngle(), 60);
    robot.SetTrigger("Idle");
    // Sixteen frames, not one: a "Walk" left over from the double call would be taken from Idle
    // during them and show in the state's name.
    Run(0.25);
    EXPECT_EQ(robot.CurrentStateName(), "Idle");

    // No transition from Idle uses "Attack": it waits, set, until Walk can take it.
    robot.SetTrigger("Attack");
    Run(0.25);
    EXPECT_EQ(robot.CurrentStateName(), "Idle");
    robot.SetTrigger("Walk");
    // Two frames are needed: the first takes "Walk", and the waiting "Attack" can be taken in the
    // second, once Walk is the current state.
    runtime.Frame(Step);
    EXPECT_EQ(robot.CurrentStateName(), "Walk");
    runtime.Frame(Step);
    EXPECT_EQ(robot.CurrentStateName(), "Attack");
    EXPECT_FLOAT_EQ(ArmAngle(), 120);

    // Asking for the state already playing uses the trigger up: it does not pull the robot back later.
    Run(0.75); // the attack ends and exits to Idle
    EXPECT_EQ(robot.CurrentStateName(), "Idle");
    robot.SetTrigger("Idle");
    runtime.Frame(Step);
    robot.SetTrigger("Walk");
    // Had the "Idle" set while already idle stayed behind, its any-state transition would pull the
    // robot out of Walk within these frames.
    Run(0.25);
    EXPECT_EQ(robot.CurrentStateName(), "Walk");

    // A reset trigger is gone.
    robot.SetTrigger("Attack");
    robot.ResetTrigger("Attack");
    // The robot is in Walk, the one state that can take "Attack", so a trigger that survived the
    // reset would be used at once.
    Run(0.25);
    EXPECT_EQ(robot.CurrentStateName(), "Walk");
}

TEST_F(AnimatorTest, ExitTimeReturnsToTheDefaultStateAfterTheClipEnds)
{
    Animator& robot = Play(RobotLikeGraph());
    runtime.Frame(Step);
    robot.SetTrigger("Walk");
    robot.SetTrigger("Attack");
    Run(2 * Step); // Walk, then Attack from Walk
    ASSERT_EQ(robot.CurrentStateName(), "Attack");
    // The attack lasts 32 frames. One was played on entry and 30 follow here, so one is left and
    // the state must not have changed yet.
    Run(0.5 - 2 * Step); // 0.5 s less one frame of the attack played
    EXPECT_EQ(robot.CurrentStateName(), "Attack");
    Run(2 * Step); // reaches its end, then leaves on the next frame
    EXPECT_EQ(robot.CurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(ArmAngle(), 0);
}

TEST_F(AnimatorTest, CrossFadeBlendsEveryBoneByTheFadesShareOfItsDuration)
{
    // From A (arm 0°, at the origin) to B (arm 90°, 2 up).
    for (const float duration : {0.0f, 0.25f, 0.5f, 1.0f})
    {
        SCOPED_TRACE(testing::Message() << "fade of " << duration << " s");
        auto graph = std::make_shared<AnimatorController>();
        graph->AddTrigger("Go");
        auto a = Hold("A", "Arm", 0);
        a->AddPositionKey("Arm", 0, Vec3(0));
        auto b = Hold("B", "Arm", 90);
        b->AddPositionKey("Arm", 0, Vec3(0, 2, 0));
        graph->AddState({.name = "A", .clip = a});
        const auto toB = graph->AddState({.name = "B", .clip = b});
        graph->AddAnyStateTransition(toB, {.conditions = {Condition::Trigger("Go")}, .duration = duration});
        // The rig is shared by the rounds, so the animator of the round before goes first; two of
        // them would write the same bones. The pointer is null in the first round.
        if (animator)
        {
            Destroy(animator);
        }
        Animator& fading = Play(graph);
        runtime.Frame(Step);

        fading.SetTrigger("Go");
        // Half of the fade, so both bone values should stand halfway: 45° of 90° and 1 of 2 up. A
        // fade of 0 s has no middle, and one frame completes it.
        Run(duration > 0 ? duration / 2 : Step);
        if (duration > 0)
        {
            EXPECT_TRUE(fading.IsInTransition());
            EXPECT_EQ(fading.CurrentClipName(), "B"); // the clip being faded into
            EXPECT_NEAR(ArmAngle(), 45, 1e-3f);
            EXPECT_NEAR(arm->LocalPosition().y, 1, 1e-5f);
            Run(duration / 2);
        }
        // When the full duration has passed the fade is over in that same frame; no extra frame is
        // needed to settle on B.
        EXPECT_FALSE(fading.IsInTransition());
        EXPECT_NEAR(ArmAngle(), 90, 1e-3f);
        EXPECT_NEAR(arm->LocalPosition().y, 2, 1e-5f);
    }
}

TEST_F(AnimatorTest, AFadeInterruptedFromAnyStateStartsFromThePoseItHad)
{
    auto graph = std::make_shared<AnimatorController>();
    graph->AddTrigger("B");
    graph->AddTrigger("C");
    graph->AddState({.name = "A", .clip = Hold("A", "Arm", 0)});
    const auto b = graph->AddState({.name = "B", .clip = Hold("B", "Arm", 90)});
    const auto c = graph->AddState({.name = "C", .clip = Hold("C", "Arm", -90)});
    graph->AddAnyStateTransition(b, {.conditions = {Condition::Trigger("B")}, .duration = 0.5f});
    graph->AddAnyStateTransition(c, {.conditions = {Condition::Trigger("C")}, .duration = 0.5f});
    Animator& fading = Play(graph);
    runtime.Frame(Step);

    fading.SetTrigger("B");
    // Halfway through the 0.5 s fade from 0° to 90°, so the interruption comes at 45°.
    Run(0.25);
    ASSERT_NEAR(ArmAngle(), 45, 1e-3f);
    fading.SetTrigger("C");
    runtime.Frame(Step);
    EXPECT_EQ(fading.CurrentStateName(), "C");
    // The new fade runs from the 45° pose down 135° to -90°. One frame is 1/32 of its 0.5 s, so
    // the arm moves about 4.2°, to 40.8°.
    EXPECT_NEAR(ArmAngle(), 45 - 135 * (Step / 0.5), 1e-3f); // no jump back to A or on to B
    // Completes half of the second fade: 45 - 67.5 = -22.5°.
    Run(0.25 - Step);
    EXPECT_NEAR(ArmAngle(), -22.5f, 1e-3f);
    Run(0.25);
    EXPECT_NEAR(ArmAngle(), -90, 1e-3f);
}

TEST_F(AnimatorTest, SpeedMultipliesPlaybackAndGameTimeDrivesIt)
{
    struct Case
    {
        float stateSpeed;
        float speedParameter;
        float timeScale;
        float degreesAfterAQuarterSecond; // of an 80° ramp over 1 s
    };
    // The angle is 80° times 0.25 s times the three factors: 2 and 1.5 give 80 * 0.25 * 3 = 60,
    // and a Speed of 2 at time scale 0.5 gives 20 again. A negative Speed counts as 0: the clip
    // stands still instead of playing backwards.
    const std::vector<Case> cases = {
        {1, 1, 1, 20}, {1, 0.5f, 1, 10}, {2, 1.5f, 1, 60}, {1, 0, 1, 0}, {1, -1, 1, 0}, {1, 1, 0, 0}, {1, 2, 0.5f, 20},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "state speed " << c.stateSpeed << ", Speed " << c.speedParameter
                                        << ", time scale " << c.timeScale);
        auto graph = std::make_shared<AnimatorController>();
        graph->AddFloat("Speed", 1);
        graph->AddState(
            {.name = "Walk", .clip = Ramp("Walk", "Arm", 80), .speed = c.stateSpeed, .speedParameter = "Speed"});
        // A runtime and rig of the row's own, so that no playback time or bone angle carries over
        // from the row before.
        Runtime local;
        Node* body = Node::Create("Rig");
        Node* limb = Node::Create("Arm", body);
        auto* walker = body->AddComponent<Animator>(graph);
        EXPECT_FLOAT_EQ(walker->GetFloat("Speed"), 1); // the declared default, readable before the first frame
        walker->SetFloat("Speed", c.speedParameter);
        // Set on each row, including those with 1, so that no row depends on the scale left by an
        // earlier one.
        Time::SetTimeScale(c.timeScale);
        // Sixteen frames of 1/64 s make the quarter second the table speaks of.
        for (int frame = 0; frame < 16; ++frame)
        {
            local.Frame(Step);
        }
        EXPECT_NEAR(AngleOf(limb->LocalRotation()), c.degreesAfterAQuarterSecond, 1e-3f);
    }
}

TEST_F(AnimatorTest, StatesStartAtTheCycleOffsetTheirFloatHoldsWhenEntered)
{
    for (const float offset : {0.0f, 0.3f, 0.9f})
    {
        SCOPED_TRACE(testing::Message() << "offset " << offset);
        auto graph = std::make_shared<AnimatorController>();
        graph->AddFloat("Idle And Walk Offset");
        graph->AddFloat("Attack Offset");
        graph->AddTrigger("Idle");
        graph->AddTrigger("Attack");
        const auto idle = graph->AddState(
            {.name = "Idle", .clip = Ramp("Idle", "Arm", 80), .cycleOffsetParameter = "Idle And Walk Offset"});
        const auto attack = graph->AddState(
            {.name = "Attack", .clip = Ramp("Attack", "Arm", 80), .cycleOffsetParameter = "Attack Offset"});
        graph->AddAnyStateTransition(idle, {.conditions = {Condition::Trigger("Idle")}, .duration = 0});
        graph->AddAnyStateTransition(attack, {.conditions = {Condition::Trigger("Attack")}, .duration = 0});
        // As in the cross-fade test, the earlier round's animator is removed before the shared rig
        // gets a new one.
        if (animator)
        {
            Destroy(animator);
        }
        Animator& robot = Play(graph);
        // Set when the enemy is created, before the animator's first frame enters its default state.
        robot.SetFloat("Idle And Walk Offset", offset);
        robot.SetFloat("Attack Offset", offset / 2);
        runtime.Frame(Step);
        // The offset is a share of the clip, here 1 s long, and the frame that enters the state
        // also plays one step. An offset of 0.3 gives 24° + 1.25° = 25.25°.
        EXPECT_NEAR(ArmAngle(), 80 * (offset + Step), 1e-3f);

        robot.SetTrigger("Attack");
        runtime.Frame(Step);
        // Attack reads its own parameter, set to half the value: for 0.3 that is 12° + 1.25° =
        // 13.25°. Reading the other state's float would show in the rounds with an offset other
        // than 0.
        EXPECT_NEAR(ArmAngle(), 80 * (offset / 2 + Step), 1e-3f);

        // Read again on each entry.
        robot.SetFloat("Idle And Walk Offset", 0.5f);
        robot.SetTrigger("Idle");
        runtime.Frame(Step);
        // 0.5 is none of the offsets the rounds begin with, so an offset remembered from the first
        // entry would miss the 41.25° expected here.
        EXPECT_NEAR(ArmAngle(), 80 * (0.5f + Step), 1e-3f);
    }
}

TEST_F(AnimatorTest, EventsFireOncePerLoopAtTheirTimeEvenAcrossLongFrames)
{
    struct Case
    {
        const char* what;
        bool looping;
        float length;
        float eventTime;
        double frame;
        int frames;
        int fired;
    };
    // 192 frames are 3 s, three loops of a 1 s clip; an event at 0 fires on entry and at the wraps
    // at 1, 2 and 3 s, so four times. Ten frames of 0.3 s cover twelve loops of 0.25 s, so one
    // frame can deliver more than one event. Nine frames of a full second fire three times and not
    // nine, since a frame that long is cut short.
    const std::vector<Case> cases = {
        {"60 Hz frames over three loops", true, 1, 0.5f, Step, 192, 3},
        {"an event at 0 fires on entry and at each wrap", true, 1, 0, Step, 192, 4},
        {"frames longer than the clip", true, 0.25f, 0.1f, 0.3, 10, 12},
        {"hitches at the frame cap", true, 1, 0.5f, 1.0, 9, 3},
        {"a clip played once: its last moment", false, 1, 1, Step, 192, 1},
        {"a clip played once, jumped over", false, 1, 0.5f, 0.3, 10, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Runtime local;
        Node* body = Node::Create("Rig");
        Node::Create("Arm", body);
        auto clip = Ramp("Clip", "Arm", 10, c.length, c.looping);
        clip->AddEvent(c.eventTime, "Blow");
        auto graph = std::make_shared<AnimatorController>();
        graph->AddState({.name = "Only", .clip = clip});
        body->AddComponent<Animator>(graph);
        // The recorder sits on the animator's own node, where events are delivered.
        auto* recorder = body->AddComponent<EventRecorder>(std::vector<std::string>{"Blow"});
        for (int frame = 0; frame < c.frames; ++frame)
        {
            local.Frame(c.frame);
        }
        EXPECT_EQ(int(recorder->names.size()), c.fired);
        // The first row alone passes this test. Its frames of 1/64 s land exactly on 0.5, 1.5 and
        // 2.5 s, so the recorded times can be compared for equality.
        if (c.frame == Step && c.looping && c.eventTime > 0)
        {
            // Delivered in the frame whose playback reaches the event's time.
            EXPECT_EQ(recorder->times, (std::vector<double>{0.5, 1.5, 2.5}));
        }
    }
}

TEST_F(AnimatorTest, EventsGoToEnabledReceiversOfThePlayingStateOnly)
{
    testsupport::LogCapture log;
    auto attackClip = std::make_shared<AnimationClip>("Attack 1", false);
    // The blow sits at 0.5 s, halfway through the swing, well after the 0.125 s fade into the
    // attack has ended.
    attackClip->AddRotationKey("Arm", 0, Turn(0)).AddRotationKey("Arm", 1, Turn(90)).AddEvent(0.5f, "LevelFailed");
    auto idleClip = Hold("Idle", "Arm", 0);
    idleClip->AddEvent(0.25f, "Footstep");
    auto graph = std::make_shared<AnimatorController>();
    graph->AddTrigger("Idle");
    graph->AddTrigger("Attack 1");
    const auto idle = graph->AddState({.name = "Idle", .clip = idleClip});
    const auto attack = graph->AddState({.name = "Attack 1", .clip = attackClip});
    graph->AddAnyStateTransition(idle, {.conditions = {Condition::Trigger("Idle")}, .duration = 0.5f});
    graph->AddAnyStateTransition(attack, {.conditions = {Condition::Trigger("Attack 1")}, .duration = 0.125f});
    Animator& robot = Play(graph);
    auto* attackHook = rig->AddComponent<EventRecorder>(std::vector<std::string>{"LevelFailed"});
    auto* disabledHook = rig->AddComponent<EventRecorder>(std::vector<std::string>{"LevelFailed"});
    // This recorder would take the event by name, so a delivery that ignored the enabled flag
    // would show in its list.
    disabledHook->SetEnabled(false);
    auto* childHook = hand->AddComponent<EventRecorder>(std::vector<std::string>{"LevelFailed"});

    // Knocked down mid-swing: the attack fades out and its blow never lands.
    robot.SetTrigger("Attack 1");
    Run(0.25);
    // The attack stands at 0.25 s and its fade out takes 0.5 s, long enough to reach the blow at
    // 0.5 s if the clip being left still passed events.
    robot.SetTrigger("Idle");
    Run(1.0);
    EXPECT_TRUE(attackHook->names.empty());

    robot.SetTrigger("Attack 1");
    // This time nothing interrupts, and one second carries the clip past its blow; being played
    // once, it delivers a single event.
    Run(1.0);
    EXPECT_EQ(attackHook->names, std::vector<std::string>{"LevelFailed"});
    EXPECT_TRUE(disabledHook->names.empty());
    EXPECT_TRUE(childHook->names.empty()); // only the animator's own node receives
    // Idle's footstep has no receiver at all.
    EXPECT_TRUE(log.Contains("no receiver takes the event 'Footstep' of clip 'Idle'"));
    // The enabled recorder took the blow, so nothing is logged for it; a disabled recorder and one
    // on a child node do not count as a failure to deliver.
    EXPECT_FALSE(log.Contains("'LevelFailed'"));
}

TEST_F(AnimatorTest, ClipNameOnLayerZeroTellsARestingTrampolineFromABouncingOne)
{
    auto rest = std::make_shared<AnimationClip>("Trampoline Default Animation Clip", true);
    rest->AddRotationKey("Arm", 0, Turn(0));
    auto bounce = std::make_shared<AnimationClip>("Trampoline Bounce", false);
    // The bounce dips to -30° and is back at 0° when it ends after 0.5 s, its last key giving the
    // clip's length.
    bounce->AddRotationKey("Arm", 0, Turn(0))
        .AddRotationKey("Arm", 0.25f, Turn(-30))
        .AddRotationKey("Arm", 0.5f, Turn(0));
    auto graph = std::make_shared<AnimatorController>();
    graph->AddTrigger("Trampoline");
    const auto atRest = graph->AddState({.name = "Rest", .clip = rest});
    const auto bouncing = graph->AddState({.name = "Bounce", .clip = bounce});
    // The way into the bounce starts at rest and nowhere else, so a trigger set during the bounce
    // would stay set and start another one afterwards. That is why the loop below looks at the
    // clip's name before setting it.
    graph->AddTransition(atRest, bouncing, {.conditions = {Condition::Trigger("Trampoline")}, .duration = 0.0625f});
    graph->AddTransition(bouncing, atRest, {.exitTime = 1.0f, .duration = 0.125f});
    const int upper = graph->AddLayer("Lights");
    graph->AddState({.name = "Off", .layer = upper});
    Animator& trampoline = Play(graph);
    runtime.Frame(Step);
    EXPECT_EQ(trampoline.CurrentClipName(), "Trampoline Default Animation Clip");
    EXPECT_EQ(trampoline.CurrentClipName(upper), ""); // an empty state
    // Asking for a layer the controller does not have gives an empty name as well.
    EXPECT_EQ(trampoline.CurrentClipName(7), "");

    // An enemy lands every frame for 0.4 s, as the trampoline's contact handler would see it.
    int bounces = 0;
    // 25 frames are about 0.39 s, less than the bounce's 0.5 s. The name changes to the bounce in
    // the frame that takes the trigger, since a fade reports the clip it leads to, so the trigger
    // is set in the first round and not again.
    for (int frame = 0; frame < 25; ++frame)
    {
        if (trampoline.CurrentClipName(0) == "Trampoline Default Animation Clip")
        {
            trampoline.SetTrigger("Trampoline");
            ++bounces;
        }
        runtime.Frame(Step);
    }
    EXPECT_EQ(bounces, 1);
    // Eight more frames make 33, one more than the 32 of the clip. The 0.125 s fade back to rest
    // has begun but is not over, and it already reports the clip at rest.
    Run(0.125); // the bounce ends; fading back to rest counts as resting
    EXPECT_EQ(trampoline.CurrentClipName(), "Trampoline Default Animation Clip");
}

TEST_F(AnimatorTest, ADisabledAnimatorLeavesTheBonesWhereTheyAreAndResumesWhereItStopped)
{
    auto graph = std::make_shared<AnimatorController>();
    graph->AddState({.name = "Walk", .clip = Ramp("Walk", "Arm", 80)});
    Animator& walker = Play(graph);
    Run(0.25);
    // A quarter of the 1 s ramp to 80°, the point where playback is about to stop.
    ASSERT_NEAR(ArmAngle(), 20, 1e-3f);

    walker.SetEnabled(false);
    arm->SetLocalRotation(Turn(33)); // the ragdoll takes the bone
    Run(0.5);
    // 33° is neither the 20° the animator last wrote nor the 60° the ramp would have reached by
    // now, so a write from either would be noticed.
    EXPECT_NEAR(ArmAngle(), 33, 1e-3f);

    walker.SetEnabled(true);
    runtime.Frame(Step);
    // Playback goes on from 0.25 s and one frame brings it to 21.25°. The half second spent
    // disabled is not made up, and the angle set by hand is overwritten.
    EXPECT_NEAR(ArmAngle(), 80 * (0.25 + Step), 1e-3f);
}

TEST_F(AnimatorTest, BoolsHoldWhileSetAndAnUpperLayerOverridesOnlyItsBonesByItsWeight)
{
    // The player's hands: "Run" bobs the arm on layer 0; "Shoot" kicks the hand back on layer 1.
    auto graph = std::make_shared<AnimatorController>();
    graph->AddBool("Run");
    graph->AddTrigger("Shoot");
    auto idleClip = Hold("Hands Idle", "Arm", 0);
    // Idle keys both bones while Run keys the arm alone; the difference shows in the hand when the
    // state changes.
    idleClip->AddRotationKey("Arm/Hand", 0, Turn(10));
    const auto idle = graph->AddState({.name = "Idle", .clip = idleClip});
    const auto run = graph->AddState({.name = "Run", .clip = Hold("Hands Run", "Arm", 40)});
    graph->AddTransition(idle, run, {.conditions = {Condition::If("Run")}, .duration = 0});
    graph->AddTransition(run, idle, {.conditions = {Condition::IfNot("Run")}, .duration = 0});
    // The weight of 0.5 is the layer's starting value; the test raises it to 1 later.
    const int shooting = graph->AddLayer("Shooting", 0.5f);
    // Ready comes first on its layer and has no clip, so until a shot the layer has nothing to lay
    // over the one below.
    const auto ready = graph->AddState({.name = "Ready", .layer = shooting});
    auto recoilClip = std::make_shared<AnimationClip>("Hands Shoot", false);
    recoilClip->AddRotationKey("Arm/Hand", 0, Turn(-60)).SetLength(0.25f);
    const auto recoil = graph->AddState({.name = "Recoil", .clip = recoilClip, .layer = shooting});
    graph->AddAnyStateTransition(
        recoil, {.conditions = {Condition::Trigger("Shoot")}, .duration = 0, .canTransitionToSelf = true});
    graph->AddTransition(recoil, ready, {.exitTime = 1.0f, .duration = 0});
    Animator& hands = Play(graph);
    runtime.Frame(Step);
    EXPECT_NEAR(HandAngle(), 10, 1e-3f); // the empty upper state leaves the hand to layer 0

    hands.SetBool("Run", true);
    Run(0.5);
    EXPECT_EQ(hands.CurrentStateName(), "Run");
    EXPECT_TRUE(hands.GetBool("Run"));
    EXPECT_NEAR(ArmAngle(), 40, 1e-3f);
    EXPECT_NEAR(HandAngle(), 0, 1e-3f); // Run does not key the hand: its bind pose

    hands.SetTrigger("Shoot");
    runtime.Frame(Step);
    EXPECT_EQ(hands.CurrentStateName(shooting), "Recoil");
    EXPECT_NEAR(ArmAngle(), 40, 1e-3f);   // layer 1 leaves the arm alone
    EXPECT_NEAR(HandAngle(), -30, 1e-3f); // half of -60° over layer 0's 0°
    hands.SetLayerWeight(shooting, 1);
    runtime.Frame(Step);
    // At full weight the recoil's -60° replaces the lower layer's angle entirely, and the new
    // weight shows in the next frame.
    EXPECT_NEAR(HandAngle(), -60, 1e-3f);
    // The recoil lasts 16 frames. Two have passed, so these 16 carry it over its end and back to
    // Ready, while the state on layer 0 stays as it was.
    Run(0.25);
    EXPECT_EQ(hands.CurrentStateName(shooting), "Ready");
    EXPECT_EQ(hands.CurrentStateName(), "Run");

    hands.SetBool("Run", false);
    runtime.Frame(Step);
    EXPECT_EQ(hands.CurrentStateName(), "Idle");
    // The upper layer still has weight 1, yet the hand is back at Idle's 10°: a state without a
    // clip covers nothing, whatever its layer's weight.
    EXPECT_NEAR(HandAngle(), 10, 1e-3f);
}

TEST_F(AnimatorTest, AControllerReplacedInPlayRebindsItsBonesParametersAndLayers)
{
    // A animates the arm on one layer; B the hand on layer 0 and the arm on a second layer, with other parameters.
    auto a = std::make_shared<AnimatorController>();
    a->AddFloat("Speed", 2);
    a->AddState({.name = "Hold", .clip = Hold("Arm Up", "Arm", 30)});
    auto b = std::make_shared<AnimatorController>();
    b->AddBool("Open", true);
    b->AddFloat("Reach", 0.5f);
    b->AddTrigger("Wave");
    b->AddState({.name = "Grip", .clip = Hold("Hand Grip", "Arm/Hand", 45)});
    const int upper = b->AddLayer("Upper");
    b->AddState({.name = "Raise", .clip = Hold("Arm Raise", "Arm", 90), .layer = upper});

    // This reference hides the fixture's pointer of the same name; both lead to the same
    // component, which keeps its place on the rig while its controllers change.
    Animator& animator = Play(a);
    animator.SetFloat("Speed", 3);
    Run(0.25);
    EXPECT_NEAR(ArmAngle(), 30, 1e-3f);

    // The second round swaps to controllers the animator has used before, so anything kept from
    // their first use would come to light.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        animator.SetController(b);
        // Asked before a frame has run: the new controller's parameters are in place as soon as it
        // is set, though its states are entered in the next frame.
        EXPECT_TRUE(animator.GetBool("Open")) << "the new controller's defaults";
        EXPECT_FLOAT_EQ(animator.GetFloat("Reach"), 0.5f);
        runtime.Frame(Step);
        EXPECT_EQ(animator.CurrentStateName(), "Grip");
        EXPECT_EQ(animator.CurrentStateName(upper), "Raise");
        EXPECT_NEAR(HandAngle(), 45, 1e-3f);
        EXPECT_NEAR(ArmAngle(), 90, 1e-3f);

        animator.SetController(a);
        // Speed was set to 3 before the first swap; reading 2 shows that values set by hand do not
        // outlive the controller they were set on.
        EXPECT_FLOAT_EQ(animator.GetFloat("Speed"), 2) << "back to A's default";
        runtime.Frame(Step);
        EXPECT_EQ(animator.CurrentStateName(upper), "") << "A has one layer";
        EXPECT_NEAR(ArmAngle(), 30, 1e-3f);
        EXPECT_NEAR(HandAngle(), 45, 1e-3f) << "A leaves the hand where B put it";
    }
}

TEST_F(AnimatorTest, MistakesAreLoggedAndLeaveTheRestWorking)
{
    testsupport::LogCapture log;
    auto graph = std::make_shared<AnimatorController>();
    graph->AddFloat("Speed", 1);
    graph->AddTrigger("Walk");
    graph->AddTrigger("Walk"); // declared twice
    auto walkClip = Hold("Walk", "Arm", 60);
    walkClip->AddRotationKey("Tail", 0, Turn(5)); // no such bone under the rig
    const auto idle = graph->AddState({.name = "Idle", .clip = Hold("Idle", "Arm", 0), .speedParameter = "Pace"});
    const auto walk = graph->AddState({.name = "Walk", .clip = walkClip});
    graph->AddTransition(idle, walk, {.duration = 0}); // no condition, no exit
    graph->AddTransition(idle, walk, {.conditions = {Condition::Trigger("Run")}, .duration = 0}); // undeclared
    graph->AddTransition(idle, walk, {.conditions = {Condition::If("Walk")}, .duration = 0});     // not a bool
    graph->AddTransition(idle, AnimatorStateRef{0, 9}, {.conditions = {Condition::Trigger("Walk")}});
    graph->AddAnyStateTransition(walk, {.conditions = {Condition::Trigger("Walk")}, .duration = 0});
    // One error each for the repeated trigger, the undeclared "Pace" and four of the transitions:
    // no way to be taken, an unknown trigger, a bool test on a trigger, and a target state that
    // does not exist. The missing bone is not among them, because a graph knows no rig; it is
    // reported once an animator plays it.
    EXPECT_EQ(log.Errors().size(), 6u);
    // The four faulty transitions were refused, not stored, and the valid one starts from any
    // state, so Idle's own list stays empty.
    EXPECT_EQ(graph->Layers()[0].states[0].transitions.size(), 0u);
    EXPECT_TRUE(log.Contains("no float parameter 'Pace'"));

    // Empties the capture, so that the checks below see what playing logs and not what building
    // the graph did.
    log.Clear();
    Animator& robot = Play(graph);
    runtime.Frame(Step);
    EXPECT_TRUE(log.Contains("no bone at 'Tail'"));
    robot.SetTrigger("Jump");
    robot.SetFloat("Walk", 2);
    robot.SetBool("Speed", true);
    // Asking for a trigger as if it were a bool gives false.
    EXPECT_FALSE(robot.GetBool("Walk"));
    // Setting the float as a bool changed nothing: it still holds its declared 1.
    EXPECT_FLOAT_EQ(robot.GetFloat("Speed"), 1);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(log.Contains("'Walk', which is a trigger, not a float"));

    // After all the refusals the one valid transition still works, and the clip with the missing
    // bone still turns the arm it does find.
    robot.SetTrigger("Walk");
    runtime.Frame(Step);
    EXPECT_EQ(robot.CurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(ArmAngle(), 60);

    // A bone destroyed under a playing animator is skipped.
    Destroy(arm);
    // The clip goes on keying the arm that is gone; these frames must run through without it and
    // leave the state playing.
    Run(0.25);
    EXPECT_EQ(robot.CurrentStateName(), "Walk");
}
