/*
 * Checks the player's hands and the trampoline as built rigs: which clips their animators play,
 * where their parts move, and how skins change meshes and materials. Fixtures build one rig in a
 * fresh runtime, and the tests set animator parameters, step frames and then read clip names and
 * node positions. Skins go directly into the hands without a frame in between. The last test
 * creates the rigs by template path instead, after registering the templates, and checks that each
 * path yields the right one.
 */
#include <string>
#include <vector>

#include "engine/core/resources.h"
#include "engine/core/templates.h"
#include "game/data/hands_data.h"
#include "game/rigs/hands_meshes.h"
#include "game/rigs/hands_rig.h"
#include "game/rigs/rig_templates.h"
#include "game/rigs/robot_rig.h"
#include "game/rigs/trampoline_rig.h"
#include "tests/game/rigs/rig_fixture.h"
#include "tests/support/log_capture.h"

namespace
{

using engine::Node;
using engine::Vec3;
using engine::Vec4;
using game::HandsRig;
using game::MaterialDescription;
using game::TrampolineRig;

// Builds the hands at the origin for each test. The members depend on their order: the animator
// and the right arm are looked up in the rig built just before them, and the base class has
// already set up the runtime the nodes live in.
class HandsRigTest : public rigtest::RigTest
{
protected:
    HandsRig& hands = HandsRig::Build(*Node::Create("Player Hands"));
    engine::Animator& animator = *hands.GetAnimator();
    Node* rightArm = hands.GetNode()->FindChild("Right Arm");
};

TEST_F(HandsRigTest, RunShootAndGrabChangeTheClipsPlaying)
{
    Frames(1);
    EXPECT_EQ(animator.CurrentClipName(0), "Hands Idle");
    // Layer 0 carries idle, run and grab, while layer 1 is the recoil's and stays empty until a
    // shot, so a shot can play over a run without ending it.
    EXPECT_EQ(animator.CurrentClipName(1), "");

    animator.SetBool("Run", true);
    Frames(1);
    EXPECT_EQ(animator.CurrentClipName(0), "Hands Run");
    // Taken while the run clip plays, so the recoil is measured against the running hand. The
    // margin of 0.04 has to exceed what the run itself moves the hand in three frames.
    const float restZ = rightArm->LocalPosition().z;

    animator.SetTrigger("Shoot");
    Frames(3);
    EXPECT_EQ(animator.CurrentClipName(1), "Hands Shoot");
    EXPECT_LT(rightArm->LocalPosition().z, restZ - 0.04f) << "the recoil throws the hand back";
    animator.SetTrigger("Shoot"); // a second shot restarts the recoil
    Frames(1);
    EXPECT_EQ(animator.CurrentClipName(1), "Hands Shoot");
    Seconds(0.5);
    EXPECT_EQ(animator.CurrentClipName(1), "") << "the recoil ends";
    EXPECT_EQ(animator.CurrentClipName(0), "Hands Run") << "and the run goes on";

    animator.SetBool("Run", false);
    Frames(1);
    EXPECT_EQ(animator.CurrentClipName(0), "Hands Idle");

    // The reference point is read in the idle pose, before the trigger, and the grab has to carry
    // it more than 0.15 forward from there.
    const Vec3 launchBefore = hands.LaunchPoint()->Position();
    animator.SetTrigger("Grab");
    Seconds(1);
    EXPECT_EQ(animator.CurrentClipName(0), "Hands Grab");
    EXPECT_GT(hands.LaunchPoint()->Position().z, launchBefore.z + 0.15f) << "reaching forward";
}

TEST_F(HandsRigTest, TheRopesLeaveFromTheFrontOfTheRightHandInView)
{
    // The hands stand unrotated at the origin and look along +z, so the signs read as right of the
    // view, below its centre and in front of it.
    const Vec3 launch = hands.LaunchPoint()->Position();
    EXPECT_GT(launch.x, 0.0f);
    EXPECT_LT(launch.y, 0.0f);
    EXPECT_GT(launch.z, 0.6f);
    EXPECT_TRUE(hands.LaunchPoint()->IsChildOf(hands.GetNode()->Find("Right Arm/Right Hand")));
}

TEST_F(HandsRigTest, EveryShippedSkinDressesTheHands)
{
    // Errors logged while the skins are applied are collected here and checked once after the
    // loop, so a skin that applies with a complaint still fails the test.
    testsupport::LogCapture log;
    const std::vector<std::string> skins = engine::Resources::List("Hands");
    ASSERT_FALSE(skins.empty());
    for (const std::string& path : skins)
    {
        SCOPED_TRACE(path);
        const auto skin = engine::Resources::Load<game::HandsData>(path);
        ASSERT_TRUE(skin) << skin.Error();
        hands.ApplySkin(*skin);
        EXPECT_EQ(hands.MeshName(), skin->HandsMesh());
        for (engine::MeshRenderer* renderer : hands.HandRenderers())
        {
            EXPECT_EQ(renderer->SharedMaterial()->Color(), skin->Materials()[0].Color);
            // The flag is true for the first hand renderer and false for the other, so the order
            // of HandRenderers decides which hand's mesh each one must show.
            EXPECT_EQ(renderer->GetMesh(),
                      game::HandsMeshes::Hand(skin->HandsMesh(), renderer == hands.HandRenderers()[0]));
        }
        // A skin with one material uses it for the cuffs as well; with two or more, the second one
        // is the cuffs'.
        const MaterialDescription& cuff = skin->Materials()[skin->Materials().size() > 1 ? 1 : 0];
        for (engine::MeshRenderer* renderer : hands.ArmRenderers())
        {
            EXPECT_EQ(renderer->SharedMaterial()->Color(), cuff.Color);
            EXPECT_EQ(renderer->GetMesh(), game::HandsMeshes::Arm(skin->HandsMesh()));
        }
    }
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(HandsRigTest, SkinEdgeCases)
{
    testsupport::LogCapture log;
    MaterialDescription textured{
        .Name = "Striped", .Color = Vec4(0.5f, 0.6f, 0.7f, 1), .HasTexture = true, .Texture = {}};
    textured.Texture.Shape = "stripes";
    hands.ApplySkin("Gauntlets", {textured});
    EXPECT_EQ(hands.GloveMaterial(), hands.CuffMaterial()) << "one material dresses gloves and cuffs alike";
    ASSERT_NE(hands.GloveMaterial()->MainTexture(), nullptr);
    EXPECT_EQ(hands.GloveMaterial()->MainTexture()->Width(), 64);

    const engine::MaterialPtr before = hands.GloveMaterial();
    // An empty material list refuses the whole skin: the mesh name and glove material of the
    // previous one stay, and a single error names the rejected mesh.
    hands.ApplySkin("Oven Mitts", {});
    EXPECT_EQ(hands.MeshName(), "Gauntlets");
    EXPECT_EQ(hands.GloveMaterial(), before);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Oven Mitts"), std::string::npos);
}

// Builds one trampoline per test in the fresh runtime of the base class.
class TrampolineRigTest : public rigtest::RigTest
{
protected:
    TrampolineRig& trampoline = TrampolineRig::Build(*Node::Create("Trampoline"));
};

TEST_F(TrampolineRigTest, BouncesOnItsTriggerAndReturnsToRest)
{
    engine::Animator& animator = *trampoline.GetAnimator();
    EXPECT_TRUE(trampoline.GetNode()->CompareTag("Trampoline"));
    EXPECT_NE(trampoline.GetNode()->GetComponent<engine::Collider>(), nullptr);
    Frames(1);
    EXPECT_EQ(animator.CurrentClipName(), TrampolineRig::RestClip);
    // The pad's height at rest is kept so that the bounce can be compared with it, both pressed
    // down and after its return.
    const float rest = trampoline.Pad()->LocalPosition().y;

    animator.SetTrigger(TrampolineRig::BounceTrigger);
    Frames(5);
    EXPECT_EQ(animator.CurrentClipName(), TrampolineRig::BounceClip);
    EXPECT_LT(trampoline.Pad()->LocalPosition().y, rest - 0.1f) << "the pad gives";
    Seconds(1);
    EXPECT_EQ(animator.CurrentClipName(), TrampolineRig::RestClip);
    EXPECT_NEAR(trampoline.Pad()->LocalPosition().y, rest, 1e-4f);
}

TEST_F(TrampolineRigTest, RigTemplatesInstantiateByPath)
{
    game::RegisterRigTemplates();
    Node* parent = Node::Create("Level");
    // Each check is a lambda without captures, which is why it fits a plain function pointer. The
    // robot must stay the first entry, because the end of the test takes the parent's first child
    // as the robot.
    struct
    {
        const char* path;
        bool (*check)(Node&);
    } cases[] = {
        {game::RobotTemplatePath,
         [](Node& n) { return n.GetComponent<game::RobotRig>() && !n.GetComponent<game::RobotRig>()->IsBoss(); }},
        {game::BossRobotTemplatePath,
         [](Node& n) { return n.GetComponent<game::RobotRig>() && n.GetComponent<game::RobotRig>()->IsBoss(); }},
        {game::PlayerHandsTemplatePath, [](Node& n) { return n.GetComponent<HandsRig>() != nullptr; }},
        {game::TrampolineTemplatePath, [](Node& n) { return n.GetComponent<TrampolineRig>() != nullptr; }},
    };
    for (const auto& c : cases)
    {
        Node* instance = engine::Templates::Instantiate(c.path, parent, Vec3(2, 0, 3), engine::IdentityRotation);
        ASSERT_NE(instance, nullptr) << c.path;
        EXPECT_TRUE(c.check(*instance)) << c.path;
        EXPECT_EQ(instance->Parent(), parent);
    }
    Frames(10);
    // A robot placed by its template stands where it was put, its bodies with it.
    Node* robot = parent->Child(0);
    // The pelvis is body 0 and stands 0.95 above the root, so a robot placed at (2, 0, 3) should
    // have it near (2, 0.95, 3) after ten frames.
    EXPECT_LT(glm::length(robot->GetComponent<game::RobotRig>()->Bodies()[0]->Position() - Vec3(2, 0.95f, 3)), 0.1f);
}

} // namespace
