/*
 * Fires the dart, fire, electric and ice ropes at robots, machines and plain scenery and checks
 * the effect of each hook. A test first builds its scene with Arrive, then picks the rope with
 * Use, and after that fires one end with FireFirstEnd or both with Link; the choice must come
 * before the tap that opens the rope. Many effects depend on which end hooks first and on whether
 * its robot is still alive, so tests vary that order and watch explosions frame by frame. Nodes
 * that may go with their rope are kept in engine::Ref.
 */
#include <gtest/gtest.h>

#include "engine/core/ref.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"
#include "framework/core/bus_events.h"
#include "framework/core/pub_sub_manager.h"
#include "game/controllers/player_shoot_controller.h"
#include "game/controllers/special_rope_dart.h"
#include "game/controllers/special_rope_electric.h"
#include "game/controllers/special_rope_fire.h"
#include "game/controllers/special_rope_ice.h"
#include "game/obstacles/gas_bottle_controller.h"
#include "game/obstacles/tesla.h"
#include "tests/game/obstacles/machine_fixture.h"

namespace
{

using engine::Vec3;

class SpecialRopes : public testsupport::MachineTest
{
protected:
    // The chosen skin is static data that outlives the fixture. It goes back to -1, which is no
    // index into the skins, so that a later test does not start with a special rope.
    ~SpecialRopes() override { game::GameDataManager::SetCurrentSpecialRopeSkinIndex(-1); }

    /// Switches the rope in force as the debug console's special-rope variable does (1 = the first skin).
    void Use(const std::string& templatePath)
    {
        // The skin is found by its template path, so tests do not depend on the order of the
        // skins. The event counts from 1: the skin at index 2 is published as 3.
        const auto& skins = game::GameDataManager::SpecialRopeSkins();
        for (std::size_t i = 0; i < skins.size(); ++i)
        {
            if (skins[i].RopeTemplate == templatePath)
            {
                vantrel::PubSubManager::Publish(vantrel::SpecialRopeSetEvent{std::int32_t(i) + 1});
                return;
            }
        }
        // This marks the test as failed but does not stop it, so the steps after it still run,
        // with whatever rope was in force before.
        ADD_FAILURE() << "no special rope skin shoots " << templatePath;
    }
    game::PlayerShootController& Shooter()
    {
        return *engine::Scene::Current().FindComponents<game::PlayerShootController>().front();
    }
    /// Fires the first end at a world point and lets it hook; the rope it belongs to.
    template <typename Rope>
    Rope* FireFirstEnd(Vec3 world)
    {
        TapAt(world);
        harness.StepSeconds(0.3);
        // The cast gives null when the rope in force is of another type. EXPECT is used because
        // ASSERT cannot return from a function that has a value to return, so callers assert on
        // the pointer themselves.
        Rope* rope = dynamic_cast<Rope*>(Shooter().CurrentRope());
        EXPECT_TRUE(rope) << "the rope in force is the special one";
        // A null rope has been reported one line above; the first half of the condition avoids
        // reading through it and reporting it twice.
        EXPECT_TRUE(!rope || rope->HitCount() == 1) << harness.Dump();
        return rope;
    }
    template <typename Rope>
    Rope* Link(Vec3 from, Vec3 to)
    {
        Rope* rope = FireFirstEnd<Rope>(from);
        TapAt(to);
        // Stepping stops in the frame in which the second hook is counted, or after 40 frames.
        // Callers rely on this to see effects that last just a few frames, such as the explosion
        // at a coil.
        for (int i = 0; i < 40 && rope && rope->HitCount() < 2; ++i)
        {
            harness.StepFrames(1);
        }
        EXPECT_TRUE(rope && rope->HitCount() == 2);
        return rope;
    }
    /// Steps `frames` frames; whether the rope's explosion was on in any of them.
    bool WatchExplosion(engine::Ref<engine::Node> blast, int frames)
    {
        // All the frames are stepped even after a sighting, so the time that passes does not
        // depend on the result. A blast node that is destroyed meanwhile counts as not on.
        bool seen = false;
        for (int i = 0; i < frames; ++i)
        {
            harness.StepFrames(1);
            seen = seen || (blast && blast->ActiveSelf());
        }
        return seen;
    }
    /// A point on the deck a little to the side of a robot: ordinary scenery.
    Vec3 DeckBeside(std::size_t robot) { return Robot(robot).GetNode()->Position() + Vec3(1.2f, -0.05f, -0.5f); }
};

TEST_F(SpecialRopes, ADartOrFireRopesFirstEndOnAGasBottleSetsItOffAtOnce)
{
    for (const char* path : {"Ropes/Dart Rope", "Ropes/Fire Rope"})
    {
        SCOPED_TRACE(path);
        Arrive(
            MachineLayout({{.position = Vec3(4.0f, 0.0f, 8.0f)}}, {{"Machines/Gas Bottle", Vec3(-3.0f, 0.0f, 4.0f)}}));
        Use(path);
        game::GasBottleController& bottle = The<game::GasBottleController>();
        // The plays are counted before the shot and compared as a difference, so sounds played
        // earlier do not matter.
        const int balloons = PlaysOf(game::GameDataManager::BalloonAudio);
        // The base type is asked for because the loop covers two different rope types.
        game::RopeController* rope =
            FireFirstEnd<game::RopeController>(bottle.GetNode()->Position() + Vec3(0, 0.8f, 0));
        ASSERT_TRUE(rope);
        EXPECT_EQ(rope->ShotCount(), 1) << "the second end was never fired";
        EXPECT_TRUE(bottle.IsActive());
        EXPECT_EQ(PlaysOf(game::GameDataManager::BalloonAudio), balloons + 1) << "it takes off";
    }
}

TEST_F(SpecialRopes, TheOrdinaryAndIceRopesFirstEndOnAGasBottleWaitsForTheSecond)
{
    Arrive(MachineLayout({{.position = Vec3(4.0f, 0.0f, 8.0f)}}, {{"Machines/Gas Bottle", Vec3(-3.0f, 0.0f, 4.0f)}}));
    Use("Ropes/Ice Rope");
    game::GasBottleController& bottle = The<game::GasBottleController>();
    // FireFirstEnd checks that the end has hooked, so an inactive bottle here means that the hook
    // had no effect, not that the shot missed.
    FireFirstEnd<game::SpecialRopeIce>(bottle.GetNode()->Position() + Vec3(0, 0.8f, 0));
    EXPECT_FALSE(bottle.IsActive());
}

TEST_F(SpecialRopes, AFireRopeBetweenTwoLivingRobotsExplodesWhereTheyMeetButNotBetweenTwoDeadOnes)
{
    Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)},
                        {.position = Vec3(1.0f, 0.0f, 6.0f)},
                        {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Fire Rope");
    auto* rope = Link<game::SpecialRopeFire>(MainPosition(0), MainPosition(1));
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->BurningEnemy(), &Robot(0)) << "the first hook set it on fire";
    // The robots start 2 units apart and the rope has to drag them together first, so the watch
    // lasts up to 120 frames.
    EXPECT_TRUE(WatchExplosion(rope->Explosion(), 120)) << harness.Dump();

    Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)},
                        {.position = Vec3(1.0f, 0.0f, 6.0f)},
                        {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Fire Rope");
    // Both robots are hit, and 1.5 seconds pass before the rope is fired, so that it joins bodies
    // and not living robots.
    Robot(0).Hit();
    Robot(1).Hit();
    harness.StepSeconds(1.5);
    rope = Link<game::SpecialRopeFire>(MainPosition(0), MainPosition(1));
    ASSERT_TRUE(rope);
    // The ends and the blast may go while the loop runs, so they are held as Refs and tested again
    // after each step before their positions are read.
    const engine::Ref<engine::Node> blast(rope->Explosion());
    const engine::Ref<game::EndOfRopeController> first(rope->FirstEnd());
    const engine::Ref<game::EndOfRopeController> second(rope->SecondEnd());
    float closest = 1e9f;
    bool exploded = false;
    for (int i = 0; i < 120 && first && second; ++i)
    {
        // The lying bodies keep the ends apart: bring them together by hand.
        second->GetNode()->SetPosition(first->GetNode()->Position() + Vec3(0.1f, 0.0f, 0.0f));
        harness.StepFrames(1);
        exploded = exploded || (blast && blast->ActiveSelf());
        if (first && second)
        {
            closest = std::min(closest, glm::distance(first->GetNode()->Position(), second->GetNode()->Position()));
        }
    }
    // Without this check the test would also pass if the ends had never come close enough to
    // explode.
    EXPECT_LT(closest, game::SpecialRopeFire::ExplosionDistance) << "the ends met";
    EXPECT_FALSE(exploded);
}

TEST_F(SpecialRopes, AFireRopeWhoseRobotDiesBeforeTheEndsMeetGoesNextFrameAndNeverExplodes)
{
    // These robots stand 6 units apart, against 2 in the test before, so the ends have not met
    // when the first robot dies.
    Arrive(EnemyLayout({{.position = Vec3(-3.0f, 0.0f, 6.0f)},
                        {.position = Vec3(3.0f, 0.0f, 6.0f)},
                        {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Fire Rope");
    auto* rope = Link<game::SpecialRopeFire>(MainPosition(0), MainPosition(1));
    ASSERT_TRUE(rope);
    // The rope may not be touched once it is destroyed, so its node and its explosion are put in
    // Refs while it is still there.
    const engine::Ref<engine::Node> node(rope->GetNode());
    const engine::Ref<engine::Node> blast(rope->Explosion());
    Robot(0).Die();
    // Read before any step: the death just marks the rope to go, and the removal follows on a
    // later frame.
    EXPECT_FALSE(rope->IsDestroyed()) << "not in the frame of the death";
    harness.StepFrames(2);
    EXPECT_FALSE(node) << "gone one frame after the death";
    EXPECT_FALSE(WatchExplosion(blast, 60));
}

TEST_F(SpecialRopes, AnElectricRopeFromARobotToATeslaCoilExplodesAtTheCoil)
{
    Arrive(MachineLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}},
                         {{"Scenery/Tesla Coil", Vec3(-3.0f, 0.0f, 4.0f)}}));
    Use("Ropes/Electric Rope");
    // Aims one unit above the coil's origin, at its body and not at the deck it stands on.
    const Vec3 coil = The<game::Tesla>().GetNode()->Position() + Vec3(0.0f, 1.0f, 0.0f);
    auto* rope = Link<game::SpecialRopeElectric>(MainPosition(0), coil);
    ASSERT_TRUE(rope);
    const engine::Ref<engine::Node> blast(rope->Explosion());
    // Link returns in the frame of the second hook, so the explosion is still on here. Extra
    // frames in between could miss it.
    ASSERT_TRUE(blast && blast->ActiveSelf()) << "on in the step the rope completes";
    EXPECT_LT(glm::distance(blast->Position(), rope->SecondEnd()->GetNode()->Position()), 0.01f);
    harness.StepFrames(6);
    EXPECT_FALSE(blast->ActiveSelf()) << "off after two physics steps";
}

TEST_F(SpecialRopes, AnElectricRopeToOrdinarySceneryMakesNoExplosionButItsEndElectrifiesTheRobot)
{
    Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Electric Rope");
    // The first hook decides whom the rope sets off. On scenery there is nobody, so no enemy is
    // recorded and no timer starts, even when the second end reaches a robot later.
    auto* rope = FireFirstEnd<game::SpecialRopeElectric>(DeckBeside(0));
    ASSERT_TRUE(rope);
    EXPECT_EQ(rope->BurningEnemy(), nullptr) << "scenery first: nobody electrified yet";
    EXPECT_FALSE(rope->TimerActivated());
    TapAt(MainPosition(0));
    harness.StepSeconds(0.3);
    ASSERT_EQ(rope->HitCount(), 2);
    EXPECT_FALSE(WatchExplosion(rope->Explosion(), 30));
    EXPECT_FALSE(Robot(0).IsDead());
    // The robot was still alive after the half second of watching above. These two seconds bring
    // the time since the hook to more than the two seconds its electrified end takes to kill.
    harness.StepSeconds(2.0);
    EXPECT_TRUE(Robot(0).IsDead()) << "electrified by the end when the rope completed, it dies of it";
}

TEST_F(SpecialRopes, AFireOrElectricRopeHookedFirstOnScenerySetsNobodyOffAndOutlivesTheRobotItsEndKills)
{
    for (const char* path : {"Ropes/Fire Rope", "Ropes/Electric Rope"})
    {
        SCOPED_TRACE(path);
        Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
        Use(path);
        // The fire and electric ropes share this base type, which is enough for the checks on the
        // burning enemy and the timer.
        auto* rope = FireFirstEnd<game::ElementalSpecialRope>(DeckBeside(0));
        ASSERT_TRUE(rope);
        EXPECT_EQ(rope->BurningEnemy(), nullptr);
        EXPECT_FALSE(rope->TimerActivated());
        // Remove returns false when the handler was not registered, so this asks whether the rope
        // listens for the death without changing anything.
        EXPECT_EQ(Robot(0).EnemyDieAction.Remove<&game::ElementalSpecialRope::EnemyDie>(rope), false)
            << "the rope does not listen for a death";
        const engine::Ref<engine::Node> node(rope->GetNode());
        TapAt(MainPosition(0));
        harness.StepSeconds(0.3);
        ASSERT_EQ(rope->HitCount(), 2);
        StepUntilDead(Robot(0), 3.0);
        ASSERT_TRUE(Robot(0).IsDead()) << "the end set it burning or electrified, and it died of it";
        // A rope that listens for the death is gone two frames after it, as an earlier test shows,
        // so three frames are enough to see that this one stays.
        harness.StepFrames(3);
        EXPECT_TRUE(node && !rope->IsDestroyed()) << "the death does not tear a rope down that did not set it off";
    }
}

TEST_F(SpecialRopes, AnIceRopeFreezesTheRobotItsFirstEndHolds)
{
    Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Ice Rope");
    // One end is enough to freeze; no second shot is fired. The other robot shows that the effect
    // stays with the one that was hooked.
    FireFirstEnd<game::SpecialRopeIce>(MainPosition(0));
    EXPECT_TRUE(Robot(0).IsIceActivated());
    EXPECT_FALSE(Robot(1).IsIceActivated());
}

TEST_F(SpecialRopes, AnElectricRopeBetweenTwoRobotsConnectsBothToElectricity)
{
    Arrive(EnemyLayout({{.position = Vec3(-1.5f, 0.0f, 6.0f)},
                        {.position = Vec3(1.5f, 0.0f, 6.0f)},
                        {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Electric Rope");
    auto* rope = Link<game::SpecialRopeElectric>(MainPosition(0), MainPosition(1));
    ASSERT_TRUE(rope);
    const engine::Ref<engine::Node> node(rope->GetNode());
    // Just two frames are watched, because the kinematic hold below has to be read before the
    // robots let go of the rope.
    EXPECT_FALSE(WatchExplosion(rope->Explosion(), 2)) << "no coil: no explosion";
    // Held by the current, both let go of their ropes and die half a second later: well before the two
    // seconds the electrified end alone would take.
    for (game::EnemyController* robot : {&Robot(0), &Robot(1)})
    {
        EXPECT_TRUE(robot->MainRigidBody()->IsKinematic()) << "the ragdoll is held in its pose";
    }
    // The rope is checked after about a third of a second and the deaths after about 0.8, clearly
    // before the two seconds of the slower effect.
    harness.StepSeconds(0.3);
    EXPECT_FALSE(node) << "the ropes let go";
    harness.StepSeconds(0.5);
    EXPECT_TRUE(Robot(0).IsDead());
    EXPECT_TRUE(Robot(1).IsDead());
    EXPECT_FALSE(Robot(2).IsDead());
}

TEST_F(SpecialRopes, AnIceRopedRobotIsAFrozenStatueThatShattersOnAHardHit)
{
    struct HardHit
    {
        const char* name;
        /// Where the ice rope's second end goes; the robot to shatter is robot 0.
        bool intoTheSaw;
    };
    for (const HardHit hit : {HardHit{"reeled into a saw", true}, HardHit{"a second rope's blow", false}})
    {
        SCOPED_TRACE(hit.name);
        Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)},
                            {.position = Vec3(1.5f, 0.0f, 6.5f)},
                            {.position = Vec3(5.0f, 0.0f, 9.0f)}},
                           {{"Obstacles/Spinning Saw", {Vec3(-3.0f, 0.0f, 6.5f), Vec3(0.0f)}}}));
        Use("Ropes/Ice Rope");
        // Layout positions count from the arena and taps use world positions, so z is 16 + 6.5 =
        // 22.5. MainPosition needs no such shift.
        const Vec3 saw(-3.0f, 0.8f, 16.0f + 6.5f); // the blade's hub: the arena lies 16 units ahead
        FireFirstEnd<game::SpecialRopeIce>(MainPosition(0));
        ASSERT_TRUE(Robot(0).IsIceActivated());
        // The frozen robot is a single body of mass 10 in place of a ragdoll. The same list is
        // read again after the death, when it holds the pieces.
        ASSERT_EQ(Robot(0).RigidBodies().size(), 1u) << "one rigid statue";
        EXPECT_FLOAT_EQ(Robot(0).MainRigidBody()->Mass(), 10.0f);
        TapAt(hit.intoTheSaw ? saw : MainPosition(1));
        harness.StepSeconds(0.4);
        // The saw is a hard hit by itself. In the other case the first rope's blow must leave the
        // robot alive, and a second rope gives the hit that breaks it.
        if (!hit.intoTheSaw)
        {
            EXPECT_FALSE(Robot(0).IsDead()) << "one rope's blow only knocks a robot down";
            Link<game::SpecialRopeIce>(MainPosition(0), MainPosition(1));
        }
        StepUntilDead(Robot(0), 3.0);
        ASSERT_TRUE(Robot(0).IsDead()) << harness.Dump();
        harness.StepFrames(1);
        // The list is fetched after the break and one more frame, since its contents change from
        // one statue to more than five pieces, the last with a mass of 5.
        const auto& pieces = Robot(0).RigidBodies();
        EXPECT_GT(pieces.size(), 5u) << "the statue broke into its pieces";
        EXPECT_FLOAT_EQ(pieces.back()->Mass(), 5.0f);
    }
}

TEST_F(SpecialRopes, AFireOrElectricRopeHiddenWithItsPlatformGoesAtOnceWhenItsRobotDies)
{
    for (const char* path : {"Ropes/Fire Rope", "Ropes/Electric Rope"})
    {
        SCOPED_TRACE(path);
        Arrive(EnemyLayout({{.position = Vec3(-1.0f, 0.0f, 6.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
        Use(path);
        auto* rope = FireFirstEnd<game::ElementalSpecialRope>(MainPosition(0));
        ASSERT_TRUE(rope);
        const engine::Ref<engine::Node> node(rope->GetNode());
        const engine::Ref<game::EndOfRopeController> end(rope->FirstEnd());
        rope->Deactivate(); // as the player's walk hides the ropes of the platform left behind
        // No frame is stepped between the death and the checks. A visible rope would still exist
        // at this point and go on a later frame; a hidden one has to go inside this call.
        Robot(0).Die();
        EXPECT_FALSE(node) << "no routine runs on a hidden rope: it goes in the frame of the death";
        EXPECT_FALSE(end);
        harness.StepFrames(2);
    }
}

TEST_F(SpecialRopes, TheElectricRopesArcsCrackleFromEndToEndAndTheFireRopeShedsEmbersAlongItself)
{
    Arrive(EnemyLayout({{.position = Vec3(-1.5f, 0.0f, 6.0f)}, {.position = Vec3(5.0f, 0.0f, 9.0f)}}));
    Use("Ropes/Electric Rope");
    auto* electric = FireFirstEnd<game::SpecialRopeElectric>(MainPosition(0));
    ASSERT_TRUE(electric);
    harness.StepFrames(2);
    // This is the rope's own line. The search below covers the same node too, so the line is
    // skipped there, as are arcs that have no points because they are not lit.
    const engine::RopeRenderer* line = electric->GetComponent<engine::RopeRenderer>();
    std::vector<std::vector<Vec3>> seen;
    for (int frame = 0; frame < 12; ++frame)
    {
        harness.StepFrames(1);
        for (const engine::RopeRenderer* arc : electric->GetNode()->GetComponentsInChildren<engine::RopeRenderer>())
        {
            if (arc == line || arc->Points().empty())
            {
                continue;
            }
            EXPECT_LT(glm::distance(arc->Points().front(), line->Points().front()), 1e-4f)
                << "it leaves the rope's end";
            EXPECT_LT(glm::distance(arc->Points().back(), line->Points().back()), 1e-4f) << "and meets the other";
            // The points are copied, because the arc takes a new shape in later frames and the
            // first and last shapes are compared afterwards.
            seen.push_back(arc->Points());
        }
    }
    // More than 12 shapes in 12 frames means that on average more than one arc was lit per frame.
    ASSERT_GT(seen.size(), 12u) << "arcs are lit most of the time";
    EXPECT_NE(seen.front(), seen.back()) << "they jump";

    // The electric rope has fired just one end. It has to be gone before the next tap, which would
    // otherwise fire its second end instead of opening a fire rope.
    Use("Ropes/Fire Rope");
    harness.StepSeconds(2.5); // the electrified robot has died; the next rope is a fire rope
    auto* fire = FireFirstEnd<game::SpecialRopeFire>(MainPosition(1));
    ASSERT_TRUE(fire);
    harness.StepFrames(6);
    const engine::RopeRenderer* flame = fire->GetComponent<engine::RopeRenderer>();
    // The count stays 0 if no child effect has the expected node name, so a missing effect fails
    // the test as well.
    std::size_t embers = 0;
    for (const engine::ParticleEffect* effect : fire->GetNode()->GetComponentsInChildren<engine::ParticleEffect>())
    {
        if (effect->GetNode()->Name() == "Shedding")
        {
            embers = effect->ParticleCount();
        }
    }
    EXPECT_GT(embers, 10u) << "embers all along the burning line of " << flame->Points().size() << " points";
}

} // namespace
