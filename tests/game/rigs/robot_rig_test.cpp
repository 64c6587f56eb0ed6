/*
 * Tests the robot rig, which pairs an animated skeleton that is pure pose with a physics skeleton
 * of bodies, joints and drawn parts. While the robot stands, a helper component copies the
 * animated pose to the physics bones after each update; SetRagdoll(true) leaves them to the
 * simulation and SetRagdoll(false) returns them to the copy. Tests trigger a clip, step frames and
 * compare bones, bodies or recorded blows. Falls run from a table of cases, and getting up blends
 * a stored lying pose into a clip. The clips themselves are checked for floor contact, length and
 * looping.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animation_event_receiver.h"
#include "engine/animation/skeleton.h"
#include "engine/physics/collider.h"
#include "game/rigs/robot_bones.h"
#include "game/rigs/robot_clips.h"
#include "game/rigs/robot_rig.h"
#include "tests/game/rigs/rig_fixture.h"

namespace
{

using engine::Node;
using engine::Vec3;
using game::RobotRig;

/// Counts the attack blows the robot's clips call, with the game time of each.
class BlowCounter : public engine::Component, public engine::AnimationEventReceiver
{
public:
    // Names other than the blow's are reported as not handled and leave the list alone, so its
    // size is the number of blows.
    bool OnAnimationEvent(std::string_view name) override
    {
        if (name != game::RobotClips::BlowEvent)
        {
            return false;
        }
        times.push_back(engine::Time::GameTime());
        return true;
    }
    // Game times in the order the blows came, so the difference of neighbours is the time between
    // two blows.
    std::vector<double> times;
};

/// Keeps the physics skeleton on the animated one while the robot stands, as the enemy does.
class Upright : public engine::Component
{
public:
    // The copy runs late in the frame so that it takes the pose the animator has just written. It
    // stops for a ragdoll, whose bones would otherwise be pulled back to the animation in each
    // frame.
    void LateUpdate() override
    {
        auto* rig = GetComponent<RobotRig>();
        if (!rig->IsRagdoll())
        {
            rig->CopyAnimatedToPhysics();
        }
    }
};

class RobotRigTest : public rigtest::RigTest
{
protected:
    // Makes a robot with its two helpers on the root node, where they can find the rig and receive
    // the clip events. The root is placed before the build, so the skeletons are made at their
    // final spot. The scene owns the robot; the reference is good until its node is destroyed.
    RobotRig& Robot(bool boss = false, Vec3 at = Vec3(0.0f))
    {
        Node* root = Node::Create(boss ? "Boss" : "Robot");
        root->SetPosition(at);
        RobotRig& rig = RobotRig::Build(*root, game::RobotRigSettings{.boss = boss});
        root->AddComponent<Upright>();
        root->AddComponent<BlowCounter>();
        return rig;
    }

    /// Every child bone's joint (its origin) against the point of its parent it was jointed at.
    static float WorstJointGap(const RobotRig& rig)
    {
        const auto bones = rig.PhysicsBones();
        float worst = 0;
        // Bone 0 is the root of the skeleton and has no joint, so the search starts at 1.
        for (std::size_t i = 1; i < bones.size(); ++i)
        {
            const Node* parent = bones[std::size_t(game::RobotBones::Parent(game::RobotBone(i)))].Get();
            // The bone's rest offset, carried through the parent's present transform, gives the
            // place where its joint should be; a joint that holds gives a gap of zero. The gap is
            // in world units, so callers widen their limits by the robot's scale.
            const Vec3 socket = parent->TransformPoint(game::RobotBones::Skeleton().Bone(i).localPosition);
            worst = std::max(worst, glm::length(bones[i]->Position() - socket));
        }
        return worst;
    }
};

// Pins down the index rules the other tests and the enemy rely on: one index means the same bone
// in both skeletons, in the bodies and in the renderers. Joints are one fewer, because the root
// has none, so the joint of bone i is joints[i - 1].
TEST_F(RobotRigTest, BothSkeletonsHaveTheSameBonesInTheSameOrder)
{
    for (const bool boss : {false, true})
    {
        RobotRig& rig = Robot(boss);
        const auto animated = rig.AnimatedBones();
        const auto physics = rig.PhysicsBones();
        // What the enemy collects: every node under each root, the root included.
        const engine::Skeleton collectedAnimated = engine::Skeleton::Collect(rig.TargetRoot());
        const engine::Skeleton collectedPhysics = engine::Skeleton::Collect(rig.MainRoot());
        ASSERT_EQ(animated.size(), game::RobotBoneCount);
        ASSERT_EQ(physics.size(), game::RobotBoneCount);
        ASSERT_EQ(collectedAnimated.BoneCount(), game::RobotBoneCount);
        ASSERT_EQ(collectedPhysics.BoneCount(), game::RobotBoneCount);
        EXPECT_EQ(rig.TargetRoot()->Name(), "targetRoot");
        EXPECT_EQ(rig.MainRoot()->Name(), "mainRoot");
        // The two skeleton roots are the sole children of the rig's node, so nothing else moves
        // with the robot unnoticed.
        EXPECT_EQ(rig.GetNode()->ChildCount(), 2u);

        const auto bodies = rig.Bodies();
        const auto joints = rig.Joints();
        ASSERT_EQ(bodies.size(), game::RobotBoneCount);
        ASSERT_EQ(joints.size(), game::RobotBoneCount - 1);
        for (std::size_t i = 0; i < game::RobotBoneCount; ++i)
        {
            SCOPED_TRACE(physics[i]->Name());
            EXPECT_EQ(collectedAnimated.Bone(i), animated[i]);
            EXPECT_EQ(collectedPhysics.Bone(i), physics[i]);
            if (i > 0)
            {
                EXPECT_EQ(animated[i]->Name(), physics[i]->Name());
                EXPECT_EQ(physics[i]->GetComponent<engine::CharacterJoint>(), joints[i - 1]);
                // A joint ties a bone to the body of its parent in the skeleton, found by the
                // parent's index in the same body list.
                EXPECT_EQ(joints[i - 1]->ConnectedBody(),
                          bodies[std::size_t(game::RobotBones::Parent(game::RobotBone(i)))]);
            }
            EXPECT_TRUE(physics[i]->CompareTag("Enemy"));
            EXPECT_EQ(physics[i]->GetComponent<engine::RigidBody>(), bodies[i]);
            // A new robot is held by its animation: the bodies stay kinematic until it is released
            // as a ragdoll.
            EXPECT_TRUE(bodies[i]->IsKinematic());
            EXPECT_FLOAT_EQ(bodies[i]->Mass(), boss ? 2.0f : 1.0f);
            EXPECT_NE(physics[i]->GetComponent<engine::Collider>(), nullptr);
            EXPECT_EQ(rig.Renderers()[i]->GetNode(), physics[i]);
            // All the parts share one material instance, which lets a single colour or texture
            // change dress the whole robot.
            EXPECT_EQ(rig.Renderers()[i]->SharedMaterial(), rig.MaterialInstance());
            // The animated skeleton is a bare pose: nothing drawn, nothing simulated.
            EXPECT_EQ(animated[i]->ComponentCount(), 0u);
        }
        EXPECT_EQ(bodies[0]->GetNode(), rig.MainRoot());
        EXPECT_FLOAT_EQ(rig.GetNode()->LocalScale().x, boss ? 1.45f : 1.0f);
    }
}

TEST_F(RobotRigTest, EachRobotHasItsOwnMaterialAndTheBossItsOwnLook)
{
    RobotRig& first = Robot();
    RobotRig& second = Robot(false, Vec3(3, 0, 0));
    RobotRig& boss = Robot(true, Vec3(-3, 0, 0));
    EXPECT_NE(first.MaterialInstance(), second.MaterialInstance());

    // Changing the first robot and then looking at the second shows whether they share a material:
    // a shared one would turn the second red and give it the dead texture too.
    first.GetMaterial().SetColor(engine::Vec4(1, 0, 0, 1));
    first.SetTexture(first.DeadTexture());
    EXPECT_NE(second.GetMaterial().Color(), first.GetMaterial().Color());
    EXPECT_EQ(second.GetMaterial().MainTexture(), second.LivingTexture());
    for (const auto& part : first.Renderers())
    {
        EXPECT_EQ(part->SharedMaterial()->MainTexture(), first.DeadTexture());
    }
    EXPECT_NE(boss.DeadTexture(), first.DeadTexture());
    EXPECT_NE(boss.LivingTexture(), first.LivingTexture());
    EXPECT_NE(boss.GetMaterial().Color(), second.GetMaterial().Color());
}

TEST_F(RobotRigTest, LowPolyParts)
{
    for (const bool boss : {false, true})
    {
        std::size_t triangles = 0;
        for (const auto& part : Robot(boss).Renderers())
        {
            // Three indices make one triangle, and the sum over all the parts has to stay under
            // the budget for the whole robot.
            triangles += part->GetMesh()->Indices().size() / 3;
        }
        EXPECT_LT(triangles, 800u) << (boss ? "boss" : "robot");
    }
}

TEST_F(RobotRigTest, PhysicsBonesFollowTheAnimatedPose)
{
    RobotRig& rig = Robot(false, Vec3(1, 0, 2));
    // The robot stands off the origin and is turned by 40 degrees, so a copy that mixed up local
    // and world space would show as a gap.
    rig.GetNode()->SetEulerAngles(Vec3(0, 40, 0));
    rig.GetAnimator()->SetTrigger("Walk 2");
    Seconds(0.7);
    const auto animated = rig.AnimatedBones();
    const auto physics = rig.PhysicsBones();
    const auto bodies = rig.Bodies();
    for (std::size_t i = 0; i < game::RobotBoneCount; ++i)
    {
        SCOPED_TRACE(physics[i]->Name());
        EXPECT_LT(glm::length(animated[i]->Position() - physics[i]->Position()), 1e-4f);
        // A quaternion and its negative are the same rotation, so the sign of the dot product is
        // dropped. The limit of 0.9999 allows about 1.6 degrees between the two bones.
        EXPECT_GT(std::abs(glm::dot(animated[i]->Rotation(), physics[i]->Rotation())), 0.9999f);
        // The kinematic bodies were carried there by the physics step.
        EXPECT_LT(glm::length(bodies[i]->Position() - physics[i]->Position()), 0.05f);
    }
    // Walking, the pelvis bobs and the legs swing.
    EXPECT_EQ(rig.GetAnimator()->CurrentClipName(), "Walk 2");
    // Bones 1 to 6 are the upper body, so bone 7 belongs to the legs; in mid-stride its rotation
    // has to differ from rest by more than about 1.6 degrees.
    EXPECT_LT(std::abs(glm::dot(animated[7]->LocalRotation(), engine::IdentityRotation)), 0.9999f);
}

TEST_F(RobotRigTest, AttackBlowsCallTheHookOncePerPlay)
{
    for (const char* attack : {"Attack 1", "Attack 2"})
    {
        SCOPED_TRACE(attack);
        RobotRig& rig = Robot();
        auto* blows = rig.GetNode()->GetComponent<BlowCounter>();
        Frames(1);
        const double start = engine::Time::GameTime();
        rig.GetAnimator()->SetTrigger(attack);
        const float length = game::RobotClips::Clip(attack)->Length();
        // The attack clips loop, so three lengths give three plays with one blow in each. The
        // extra 0.01 s covers the end of the third play without reaching the blow of a fourth.
        Seconds(3 * length + 0.01);
        ASSERT_EQ(blows->times.size(), 3u);
        const float blow = game::RobotClips::Clip(attack)->Events().front().time;
        // The first blow comes at the event's own time in the clip and the next one a full clip
        // length later. The tolerance of 0.03 s allows for events being noticed in whole frames.
        EXPECT_NEAR(blows->times[0] - start, blow, 0.03);
        EXPECT_NEAR(blows->times[1] - blows->times[0], length, 0.03);
        // While the robot walks, no blow lands.
        rig.GetAnimator()->SetTrigger("Walk 1");
        Seconds(2);
        EXPECT_EQ(blows->times.size(), 3u);
        // The next attack's robot is built at the same spot, so this one has to go first.
        runtime.GetScene().Destroy(rig.GetNode());
    }
}

TEST_F(RobotRigTest, ARobotBuiltInTheMemoryOfAFreedOneIsWholeAndItsOwn)
{
    // A reload: the robots of the scene before are freed, and the next ones reuse their lists.
    RobotRig& first = Robot();
    first.GetAnimator()->SetTrigger("Walk 3");
    Seconds(0.3);
    // The handles are copied out of the rig because its own lists go away with it. They are kept
    // to be asked later whether their objects are still alive.
    const std::vector<engine::Ref<Node>> oldBones(first.PhysicsBones().begin(), first.PhysicsBones().end());
    const std::vector<engine::Ref<engine::RigidBody>> oldBodies(first.Bodies().begin(), first.Bodies().end());
    runtime.GetScene().Destroy(first.GetNode());
    // One frame passes so that the destruction is carried out before the next robot is built.
    Frames(1);

    RobotRig& rig = Robot(false, Vec3(2, 0, 0));
    auto* blows = rig.GetNode()->GetComponent<BlowCounter>();
    rig.GetAnimator()->SetTrigger("Attack 1");
    Seconds(game::RobotClips::Clip("Attack 1")->Length() + 0.05);
    EXPECT_EQ(rig.GetAnimator()->CurrentClipName(), "Attack 1");
    // A single play gives a single blow; a second one would mean that something of the freed robot
    // still takes part.
    EXPECT_EQ(blows->times.size(), 1u);
    for (std::size_t i = 0; i < game::RobotBoneCount; ++i)
    {
        SCOPED_TRACE(i);
        // Even if a new bone lies at the address of an old one, the old handle has to stay dead
        // and must not take the new bone for its own.
        EXPECT_FALSE(oldBones[i].IsAlive());
        EXPECT_FALSE(oldBodies[i].IsAlive());
        ASSERT_TRUE(rig.PhysicsBones()[i].IsAlive());
        EXPECT_TRUE(rig.PhysicsBones()[i]->IsChildOf(rig.GetNode()));
        EXPECT_TRUE(rig.AnimatedBones()[i]->IsChildOf(rig.GetNode()));
        EXPECT_EQ(rig.Bodies()[i]->GetNode(), rig.PhysicsBones()[i].Get());
        EXPECT_LT(glm::length(rig.AnimatedBones()[i]->Position() - rig.PhysicsBones()[i]->Position()), 1e-4f);
    }
    // The fall comes last, because the checks above need the physics bones to follow the
    // animation. It shows that the new robot's joints tie its own bodies together.
    rig.SetRagdoll(true);
    Seconds(2);
    EXPECT_LT(rig.Bodies()[0]->Position().y, 0.5f) << "it falls as a ragdoll";
    EXPECT_LT(WorstJointGap(rig), 0.04f);
}

// One way of letting a robot fall. The pose comes from playing a clip for some time, and the
// speeds are given at the moment of release.
struct RagdollCase
{
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    bool boss;
    bool swingLocked;   // the enemy leaves its joints only their twist
    float push;         // every body's speed away from the front
    float mainBodyPush; // the pelvis's own
    float stretch;      // how far a joint may give for a moment on impact (at scale 1)
    // Cases that leave out the last two fields are released half a second into a walk.
    const char* clip = "Walk 1";
    double playFor = 0.5; // seconds of the clip before the release
};

// Joins the robot fixture with the table of falls, so each row runs as a test of its own in a
// fresh runtime.
class RobotRagdoll : public RobotRigTest, public ::testing::WithParamInterface<RagdollCase>
{
};

TEST_P(RobotRagdoll, FallsOntoTheFloorAndComesToRestInOnePiece)
{
    const RagdollCase& c = GetParam();
    RobotRig& rig = Robot(c.boss);
    const float scale = rig.GetNode()->LocalScale().x;
    if (c.swingLocked)
    {
        for (const auto& joint : rig.Joints())
        {
            // Zero swing limits leave a joint free to twist alone. They are set before the
            // release, so the ragdoll starts with them in force.
            joint->SetSwingLimits(0, 0);
        }
    }
    rig.GetAnimator()->SetTrigger(c.clip);
    Seconds(c.playFor);
    // The release comes before the speeds, because until then the bodies are kinematic and follow
    // the animation.
    rig.SetRagdoll(true);
    const auto bodies = rig.Bodies();
    for (const auto& body : bodies)
    {
        body->SetVelocity(Vec3(0, 0, -c.push));
    }
    // Has to follow the loop, which gave the pelvis the common speed as well. Knocked back, it
    // leaves at 20 while the rest leave at 5, which strains the joints around it.
    bodies[0]->SetVelocity(Vec3(0, 0, -c.mainBodyPush));

    float worstGap = 0;
    float lowest = 1;
    // The robot is watched at each step, since a joint can tear open on impact and close again
    // before the end.
    for (int step = 0; step < 150; ++step) // 3 s
    {
        Frames(1);
        for (const auto& bone : rig.PhysicsBones())
        {
            // Checked before the minimum is taken: a comparison with a NaN is false, so std::min
            // and std::max would pass over a broken position and the limits below would still
            // hold.
            ASSERT_TRUE(Finite(bone->Position())) << bone->Name() << " at step " << step;
            lowest = std::min(lowest, bone->Position().y);
        }
        worstGap = std::max(worstGap, WorstJointGap(rig));
    }
    // Two limits apply: the worst gap of the whole fall may reach the case's stretch, the gap at
    // the end just 0.04. At the boss's scale of 1.45 that makes 0.25 into about 0.36 and 0.04 into
    // 0.058.
    EXPECT_LT(worstGap, c.stretch * scale) << "a joint let go";
    EXPECT_LT(WorstJointGap(rig), 0.04f * scale) << "a joint stays apart at rest";
    EXPECT_GT(lowest, -0.05f) << "a bone sank through the floor";
    for (const auto& body : bodies)
    {
        // Three seconds have passed, so the bodies should be almost still. A joint that fights its
        // limits would show here as a jitter that does not die down.
        EXPECT_LT(glm::length(body->Velocity()), 0.1f) << body->GetNode()->Name() << " still moving";
        EXPECT_LT(glm::length(body->AngularVelocity()), 0.3f) << body->GetNode()->Name() << " still turning";
    }
    // A standing robot has its pelvis at 0.95, so a height under 0.5 means that it went down; for
    // the boss the limit grows to 0.725.
    EXPECT_LT(bodies[0]->Position().y, 0.5f * scale) << "the robot should lie on the floor";
}

INSTANTIATE_TEST_SUITE_P(Robots, RobotRagdoll,
                         // The knock-back is the revive's: every body at 5 units per second, the pelvis at 20.
                         ::testing::Values(RagdollCase{"Dropped", false, false, 0, 0, 0.08f},
                                           RagdollCase{"DroppedSwingLocked", false, true, 0, 0, 0.08f},
                                           RagdollCase{"Pushed", false, false, 3, 6, 0.1f},
                                           RagdollCase{"KnockedBackSwingLocked", false, true, 5, 20, 0.25f},
                                           RagdollCase{"BossKnockedBack", true, true, 5, 20, 0.25f},
                                           // Arms over the head, beyond what the shoulders allow a ragdoll.
                                           RagdollCase{"ReleasedMidSmash", false, true, 3, 6, 0.15f, "Attack 2", 0.6},
                                           RagdollCase{"ReleasedGettingUp", false, true, 0, 0, 0.08f, "Get Up Back",
                                                       0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

/// Lies the robot down as a ragdoll, face down or up, and waits until it is still.
class RobotGetUp : public RobotRigTest
{
protected:
    // Works for a robot that faces +z, as a freshly made one does. It leaves the robot limp, so
    // the caller has to switch the ragdoll off before a clip can move it again.
    void KnockDown(RobotRig& rig, bool faceDown)
    {
        rig.SetRagdoll(true);
        // The upper body (spine, head, arms) thrown forward or back topples the robot that way.
        const auto bodies = rig.Bodies();
        const float forward = faceDown ? 1.0f : -1.0f;
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            // For face down, bones 1 to 6 go forward at 3.5 and the pelvis and legs back at 1; for
            // face up both signs turn. The opposite speeds tip the robot over, where one common
            // speed would mostly shove it along.
            bodies[i]->SetVelocity(Vec3(0, 0, (i >= 1 && i <= 6 ? 3.5f : -1.0f) * forward));
        }
        Seconds(3);
    }
};

TEST_F(RobotGetUp, TheLyingPoseOfEachGetUpMatchesHowTheBodyLies)
{
    // The enemy picks the clip from the lying main body (face down: its forward more than 90
    // degrees from world up) and turns the root to face along the head (face down) or the feet.
    for (const bool faceDown : {true, false})
    {
        SCOPED_TRACE(faceDown ? "face down" : "face up");
        RobotRig& rig = Robot();
        rig.GetAnimator()->SetTrigger(faceDown ? "Get Up Front" : "Get Up Back");
        Frames(1);
        EXPECT_EQ(rig.GetAnimator()->CurrentClipName(), faceDown ? "Get Up Front" : "Get Up Back");
        const Node* pelvis = rig.TargetRoot();
        EXPECT_LT(pelvis->Position().y, 0.3f);
        // A body on its face has its forward axis pointing down, so a negative y means face down.
        // The same sign is used for the fallen ragdoll in the next test.
        EXPECT_EQ(pelvis->Forward().y < 0, faceDown);
        // Lying down, the pelvis's up axis runs along the body towards the head. Its height is
        // dropped so that just the direction on the floor is compared.
        const Vec3 head = glm::normalize(Vec3(pelvis->Up().x, 0, pelvis->Up().z));
        // Face down, the head points where the root faces; face up, it points the other way, so
        // the sign is turned. A result above 0.95 leaves about 18 degrees of error.
        EXPECT_GT(glm::dot(head, rig.GetNode()->Forward()) * (faceDown ? 1.0f : -1.0f), 0.95f);
        runtime.GetScene().Destroy(rig.GetNode());
    }
}

TEST_F(RobotGetUp, BlendsFromTheRagdollIntoTheGetUpAndStands)
{
    for (const bool faceDown : {true, false})
    {
        SCOPED_TRACE(faceDown ? "face down" : "face up");
        RobotRig& rig = Robot();
        KnockDown(rig, faceDown);
        const Node* mainBody = rig.MainRoot();
        ASSERT_LT(mainBody->Position().y, 0.4f);
        // The clip has to suit the side the robot lies on, so the test stops here if the push laid
        // it the other way.
        ASSERT_EQ(mainBody->Forward().y < 0, faceDown) << "the push should have laid it that way";

        rig.SetRagdoll(false);
        rig.GetAnimator()->SetTrigger(faceDown ? "Get Up Front" : "Get Up Back");
        // Read before the next frame runs: with the ragdoll off, that frame copies the animated
        // pose over the physics bones and the lying pose would be lost.
        const game::RobotPose lying = rig.PhysicsPose();
        const Vec3 lyingPelvis = lying[0].position;
        double time = 0;
        float halfway = 0;
        while (time < 1.0)
        {
            Frames(1);
            time += engine::Time::DeltaTime();
            // Has to follow the frame, in which the helper has already put the animated pose on
            // the bones; the blend then writes over it. Its weight grows with time, from almost
            // all lying pose to the full clip at 1 s.
            rig.BlendAnimatedOverPhysics(lying, float(time));
            // Zero marks the height as not taken yet, so it is stored once, in the first frame at
            // or after half a second.
            if (halfway == 0 && time >= 0.5)
            {
                halfway = mainBody->Position().y;
            }
        }
        EXPECT_GT(halfway, lyingPelvis.y) << "rising by half time";
        const auto animated = rig.AnimatedBones();
        // The last pass of the loop ran with a weight of 1 or just above, so nothing of the lying
        // pose may remain.
        EXPECT_LT(glm::length(mainBody->Position() - animated[0]->Position()), 1e-3f);
        // With the second spent blending this makes 1.6 s, more than the 1.5 s a get-up may last,
        // so the animator should have gone on to idle.
        Seconds(0.6);
        EXPECT_EQ(rig.GetAnimator()->CurrentClipName(), "Idle");
        EXPECT_NEAR(mainBody->Position().y, 0.95f, 0.05f) << "standing";
        EXPECT_GT(mainBody->Up().y, 0.95f);
        runtime.GetScene().Destroy(rig.GetNode());
        // Lets the destruction take effect before the second robot is built in the same place.
        Frames(1);
    }
}

TEST_F(RobotRigTest, EveryClipKeepsTheRobotOnTheFloor)
{
    // The lowest of the balls the clips rest on (soles, knees, hands, a lying back), every frame.
    RobotRig& rig = Robot();
    // Height of the robot's lowest contact ball in its present pose. The physics bones can be used
    // because the helper keeps them on the animated ones.
    const auto lowest = [&]
    {
        float low = 10;
        const auto bones = rig.PhysicsBones();
        for (std::size_t i = 0; i < bones.size(); ++i)
        {
            for (const game::RobotContact& contact : game::RobotBones::Shape(game::RobotBone(i)).contacts)
            {
                // A ball's lowest point is its centre less its radius. The radius needs no
                // scaling, as this robot is not the boss and stands at scale 1.
                low = std::min(low, bones[i]->TransformPoint(contact.point).y - contact.radius);
            }
        }
        return low;
    };
    for (const char* clip :
         {"Idle", "Walk 1", "Walk 2", "Walk 3", "Attack 1", "Attack 2", "Get Up Front", "Get Up Back"})
    {
        SCOPED_TRACE(clip);
        rig.GetAnimator()->SetTrigger(clip);
        Seconds(0.3); // past the cross-fade
        float low = 10;
        float high = -10;
        for (int frame = 0; frame < 60; ++frame)
        {
            Frames(1);
            // Both extremes are taken of the lowest ball: its minimum shows a part sinking in, its
            // maximum a moment when no part touches the floor. The allowed band runs from 0.04
            // below to 0.06 above.
            low = std::min(low, lowest());
            high = std::max(high, lowest());
        }
        EXPECT_GT(low, -0.04f) << "sinks into the floor";
        EXPECT_LT(high, 0.06f) << "floats above it";
    }
}

// Other tests build on these clip rules: the get-up test waits 1.6 s for idle, which holds while a
// get-up lasts no longer than 1.5 s, and the blow test counts on looping attacks.
TEST(RobotClips, GetUpsTakeOneToOneAndAHalfSecondsAndTheGaitsLoop)
{
    for (const char* getUp : {"Get Up Front", "Get Up Back"})
    {
        const auto clip = game::RobotClips::Clip(getUp);
        ASSERT_NE(clip, nullptr);
        EXPECT_FALSE(clip->IsLooping());
        EXPECT_GE(clip->Length(), 1.0f);
        EXPECT_LE(clip->Length(), 1.5f);
    }
    for (const char* loop : {"Idle", "Walk 1", "Walk 2", "Walk 3", "Attack 1", "Attack 2"})
    {
        const auto clip = game::RobotClips::Clip(loop);
        ASSERT_NE(clip, nullptr) << loop;
        EXPECT_TRUE(clip->IsLooping()) << loop;
        // Attacks carry exactly one event, the blow, and the idle and walks none, so a robot that
        // does not attack lands no blows.
        EXPECT_EQ(clip->Events().size(), std::string_view(loop).starts_with("Attack") ? 1u : 0u) << loop;
    }
}

} // namespace
