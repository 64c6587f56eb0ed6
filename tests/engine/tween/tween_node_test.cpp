// Node tweens: position, rotation, spin, jump, scale and path, played through a real runtime.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/tween/tween_manager.h"
#include "tests/engine/tween/tween_fixture.h"

using namespace engine;
using tweentest::Near;
using tweentest::TweenTest;

namespace
{

// Yaw 0 looks along +Z and 90 along +X, the convention behind the expected directions below.
Vec3 YawForward(float degrees)
{
    return EulerDegrees(0.0f, degrees, 0.0f) * Vec3(0, 0, 1);
}

float AngleBetween(Vec3 a, Vec3 b)
{
    // Rounding can push the dot product of two unit vectors slightly past 1, where acos gives NaN,
    // hence the clamp. The result lies in 0..180 and carries no direction.
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(a), glm::normalize(b)), -1.0f, 1.0f)));
}

/// Signed degrees from `from` to `to` about `axis` (both at right angles to it), within ±180.
float SignedTurn(Vec3 from, Vec3 to, Vec3 axis)
{
    // The cross product along the axis gives the sine and the dot product the cosine, so the
    // lengths of `from` and `to` cancel out, but `axis` must have unit length. From +X to +Y about
    // +Z this is atan2(1, 0), or +90.
    return glm::degrees(std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to)));
}

// One row per kind of tween: `start` launches it, and `read` fetches the quantity compared with
// `half` after 0.5 s and with `end` after 1 s.
struct NodeTweenCase
{
    const char* name;
    std::function<void(TweenManager&, Node*)> start;
    std::function<Vec3(const Node*)> read;
    Vec3 half;
    Vec3 end;
};

} // namespace

TEST_F(TweenTest, NodeTweensPassHalfWayAndLandOnTheirEnd)
{
    const TweenOptions linear{.ease = Ease::Linear};
    const NodeTweenCase cases[] = {
        {"world position", [&](TweenManager& t, Node* n) { t.Move(n, Vec3(12, 4, 0), 1.0f, linear); },
         [](const Node* n) { return n->Position(); }, Vec3(11, 2, 0), Vec3(12, 4, 0)},
        {"local position", [&](TweenManager& t, Node* n) { t.MoveLocal(n, Vec3(2, 4, 0), 1.0f, linear); },
         [](const Node* n) { return n->LocalPosition(); }, Vec3(1, 2, 0), Vec3(2, 4, 0)},
        {"scale per axis", [&](TweenManager& t, Node* n) { t.Scale(n, Vec3(2, 3, 1), 1.0f, linear); },
         [](const Node* n) { return n->LocalScale(); }, Vec3(1.5f, 2, 1), Vec3(2, 3, 1)},
        {"uniform scale", [&](TweenManager& t, Node* n) { t.Scale(n, 3.0f, 1.0f, linear); },
         [](const Node* n) { return n->LocalScale(); }, Vec3(2), Vec3(3)},
        {"local rotation", [&](TweenManager& t, Node* n) { t.RotateLocal(n, Vec3(0, 90, 0), 1.0f, linear); },
         [](const Node* n) { return n->Forward(); }, YawForward(45), Vec3(1, 0, 0)},
        {"look at", [&](TweenManager& t, Node* n) { t.LookAt(n, Vec3(15, 0, 0), 1.0f, linear); },
         [](const Node* n) { return n->Forward(); }, YawForward(45), Vec3(1, 0, 0)},
    };
    for (const NodeTweenCase& c : cases)
    {
        Node* parent = Node::Create("parent");
        // The offset separates world from local space. The world move starts at x = 10 and is at
        // 11 half way to 12, while the local one goes from 0 through 1 to 2. LookAt also turns to
        // +X only if it measures from the node's world position.
        parent->SetPosition(Vec3(10, 0, 0));
        Node* node = Node::Create("node", parent);
        c.start(tweens, node);
        Run(0.5);
        EXPECT_TRUE(Near(c.read(node), c.half)) << c.name;
        Run(0.5);
        EXPECT_TRUE(Near(c.read(node), c.end, 1e-5f)) << c.name;
        Destroy(parent);
    }
}

TEST_F(TweenTest, PositionAndScaleTweensEndExactlyOnTheirValuesWhateverTheEase)
{
    Node* node = Node::Create("node");
    const Vec3 target(0.1f, -7.3f, 1e3f);
    tweens.Move(node, target, 0.7f, {.ease = Ease::InOutElastic});
    tweens.Scale(node, Vec3(0.3f), 0.7f, {.ease = Ease::OutBounce});
    // 0.7 s is 44.8 frames, so the last step overshoots the end. Exact equality shows that the
    // final write is the target itself and not a rounded interpolation.
    Run(1.0);
    EXPECT_EQ(node->Position(), target);
    EXPECT_EQ(node->LocalScale(), Vec3(0.3f));
}

TEST_F(TweenTest, RotationTakesTheShortestWayAcross180Degrees)
{
    struct Case
    {
        float from;
        float to;
        float half;
    };
    // From 170 to -170 the short way is 20 degrees through 180, and from 350 to 10 it is 20
    // degrees through 0. From 0 to 270 it is 90 degrees backwards, half way at 315.
    const Case cases[] = {{170, -170, 180}, {-170, 170, 180}, {350, 10, 0}, {10, 350, 0}, {0, 270, 315}};
    for (const Case& c : cases)
    {
        Node* node = Node::Create("turner");
        node->SetEulerAngles(Vec3(0, c.from, 0));
        tweens.Rotate(node, Vec3(0, c.to, 0), 1.0f, {.ease = Ease::Linear});
        // Limits how far the node may stray from its start: 20 degrees for the first case, where
        // the long way round would swing out to 180.
        const float shortest = AngleBetween(YawForward(c.from), YawForward(c.to));
        float widest = 0.0f;
        for (int frame = 1; frame <= 64; ++frame)
        {
            Run(Step);
            widest = std::max(widest, AngleBetween(node->Forward(), YawForward(c.from)));
            // Frame 32 of 64 is half time, where Linear has covered half of the angle.
            if (frame == 32)
            {
                EXPECT_TRUE(Near(node->Forward(), YawForward(c.half))) << c.from << " to " << c.to;
            }
        }
        EXPECT_LE(widest, shortest + 0.01f) << c.from << " to " << c.to;
        EXPECT_TRUE(Near(node->Forward(), YawForward(c.to), 1e-5f)) << c.from << " to " << c.to;
        Destroy(node);
    }
}

TEST_F(TweenTest, SpinsAddTheirWholeAngleBeyondOneTurn)
{
    struct Case
    {
        const char* name;
        Vec3 axis;
        float degrees;
        Ease ease;
        Vec3 endForward;
    };
    // The mini-gun's barrel turns ten times; the reward wheel one turn and a quarter about its down axis.
    const Case cases[] = {
        {"3600 about forward", Vec3(0, 0, 1), 3600.0f, Ease::Linear, Vec3(0, 0, 1)},
        {"360 + 90 about down", Vec3(0, -1, 0), 450.0f, Ease::OutCubic, Vec3(-1, 0, 0)},
    };
    for (const Case& c : cases)
    {
        Node* node = Node::Create("spinner");
        // Has to be at right angles to the spin axis: a vector along the axis would not move, and
        // SignedTurn could measure nothing.
        const Vec3 side = std::abs(c.axis.z) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 0, 1);
        tweens.Spin(node, c.axis, c.degrees, Space::Local, 1.0f, {.ease = c.ease});
        float turned = 0.0f;
        Vec3 previous = side;
        for (int frame = 0; frame < 32; ++frame)
        {
            Run(1.0 / 32.0); // at most 112.5 degrees a frame: each turn is measured unambiguously
            const Vec3 current = node->Rotation() * side;
            // Summing the signed frame steps keeps count of whole turns. The end pose cannot:
            // after 3600 degrees the node looks just as it did at the start.
            turned += SignedTurn(previous, current, c.axis);
            previous = current;
        }
        EXPECT_NEAR(turned, c.degrees, 0.05f) << c.name;
        EXPECT_TRUE(Near(node->Forward(), c.endForward, 1e-3f)) << c.name;
        Destroy(node);
    }
}

TEST_F(TweenTest, ASpinAboutALocalAxisFollowsTheNodeAndAWorldAxisDoesNot)
{
    Node* local = Node::Create("local");
    Node* world = Node::Create("world");
    for (Node* node : {local, world})
    {
        node->SetEulerAngles(Vec3(0, 90, 0)); // forward is +X
    }
    // The node faces +X, so its own Z axis is world +X, and a quarter turn about it carries up
    // from +Y to +Z. The same numbers in world space turn the +X forward to +Y instead.
    tweens.Spin(local, Vec3(0, 0, 1), 90.0f, Space::Local, 0.5f);
    tweens.Spin(world, Vec3(0, 0, 1), 90.0f, Space::World, 0.5f);
    Run(0.5);
    EXPECT_TRUE(Near(local->Forward(), Vec3(1, 0, 0))); // turned about its own forward axis
    EXPECT_TRUE(Near(local->Up(), Vec3(0, 0, 1)));
    EXPECT_TRUE(Near(world->Forward(), Vec3(0, 1, 0))); // turned about the world's Z axis
}

TEST_F(TweenTest, AJumpRisesToItsHeightAtEachApexAndLandsOnTheTarget)
{
    Node* once = Node::Create("once");
    Node* twice = Node::Create("twice");
    tweens.Jump(once, Vec3(4, 0, 0), 2.0f, 1, 1.0f, {.ease = Ease::Linear});
    tweens.Jump(twice, Vec3(4, 0, 0), 2.0f, 2, 1.0f, {.ease = Ease::Linear});

    Run(0.25);
    // A quarter of the way through a single hop of height 2, the arc is at 4 * 2 * 0.25 * 0.75 =
    // 1.5. With two hops that moment is the middle of the first, so it is at the full 2.
    EXPECT_TRUE(Near(once->Position(), Vec3(1, 1.5f, 0)));
    EXPECT_TRUE(Near(twice->Position(), Vec3(1, 2, 0))); // first apex
    Run(0.25);
    EXPECT_TRUE(Near(once->Position(), Vec3(2, 2, 0)));  // the apex
    EXPECT_TRUE(Near(twice->Position(), Vec3(2, 0, 0))); // touching down between the jumps
    Run(0.25);
    EXPECT_TRUE(Near(twice->Position(), Vec3(3, 2, 0)));
    Run(0.25);
    EXPECT_EQ(once->Position(), Vec3(4, 0, 0));
    EXPECT_EQ(twice->Position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, AJumpBetweenHeightsWithTheDefaultEaseLandsExactly)
{
    Node* node = Node::Create("jumper");
    // Start and target differ in height, so the arc has to be added on top of a climb from 1 to
    // 2.7.
    node->SetPosition(Vec3(0, 1, 0));
    const Vec3 stop(3.3f, 2.7f, -1.1f);
    int landed = 0;
    tweens.Jump(node, stop, 1.0f, 1, 0.45f, {.onComplete = [&] { ++landed; }});
    float highest = 0.0f;
    // Forty frames are 0.625 s, past the 0.45 s of the jump, so both the landing and any drift
    // after it are covered.
    for (int frame = 0; frame < 40; ++frame)
    {
        Run(Step);
        highest = std::max(highest, node->Position().y);
    }
    EXPECT_GT(highest, stop.y);
    EXPECT_EQ(node->Position(), stop);
    EXPECT_EQ(landed, 1);
}

TEST_F(TweenTest, AClosedPathLapComesBackToItsStartLookingAheadAtConstantSpeed)
{
    const std::vector<Vec3> loop = {{0, 5, 0}, {10, 6, 0}, {10, 5, 10}, {0, 4, 10}};
    Node* plane = Node::Create("plane");
    // With Incremental, laps keep adding distance, and the closed path wraps it round to the
    // start.
    tweens.FollowPath(plane, loop, 4.0f, {.closed = true, .lookAhead = 0.01f},
                      {.ease = Ease::Linear, .loops = InfiniteLoops, .loopType = LoopType::Incremental});
    std::vector<Vec3> firstLap;
    // The path begins at its first point, not where the node was created, so the first heading is
    // measured from there.
    Vec3 previous = loop.front();
    // 256 frames of 1/64 s are the 4 s of one lap.
    for (int frame = 0; frame < 256; ++frame)
    {
        Run(Step);
        const Vec3 position = plane->Position();
        const Vec3 heading = position - previous;
        // A dot product above 0.9 allows about 25 degrees between the view and the frame's
        // movement, as the node looks ahead on a bend while the heading is the chord behind it.
        EXPECT_GT(glm::dot(plane->Forward(), glm::normalize(heading)), 0.9f) << "frame " << frame;
        firstLap.push_back(position);
        previous = position;
    }
    EXPECT_TRUE(Near(firstLap.back(), loop.front(), 1e-3f));

    std::vector<float> steps;
    for (std::size_t i = 1; i < firstLap.size(); ++i)
    {
        steps.push_back(glm::distance(firstLap[i - 1], firstLap[i]));
    }
    const auto [slowest, fastest] = std::minmax_element(steps.begin(), steps.end());
    // Linear ease should give equal frame steps; 5 percent covers chords being shorter than the
    // curve and the path's own approximation.
    EXPECT_LT(*fastest / *slowest, 1.05f);

    Run(1.0); // the next lap goes round the same way
    // 64 more frames match the 64th position of the first lap, which has index 63.
    EXPECT_TRUE(Near(plane->Position(), firstLap[63], 1e-3f));
}

TEST_F(TweenTest, AnOpenPathEndsExactlyOnItsLastPoint)
{
    const std::vector<Vec3> route = {{0, 0, 0}, {2, 0, 1}, {4, 1, 0}};
    Node* node = Node::Create("walker");
    int arrived = 0;
    tweens.FollowPath(node, route, 0.5f, {}, {.onComplete = [&] { ++arrived; }});
    Run(0.5);
    // Exact equality, since an open path must finish on the given point and not on a nearby curve
    // sample.
    EXPECT_EQ(node->Position(), route.back());
    EXPECT_EQ(arrived, 1);
}
