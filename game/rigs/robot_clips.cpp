/*
 * Builds the robot's animation clips in code, and the state graph that plays them, on first use.
 * The idle and the gaits are functions of a phase from 0 to 1, which Cycle samples into looping
 * clips; attacks and get-ups are lists of timed poses, which Keyed joins with in-between poses.
 * Both ways end in RobotPose::Key, which writes the keys. Library stores the clips by name and
 * then builds the controller from them, so the clip names must match the list in BuildController.
 */
#include "game/rigs/robot_clips.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "game/rigs/robot_pose.h"

namespace game
{

namespace
{

using engine::AnimationClip;
using engine::Vec3;
using B = RobotBone;
using ClipPtr = std::shared_ptr<AnimationClip>;

constexpr float Tau = 2.0f * std::numbers::pi_v<float>;
// The spacing of keys follows the period: the idle's 2.4 s gives one every 0.15 s, the march's 1 s
// one every 0.0625 s.
constexpr int KeysPerCycle = 16;

/// The Idle pose at phase 0: where the get-ups end and the attacks' guard comes from.
RobotPose IdlePose(float phase)
{
    const float s = std::sin(Tau * phase);
    const float c = std::cos(Tau * phase);
    RobotPose p;
    p[B::Pelvis] = Vec3(0, 4 * s, 0);
    p[B::Spine] = Vec3(3 + 2 * s, -3 * s, 0);
    // The first term runs at twice the phase; only whole multiples let the loop close. Its factors
    // leave 7 degrees of swing, so at phase 0 the head is turned 7 * sin(0.5) + 6, about 9.4
    // degrees.
    p[B::Head] = Vec3(2 - 2 * s, 14 * std::sin(Tau * phase * 2 + 0.5f) * 0.5f + 6 * c, 0);
    p.Both(B::UpperArmL, Vec3(-4 + 3 * c, 0, -7 - 2 * s));
    p.Both(B::LowerArmL, Vec3(-14 - 4 * s, 0, 0));
    p.Both(B::UpperLegL, Vec3(-5, 0, -2));
    p.Both(B::LowerLegL, Vec3(8, 0, 0));
    return p;
}

/// One gait: the legs swing `hip` degrees either way and lift the knee by `knee` degrees while
/// the foot travels forward; the rest of the body is the gait's own.
struct Gait
{
    float period = 1;
    float hip = 16;
    float knee = 40;
    // Runs after the legs are set, with the sine and cosine of the phase, so it can add to or
    // replace their angles. It must hold a function, since calling an empty std::function throws.
    std::function<void(RobotPose&, float s, float c)> style;
};

RobotPose GaitPose(const Gait& gait, float phase)
{
    RobotPose p;
    const float s = std::sin(Tau * phase);
    const float c = std::cos(Tau * phase);
    // Left leg forward at s = 1; a leg swings (knee lifted) while it moves forward.
    p[B::UpperLegL] = Vec3(-gait.hip * s - 4, 0, -2);
    // The thighs swing half a cycle apart around 4 degrees forward: with a hip of 15 each goes
    // from -19 (forward) to 11 (back).
    p[B::UpperLegR] = Vec3(gait.hip * s - 4, 0, 2);
    // The clamp holds the knee at 6 degrees through the standing half, and keeps a negative base
    // out of pow, which would give NaN with the exponent 1.5. In the march the left knee is at 6 +
    // 42 = 48 degrees at phase 0 and back at 6 by phase 0.25.
    p[B::LowerLegL] = Vec3(6 + gait.knee * std::pow(std::max(0.0f, c), 1.5f), 0, 0);
    p[B::LowerLegR] = Vec3(6 + gait.knee * std::pow(std::max(0.0f, -c), 1.5f), 0, 0);
    gait.style(p, s, c);
    return p;
}

// Samples the pose at even phases with both ends included, so 16 steps make 17 keys.
ClipPtr Cycle(const char* name, float period, const std::function<RobotPose(float)>& pose)
{
    auto clip = std::make_shared<AnimationClip>(name, true);
    for (int k = 0; k <= KeysPerCycle; ++k)
    {
        const float phase = float(k) / float(KeysPerCycle);
        // The last key reuses phase 0 so that it equals the first exactly; the sine of a rounded
        // full turn is not quite 0.
        pose(k == KeysPerCycle ? 0.0f : phase).Key(*clip, phase * period);
    }
    clip->SetLength(period);
    return clip;
}

ClipPtr Walk(const char* name, const Gait& gait)
{
    // The lambda holds the gait by reference, which works because Cycle calls it only before
    // returning and does not store it.
    return Cycle(name, gait.period, [&](float phase) { return GaitPose(gait, phase); });
}

/// A steady march: arms swinging against the legs, a small twist of the chest.
Gait March()
{
    return {1.0f, 15, 42,
            [](RobotPose& p, float s, float c)
            {
                // The turns nearly cancel up the body: at s = 1 the pelvis's -6, the chest's 9 and
                // the head's -4 add up to about -1, so the head keeps facing ahead.
                p[B::Pelvis] = Vec3(2, -6 * s, 2 * c);
                p[B::Spine] = Vec3(6, 9 * s, -1 * c);
                p[B::Head] = Vec3(-2, -4 * s, 0);
                p[B::UpperArmL] = Vec3(24 * s, 0, -8);
                p[B::UpperArmR] = Vec3(-24 * s, 0, 8);
                p[B::LowerArmL] = Vec3(-28 + 8 * s, 0, 0);
                p[B::LowerArmR] = Vec3(-28 - 8 * s, 0, 0);
            }};
}

/// A heavy stomp: slow, wide, the body rolling over the leg it stands on, arms hanging forward.
Gait Stomp()
{
    return {1.4f, 13, 55,
            [](RobotPose& p, float s, float c)
            {
                p[B::Pelvis] = Vec3(8, -4 * s, 7 * s);
                p[B::Spine] = Vec3(10, 5 * s, -5 * s);
                p[B::Head] = Vec3(8, 0, -3 * s);
                // Widens the 2 degrees of spread already set by GaitPose to 7 on each side.
                p[B::UpperLegL][2] -= 5;
                p[B::UpperLegR][2] += 5;
                p.Both(B::UpperArmL, Vec3(-18, 0, -16));
                // The swing has to be added after Both, which would overwrite it. The x terms are
                // opposite, so the arms alternate, while 4 * c has one sign for both and sways
                // them to the same side.
                p[B::UpperArmL] += Vec3(10 * s, 0, 4 * c);
                p[B::UpperArmR] += Vec3(-10 * s, 0, 4 * c);
                p.Both(B::LowerArmL, Vec3(-40, 0, 0));
            }};
}

/// A shuffle with both arms reaching out in front and the head tilted, swaying as it goes.
Gait Reach()
{
    return {1.2f, 12, 30,
            [](RobotPose& p, float s, float c)
            {
                p[B::Pelvis] = Vec3(4, -8 * s, 3 * s);
                p[B::Spine] = Vec3(10, 6 * s, -4 * s);
                p[B::Head] = Vec3(10, 6 * c, 14);
                // Set arm by arm, because Both would mirror the shared sway and could not
                // alternate the swing. The upper arms stay between -71 and -89 degrees, close to
                // level.
                p[B::UpperArmL] = Vec3(-78 + 7 * s, 0, 6 + 3 * c);
                p[B::UpperArmR] = Vec3(-82 - 7 * s, 0, -6 + 3 * c);
                p.Both(B::LowerArmL, Vec3(-12, 0, 0));
            }};
}

/// A clip through key poses at given times, with an event at `blowTime` when it is not negative.
/// Between two key poses it keys in-between poses every few hundredths of a second, each put on
/// the floor again, so that nothing sinks into it while a limb swings from one pose to the next.
ClipPtr Keyed(const char* name, bool looping, const std::vector<std::pair<float, RobotPose>>& keys, float blowTime = -1)
{
    // The wanted spacing in seconds; the real one is the span divided into a whole number of
    // steps.
    constexpr float InBetween = 0.04f;
    auto clip = std::make_shared<AnimationClip>(name, looping);
    for (std::size_t k = 0; k < keys.size(); ++k)
    {
        keys[k].second.Key(*clip, keys[k].first);
        if (k + 1 == keys.size())
        {
            break;
        }
        const float span = keys[k + 1].first - keys[k].first;
        // Key times must rise for the span to be positive. A span of 0.35 s gives 8.75, rounded to
        // 9 steps of about 0.039 s; a span that comes to one step gets no in-between pose.
        const int steps = std::max(1, int(std::lround(span / InBetween)));
        // Both ends are left out: the outer loop has just keyed the first pose and keys the next
        // one on its following round.
        for (int s = 1; s < steps; ++s)
        {
            const float t = float(s) / float(steps);
            RobotPose::Between(keys[k].second, keys[k + 1].second, t).Key(*clip, keys[k].first + span * t);
        }
    }
    if (blowTime >= 0)
    {
        clip->AddEvent(blowTime, RobotClips::BlowEvent);
    }
    return clip;
}

/// Fists up, the left foot and shoulder forward.
RobotPose Guard()
{
    // The attacks' poses start as copies of this one, so a change here also moves the bones they
    // leave alone.
    RobotPose p;
    p[B::Pelvis] = Vec3(4, 10, 0);
    p[B::Spine] = Vec3(10, 8, 0);
    p[B::Head] = Vec3(4, 2, 0);
    p[B::UpperArmL] = Vec3(-55, 0, -12);
    p[B::LowerArmL] = Vec3(-105, 0, 0);
    p[B::UpperArmR] = Vec3(-45, 0, 14);
    p[B::LowerArmR] = Vec3(-110, 0, 0);
    p[B::UpperLegL] = Vec3(-22, 0, -4);
    p[B::LowerLegL] = Vec3(22, 0, 0);
    p[B::UpperLegR] = Vec3(8, 0, 6);
    p[B::LowerLegR] = Vec3(16, 0, 0);
    return p;
}

// Starts and ends in Guard, so repeated punches join without a jump. The wind-up turns pelvis and
// chest to the right, and the blow throws them to the left within 0.15 s.
ClipPtr Punch()
{
    RobotPose windUp = Guard();
    // Turning to the right (positive y) draws the right shoulder back; to the left throws it.
    windUp[B::Spine] = Vec3(6, 28, 0);
    windUp[B::Pelvis] = Vec3(4, 20, 0);
    windUp[B::UpperArmR] = Vec3(15, 0, 20);
    windUp[B::LowerArmR] = Vec3(-120, 0, 0);
    RobotPose blow = Guard();
    blow[B::Pelvis] = Vec3(8, -14, 0);
    blow.pelvisOffset = Vec3(0, 0, 0.08f);
    blow[B::Spine] = Vec3(16, -26, 0);
    blow[B::UpperArmR] = Vec3(-92, 0, -8);
    blow[B::LowerArmR] = Vec3(-4, 0, 0);
    blow[B::UpperArmL] = Vec3(-20, 0, -20);
    blow[B::LowerArmL] = Vec3(-90, 0, 0);
    // Copied from the blow and not from Guard, so the lunge and the turned body hold while only
    // the right arm relaxes.
    RobotPose follow = blow;
    follow[B::UpperArmR] = Vec3(-84, 0, -4);
    follow[B::LowerArmR] = Vec3(-25, 0, 0);
    // The last argument repeats the blow pose's time. Change both together, or the event no longer
    // falls on the moment the arm is stretched.
    return Keyed("Attack 1", true, {{0.0f, Guard()}, {0.35f, windUp}, {0.5f, blow}, {0.72f, follow}, {1.1f, Guard()}},
                 0.5f);
}

// Built like the punch, but the arms take 0.45 s to go up and only 0.17 s to come down.
ClipPtr Smash()
{
    RobotPose raise = Guard();
    raise[B::Pelvis] = Vec3(-6, 0, 0);
    raise[B::Spine] = Vec3(-14, 0, 0);
    raise[B::Head] = Vec3(-12, 0, 0);
    // Replaces Guard's uneven arms with a mirrored pair; the legs keep Guard's stance until the
    // slam.
    raise.Both(B::UpperArmL, Vec3(-165, 0, -10));
    raise.Both(B::LowerArmL, Vec3(-45, 0, 0));
    RobotPose slam = Guard();
    slam[B::Pelvis] = Vec3(12, 0, 0);
    slam.pelvisOffset = Vec3(0, 0, 0.1f);
    slam[B::Spine] = Vec3(38, 0, 0);
    slam[B::Head] = Vec3(-20, 0, 0);
    slam.Both(B::UpperArmL, Vec3(-75, 0, 6));
    slam.Both(B::LowerArmL, Vec3(-8, 0, 0));
    slam[B::UpperLegL] = Vec3(-40, 0, -4);
    slam[B::LowerLegL] = Vec3(45, 0, 0);
    slam[B::UpperLegR] = Vec3(-8, 0, 6);
    slam[B::LowerLegR] = Vec3(30, 0, 0);
    // Keeps the slam's legs, pelvis and forward shift, and eases just the chest and upper arms.
    RobotPose hold = slam;
    hold[B::Spine] = Vec3(32, 0, 0);
    hold.Both(B::UpperArmL, Vec3(-68, 0, 8));
    return Keyed("Attack 2", true, {{0.0f, Guard()}, {0.45f, raise}, {0.62f, slam}, {0.85f, hold}, {1.3f, Guard()}},
                 0.62f);
}

// Tips the whole body by turning the root bone alone: a pitch of 90 lays it face down, -90 face
// up. The other bones follow as its descendants.
RobotPose Lying(float pitch, float forwardOffset)
{
    RobotPose p;
    p[B::Pelvis] = Vec3(pitch, 0, 0);
    p.Both(B::UpperArmL, Vec3(0, 0, -6));
    p.pelvisOffset = Vec3(0, 0, forwardOffset);
    return p;
}

/// From lying face down: hands under the shoulders, onto all fours, a squat, up.
ClipPtr GetUpFront()
{
    RobotPose press = Lying(86, 0.25f);
    press[B::Head] = Vec3(-30, 0, 0);
    press.Both(B::UpperArmL, Vec3(-75, 0, -12));
    press.Both(B::LowerArmL, Vec3(-70, 0, 0));
    press.Both(B::LowerLegL, Vec3(25, 0, 0));
    RobotPose fours;
    fours.pelvisOffset = Vec3(0, 0, 0.15f);
    fours[B::Pelvis] = Vec3(72, 0, 0);
    fours[B::Spine] = Vec3(6, 0, 0);
    fours[B::Head] = Vec3(-35, 0, 0);
    fours.Both(B::UpperArmL, Vec3(-78, 0, -6));
    fours.Both(B::LowerArmL, Vec3(-6, 0, 0));
    fours.Both(B::UpperLegL, Vec3(-78, 0, -3));
    // Pitches add up along the limb: 72 at the pelvis and -78 at the hip leave the thigh almost
    // vertical at -6, and the knee's 96 lays the shin flat at about 90, which is kneeling.
    fours.Both(B::LowerLegL, Vec3(96, 0, 0));
    RobotPose squat;
    squat.pelvisOffset = Vec3(0, 0, 0.02f);
    squat[B::Pelvis] = Vec3(35, 0, 0);
    squat[B::Spine] = Vec3(25, 0, 0);
    squat[B::Head] = Vec3(-22, 0, 0);
    squat.Both(B::UpperArmL, Vec3(-40, 0, -14));
    squat.Both(B::LowerArmL, Vec3(-30, 0, 0));
    squat.Both(B::UpperLegL, Vec3(-112, 0, -6));
    squat.Both(B::LowerLegL, Vec3(122, 0, 0));
    RobotPose rise;
    rise[B::Pelvis] = Vec3(14, 0, 0);
    rise[B::Spine] = Vec3(10, 0, 0);
    rise[B::Head] = Vec3(-6, 0, 0);
    rise.Both(B::UpperArmL, Vec3(-12, 0, -14));
    rise.Both(B::LowerArmL, Vec3(-22, 0, 0));
    rise.Both(B::UpperLegL, Vec3(-48, 0, -4));
    rise.Both(B::LowerLegL, Vec3(58, 0, 0));
    // The last pose is the first key of Idle, so the controller's fade into Idle starts from a
    // matching stance.
    return Keyed("Get Up Front", false,
                 {{0.0f, Lying(90, 0.25f)},
                  {0.28f, press},
                  {0.55f, fours},
                  {0.8f, squat},
                  {1.0f, rise},
                  {RobotClips::GetUpLength, IdlePose(0)}});
}

/// From lying face up: sit up, knees drawn in, rock forward onto the feet, up.
ClipPtr GetUpBack()
{
    RobotPose sit = Lying(-60, -0.25f);
    // The pelvis still leans back 60 degrees; bending the spine by 48 brings the chest to about 12
    // degrees short of upright.
    sit[B::Spine] = Vec3(48, 0, 0);
    sit[B::Head] = Vec3(12, 0, 0);
    sit.Both(B::UpperArmL, Vec3(-30, 0, -10));
    sit.Both(B::LowerArmL, Vec3(-30, 0, 0));
    sit.Both(B::UpperLegL, Vec3(-30, 0, -3));
    sit.Both(B::LowerLegL, Vec3(20, 0, 0));
    RobotPose tuck;
    tuck.pelvisOffset = Vec3(0, 0, -0.18f);
    tuck[B::Pelvis] = Vec3(-30, 0, 0);
    tuck[B::Spine] = Vec3(62, 0, 0);
    tuck[B::Head] = Vec3(14, 0, 0);
    tuck.Both(B::UpperArmL, Vec3(-62, 0, -12));
    tuck.Both(B::LowerArmL, Vec3(-20, 0, 0));
    tuck.Both(B::UpperLegL, Vec3(-100, 0, -8));
    // The sum -30 - 100 + 128 leaves the shin at about -2, nearly upright, so the feet are under
    // the knees before the weight moves over them.
    tuck.Both(B::LowerLegL, Vec3(128, 0, 0));
    RobotPose squat;
    squat[B::Pelvis] = Vec3(28, 0, 0);
    squat[B::Spine] = Vec3(30, 0, 0);
    squat[B::Head] = Vec3(-20, 0, 0);
    squat.Both(B::UpperArmL, Vec3(-72, 0, -10));
    squat.Both(B::LowerArmL, Vec3(-14, 0, 0));
    squat.Both(B::UpperLegL, Vec3(-115, 0, -6));
    squat.Both(B::LowerLegL, Vec3(125, 0, 0));
    RobotPose rise;
    rise[B::Pelvis] = Vec3(12, 0, 0);
    rise[B::Spine] = Vec3(8, 0, 0);
    rise[B::Head] = Vec3(-6, 0, 0);
    rise.Both(B::UpperArmL, Vec3(-22, 0, -12));
    rise.Both(B::LowerArmL, Vec3(-20, 0, 0));
    rise.Both(B::UpperLegL, Vec3(-45, 0, -4));
    rise.Both(B::LowerLegL, Vec3(55, 0, 0));
    return Keyed("Get Up Back", false,
                 {{0.0f, Lying(-90, -0.25f)},
                  {0.3f, sit},
                  {0.58f, tuck},
                  {0.82f, squat},
                  {1.02f, rise},
                  {RobotClips::GetUpLength, IdlePose(0)}});
}

// Holds the clips and the graph. The map must be full before the graph is built, because the
// states take their clips from it.
struct Library
{
    // The transparent comparison lets find take a string_view without making a std::string.
    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips;
    std::shared_ptr<const engine::AnimatorController> controller;

    Library()
    {
        for (ClipPtr clip : {Cycle("Idle", 2.4f, IdlePose), Walk("Walk 1", March()), Walk("Walk 2", Stomp()),
                             Walk("Walk 3", Reach()), Punch(), Smash(), GetUpFront(), GetUpBack()})
        {
            // For a repeated name emplace keeps the first clip and drops the later one silently.
            clips.emplace(clip->Name(), clip);
        }
        controller = BuildController();
    }

    std::shared_ptr<const engine::AnimatorController> BuildController() const
    {
        auto graph = std::make_shared<engine::AnimatorController>();
        graph->AddFloat("Speed", 1);
        graph->AddFloat("Idle And Walk Offset");
        graph->AddFloat("Attack Offset");
        // Idle must stay first, because the loop below takes the first state as the one the
        // get-ups return to. Each name is at once a trigger, a state and a key into the clips.
        const char* const names[] = {"Idle",     "Walk 1",   "Walk 2",       "Walk 3",
                                     "Attack 1", "Attack 2", "Get Up Front", "Get Up Back"};
        for (const char* name : names)
        {
            graph->AddTrigger(name);
        }
        engine::AnimatorStateRef idle;
        for (const char* name : names)
        {
            const std::string_view n = name;
            const bool getUp = n.starts_with("Get Up");
            const bool attack = n.starts_with("Attack");
            // Each name needs a clip in the map, as the result of find is dereferenced directly.
            const auto state = graph->AddState({.name = name,
                                                .clip = clips.find(n)->second,
                                                .speedParameter = getUp ? "" : "Speed",
                                                .cycleOffsetParameter = getUp    ? ""
                                                                        : attack ? "Attack Offset"
                                                                                 : "Idle And Walk Offset"});
            graph->AddAnyStateTransition(state, {.conditions = {engine::AnimatorCondition::Trigger(name)},
                                                 .duration = getUp    ? 0.0f
                                                             : attack ? 0.15f
                                                                      : 0.25f});
            if (!idle.IsValid())
            {
                idle = state;
            }
            else if (getUp)
            {
                // Exit time 1 is the end of the clip, 1.2 s in; the fade to Idle then lasts 0.2 s.
                graph->AddTransition(state, idle, {.exitTime = 1.0f, .duration = 0.2f});
            }
        }
        return graph;
    }
};

const Library& Get()
{
    // Built by whichever accessor is called first; other threads wait until it is complete.
    static const Library library;
    return library;
}

} // namespace

std::shared_ptr<const engine::AnimatorController> RobotClips::Controller()
{
    return Get().controller;
}

std::shared_ptr<const engine::AnimationClip> RobotClips::Clip(const char* name)
{
    const auto found = Get().clips.find(std::string_view(name));
    // An unknown name gives null. The name itself must not be null, since string_view measures its
    // length.
    return found == Get().clips.end() ? nullptr : found->second;
}

} // namespace game
