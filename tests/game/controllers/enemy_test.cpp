/*
 * Each test places robots on an arena platform, lets the player arrive there, then hits, shocks,
 * burns, freezes or moves them and steps frames to see what becomes of them. Arrive loads the
 * layout and waits until the first robot is active, so level, location and skin choices that shape
 * the load are set before it. Robot(i) follows the order of the layout's list. Damage counts only
 * in the Game state; four points kill an ordinary robot and cost a boss one health point.
 * Counters, actions and the game state are static, so handlers that capture locals are removed
 * again.
 */
#include <gtest/gtest.h>

#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/render/particle_effect.h"
#include "framework/core/game_state_manager.h"
#include "game/controllers/armor.h"
#include "game/controllers/attack.h"
#include "game/controllers/game_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/data/material_factory.h"
#include "tests/game/controllers/enemy_fixture.h"

namespace
{

using engine::Vec3;
using vantrel::GameState;

// TEST_F takes the suite's name from the fixture class, so this empty class only supplies the
// name.
class Enemies : public testsupport::EnemyTest
{
};

TEST_F(Enemies, ThreeDamageKnocksARobotDownAndTheFourthKillsIt)
{
    // The braces hold one Placed with all its defaults, an ordinary robot at z = 4, and not an
    // empty list.
    Arrive(EnemyLayout({{}}));
    game::EnemyController& robot = Robot();
    // Damage adds up over time: 3 knocks the robot down and leaves it alive, and 1 more a second
    // later makes the 4 that kill.
    robot.Activate(3);
    EXPECT_TRUE(robot.PhysicIsActive());
    EXPECT_FALSE(robot.IsUp());
    EXPECT_FALSE(robot.MainRigidBody()->IsKinematic());
    harness.StepSeconds(1.0);
    EXPECT_FALSE(robot.IsDead()) << "an ordinary robot stays down";
    robot.Activate(1);
    EXPECT_TRUE(robot.IsDead());
    EXPECT_EQ(game::GameManager::EnemiesDead(), 1);
    EXPECT_TRUE(robot.CharacterJoints().empty()) << "the remains fall apart";
    EXPECT_EQ(robot.Rig()->GetMaterial().MainTexture(), robot.CurrentDeadTexture());
    // Removed 2 to 5 s later.
    harness.StepSeconds(5.1);
    // The node is switched off and not destroyed, so the reference to the robot still holds. 5.1 s
    // lies just past the longest delay.
    EXPECT_FALSE(robot.GetNode()->ActiveSelf());
}

TEST_F(Enemies, DamageIsIgnoredOutsideTheGameState)
{
    Arrive(EnemyLayout({{}}));
    // Changed only after Arrive, so the robot is active and the state alone can block the hit. The
    // 5 damage would otherwise be enough to kill.
    vantrel::GameStateManager::SetCurrentState(GameState::LevelFailed);
    Robot().Activate(5);
    EXPECT_FALSE(Robot().PhysicIsActive());
    EXPECT_FALSE(Robot().IsDead());
}

TEST_F(Enemies, ABossIgnoresSmallHitsAndLosesAHealthPointPerFour)
{
    Arrive(EnemyLayout({{.templatePath = "Enemies/Boss", .boss = true}}));
    std::vector<float> bar;
    auto handler = game::GameManager::UpdateHpPanelAction.Add([&](float fraction) { bar.push_back(fraction); });
    game::EnemyController& boss = Robot();
    boss.Activate(3);
    EXPECT_FALSE(boss.PhysicIsActive()) << "a boss is not knocked down by small hits";
    // The 3 damage is still counted; it just has no effect yet. The next point makes 4, which
    // takes health from 5 to 4 and sets the hit count back to 0.
    EXPECT_TRUE(bar.empty());
    boss.Activate(1);
    EXPECT_TRUE(boss.PhysicIsActive());
    EXPECT_EQ(boss.HitCount(), 0);
    EXPECT_EQ(boss.HealthPoints(), 4);
    // Hits of 4 cost a point even while the boss is lying down. Four of them take health from 4 to
    // 0, which the bar shows as 0.6, 0.4, 0.2 and 0.0.
    for (int i = 0; i < 4; ++i)
    {
        boss.Activate(4);
    }
    EXPECT_TRUE(boss.IsDead());
    EXPECT_EQ(game::GameManager::BossesDead(), 1);
    const std::vector<float> expected{0.8f, 0.6f, 0.4f, 0.2f, 0.0f, 0.0f}; // the last from the death itself
    ASSERT_EQ(bar.size(), expected.size());
    for (std::size_t i = 0; i < bar.size(); ++i)
    {
        EXPECT_FLOAT_EQ(bar[i], expected[i]);
    }
    // The handler refers to the local list, so it must not stay in the static action after the
    // test returns.
    game::GameManager::UpdateHpPanelAction.Remove(handler);
}

TEST_F(Enemies, ALyingBossGetsUpWithGroundBelowAndDiesWithout)
{
    for (const bool ground : {true, false})
    {
        Arrive(EnemyLayout({{.templatePath = "Enemies/Boss", .boss = true}}));
        game::EnemyController& boss = Robot();
        if (!ground)
        {
            // A mask of 0 matches no layer, so the look for ground below finds nothing although
            // the platform is there.
            boss.SetGroundLayerMask(0);
        }
        boss.Activate(4);
        bool gotUp = false;
        // At most 300 frames, 5 s, ending as soon as the boss is up or dead.
        for (int i = 0; i < 60 * 5 && !gotUp && !boss.IsDead(); ++i)
        {
            harness.StepFrames(1);
            gotUp = boss.IsUp();
        }
        if (ground)
        {
            EXPECT_TRUE(gotUp);
            EXPECT_FALSE(boss.IsDead());
            EXPECT_FALSE(boss.PhysicIsActive());
            EXPECT_TRUE(boss.MainRigidBody()->IsKinematic());
            // The hit of 4 cost one of the five points, and getting up does not give it back.
            EXPECT_EQ(boss.HealthPoints(), 4);
            const std::string_view clip = boss.GetAnimator()->CurrentClipName();
            // IsUp does not tell which of these clips is playing at that moment, so all of them
            // are accepted.
            EXPECT_TRUE(clip.starts_with("Get Up") || clip == "Idle" || clip.starts_with("Walk")) << clip;
        }
        else
        {
            EXPECT_TRUE(boss.IsDead()) << "no ground within 2 units below";
            EXPECT_FALSE(gotUp);
        }
    }
}

TEST_F(Enemies, ALyingBossGetsUpWithTheClipForHowItLies)
{
    // Thrown forward it tends to land face down, thrown back face up; either way the clip must match the pose.
    std::vector<std::string> clips;
    for (const float throwSpeed : {2.5f, -2.5f})
    {
        Arrive(EnemyLayout({{.templatePath = "Enemies/Boss", .boss = true}}));
        game::EnemyController& boss = Robot();
        boss.Activate(4);
        for (const auto& body : boss.RigidBodies())
        {
            // All bodies get the same velocity, so the ragdoll flies as one and its joints do not
            // pull against each other.
            body->SetVelocity(boss.GetNode()->Forward() * throwSpeed + Vec3(0.0f, 2.0f, 0.0f));
        }
        bool faceDown = false;
        std::string clip;
        for (int i = 0; i < 60 * 6 && clip.empty(); ++i)
        {
            const bool wasLying = boss.PhysicIsActive();
            harness.StepFrames(1);
            // The pose is read in the very frame in which physics lets go. Earlier the body may
            // still roll over, and later the clip itself turns the bones.
            if (wasLying && !boss.PhysicIsActive())
            {
                // The body's forward axis against world up: pointing straight down gives -1, so a
                // negative value means face down.
                faceDown = glm::dot(boss.MainRigidBody()->GetNode()->Forward(), Vec3(0.0f, 1.0f, 0.0f)) < 0.0f;
            }
            const std::string_view playing = boss.GetAnimator()->CurrentClipName();
            if (playing.starts_with("Get Up"))
            {
                // Copied, because the name is compared after the next pass has loaded another
                // location and with it another animator.
                clip = std::string(playing);
            }
        }
        ASSERT_FALSE(clip.empty()) << "throw " << throwSpeed;
        EXPECT_EQ(clip, faceDown ? "Get Up Front" : "Get Up Back") << "throw " << throwSpeed;
        clips.push_back(clip);
    }
    // Without this, both throws could land the same way and one of the two clips would go
    // untested.
    EXPECT_NE(clips[0], clips[1]) << "the two throws land the boss both ways";
}

TEST_F(Enemies, OnTheFirstTwoLevelsAKnockedDownRobotDiesThreeSecondsAfterItsLastKnockDown)
{
    for (const int level : {1, 2, 3})
    {
        Arrive(EnemyLayout({{}}), level);
        game::EnemyController& robot = Robot();
        // Two hits of 1 make only 2 of the 4 damage that kill, so a death here comes from the
        // clock.
        robot.Activate(1);
        harness.StepSeconds(1.5);
        robot.Activate(1); // the clock starts again
        // Timed from the second hit. Had the clock not started again, the robot would die after
        // about 1.5 s instead of 3. The limit of 4 s leaves room to see that on level 3 nothing
        // happens.
        const double took = StepUntilDead(robot, 4.0);
        if (level <= 2)
        {
            EXPECT_TRUE(robot.IsDead()) << "level " << level;
            EXPECT_NEAR(took, 3.0, 0.1) << "level " << level;
        }
        else
        {
            EXPECT_FALSE(robot.IsDead()) << "lying still in view on level 3";
        }
    }
}

TEST_F(Enemies, DiesPulledFarFromWhereItStoodBelowItsPlatformOrOutOfView)
{
    struct Case
    {
        const char* what;
        Vec3 offset;
    };
    // The platform is 12 wide, so from its middle 6.5 sideways is past the edge at 6, while 4 is
    // still above it and only the view can decide that case.
    for (const Case& c : {Case{"pulled 7.5 units away", {0.0f, 0.5f, 7.5f}},
                          Case{"below the platform", {6.5f, -1.2f, 0.0f}}, Case{"out of view", {4.0f, 0.0f, 0.0f}}})
    {
        // Loads level 3, where the three-second death of the first two levels does not apply.
        Arrive(EnemyLayout({{}}));
        game::EnemyController& robot = Robot();
        robot.Activate(1);
        harness.StepFrames(1);
        // One hit must leave the robot alive, or the death below would say nothing about the move.
        ASSERT_FALSE(robot.IsDead());
        // Teleport the whole ragdoll.
        for (const auto& body : robot.RigidBodies())
        {
            // One offset for all bodies keeps their distances, so the joints are not stretched.
            // The velocity is cleared so that earlier motion adds nothing to the offset.
            body->GetNode()->SetPosition(body->GetNode()->Position() + c.offset);
            body->SetVelocity(Vec3(0.0f));
        }
        EXPECT_LE(StepUntilDead(robot, 0.6), 0.6) << c.what;
        EXPECT_TRUE(robot.IsDead()) << c.what;
    }
}

TEST_F(Enemies, WalkersInFileWaitForTheOneAheadAndWalkOnWhenThePathClears)
{
    // The front robot never walks; the rear one stands 1.2 units behind it.
    Arrive(EnemyLayout(
        {{.templatePath = "Enemies/Static Robot", .position = {0.0f, 0.0f, 4.0f}}, {.position = {0.0f, 0.0f, 5.2f}}}));
    game::EnemyController& rear = Robot(1);
    // False means the way is blocked: the robot ahead is only 5.2 - 4.0 = 1.2 units away.
    EXPECT_FALSE(rear.CheckRayCastes());
    harness.StepSeconds(1.2);
    const Vec3 waited = rear.GetNode()->Position();
    EXPECT_FALSE(rear.IsMove());
    EXPECT_LT(glm::distance(rear.GetNode()->Position(), waited), 0.01f);
    // The front robot is taken out of the way: the rear one walks on.
    Robot(0).GetNode()->SetPosition(Robot(0).GetNode()->Position() + Vec3(4.0f, 0.0f, 0.0f));
    harness.StepSeconds(1.2);
    // Nothing told the rear robot that the way was free; it looks again by itself while time
    // passes.
    EXPECT_TRUE(rear.IsMove());
    EXPECT_GT(glm::distance(rear.GetNode()->Position(), waited), 0.1f);
}

TEST_F(Enemies, WalkersFreezeOnALostLevelAndAreKnockedBackAfterARevive)
{
    Arrive(EnemyLayout({{}}));
    game::EnemyController& robot = Robot();
    harness.StepSeconds(1.0);
    // It has to be walking first, or standing still after the loss would prove nothing.
    ASSERT_TRUE(robot.IsMove());
    vantrel::GameStateManager::SetCurrentState(GameState::LevelFailed);
    const Vec3 frozen = robot.GetNode()->Position();
    harness.StepSeconds(1.0);
    EXPECT_LT(glm::distance(robot.GetNode()->Position(), frozen), 1e-4f);
    EXPECT_FALSE(robot.PhysicIsActive());

    vantrel::GameStateManager::SetCurrentState(GameState::Game);
    // The state is back to Game before the signal is raised, since robots take hits only in that
    // state.
    game::GameManager::ReviveAction.Raise();
    EXPECT_TRUE(robot.PhysicIsActive());
    // The knock-down shows at once, but the velocity is read only after the throw has had two
    // frames to reach the body.
    harness.StepFrames(2);
    const Vec3 away = robot.GetNode()->Position() - Player().GetNode()->Position();
    const Vec3 velocity = Main().Velocity();
    // The height is left out of the direction, so the product is the speed along the ground away
    // from the player.
    EXPECT_GT(glm::dot(glm::normalize(Vec3(away.x, 0.0f, away.z)), velocity), 5.0f) << "thrown away from the player";
}

TEST_F(Enemies, AThrownBodyKnocksAStandingRobotDownOnlyAboveTwoUnitsPerSecond)
{
    for (const float speed : {1.5f, 6.0f})
    {
        // This robot does not walk, so the part's own speed is the speed of the impact.
        Arrive(EnemyLayout({{.templatePath = "Enemies/Static Robot"}}));
        game::EnemyController& robot = Robot();
        // Without gravity the part flies level at its own speed until it strikes.
        engine::PhysicsWorld::Current().SetGravity(Vec3(0.0f));
        // A loose robot part, flying at the chest from just in front of it.
        engine::Node* part = engine::Node::Create("Thrown Part", robot.GetNode()->Parent());
        part->SetTag("Enemy");
        const Vec3 chest = robot.Rig()->PhysicsBones()[1]->Position() + Vec3(0.0f, 0.25f, 0.0f);
        part->SetPosition(chest + robot.GetNode()->Forward() * 0.7f);
        part->AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = 0.15f});
        auto* body = part->AddComponent<engine::RigidBody>(
            engine::RigidBodySettings{.collisionDetection = engine::CollisionDetectionMode::ContinuousDynamic});
        body->SetVelocity(-robot.GetNode()->Forward() * speed);
        // In 0.6 s the slow part covers 0.9 units and the fast one could cover 3.6. Both are more
        // than the 0.7 to the chest, so both arrive and only the speed tells them apart.
        harness.StepSeconds(0.6);
        EXPECT_EQ(robot.PhysicIsActive(), speed > 2.0f) << "speed " << speed;
        // Gravity belongs to the world and not to this robot, so it is put back before the next
        // location is loaded.
        engine::PhysicsWorld::Current().SetGravity(Vec3(0.0f, -9.81f, 0.0f));
    }
}

TEST_F(Enemies, ContactsCountOnlyOnceTheRobotIsActivated)
{
    game::GameDataManager::SetCurrentLevel(3);
    game::LocationLayout layout = EnemyLayout({{}});
    // A second robot on the last platform, still waiting for the player.
    game::EnemyLayout& waiting = layout.platforms[2].enemies.emplace_back();
    waiting.templatePath = "Enemies/Robot";
    Arrive(layout);
    game::EnemyController& idle = Enemy(2, 0);
    // The player is at the arena, so the robot on the last platform must still be waiting; the
    // rest of the test depends on it.
    ASSERT_FALSE(idle.IsActive());
    for (game::EnemyController* robot : {&idle, &Robot()})
    {
        // Both robots are made ragdolls and get the same blade, so being activated is the only
        // difference that matters.
        robot->ActivatePhysic();
        engine::Node* blade = engine::Node::Create("Blade", robot->GetNode()->Parent());
        blade->SetTag("Deadly");
        blade->SetPosition(robot->MainRigidBody()->GetNode()->Position());
        // The blade sits on the main body with a radius of 0.4, so they overlap from the start and
        // three frames are enough for a contact.
        blade->AddComponent<engine::SphereCollider>(engine::SphereColliderSettings{.radius = 0.4f});
    }
    harness.StepFrames(3);
    EXPECT_FALSE(idle.IsDead()) << "still waiting for the player";
    EXPECT_TRUE(Robot().IsDead());
}

TEST_F(Enemies, TwoShocksKillABossIncludedAndOneSlowsTheWalkToHalfSpeed)
{
    Arrive(EnemyLayout({{}, {.position = {3.0f, 0.0f, 4.0f}, .boss = true}}));
    for (std::size_t i : {0u, 1u})
    {
        game::EnemyController& robot = Robot(i);
        robot.ActivateShock();
        EXPECT_TRUE(robot.IsShoking());
        robot.ActivateShock(); // a shock in progress: nothing more
        // A shock counts as two hits, and the repeated call during it adds none.
        EXPECT_EQ(robot.HitCount(), 2);
    }
    harness.StepSeconds(0.6);
    EXPECT_FALSE(Robot(0).IsMove()) << "a shocked robot stands still";
    // 0.6 and 1.0 make 1.6 s, just past the 1.5 s that a shock lasts.
    harness.StepSeconds(1.0);
    for (std::size_t i : {0u, 1u})
    {
        EXPECT_FALSE(Robot(i).IsShoking());
        EXPECT_FLOAT_EQ(Robot(i).CurrentMoveSpeed(), 0.25f);
        EXPECT_TRUE(Robot(i).IsMove()) << "walks on after 1.5 s";
        Robot(i).ActivateShock();
        // Four hits would cost a boss only one health point, so its death here comes from the
        // second shock itself and not from the hit count.
        EXPECT_TRUE(Robot(i).IsDead()) << "the second shock kills, robot " << i;
    }
}

TEST_F(Enemies, ARobotWalkingIntoAShockFieldIsShocked)
{
    // The field lies 1.5 units ahead of the robot on its way to the player. At the full speed of
    // 0.5 it gets there within 3 s, half of the time allowed below.
    Arrive(EnemyLayout({{}}, {{"Obstacles/Shock Field", {{0.0f, 0.0f, 2.5f}, {}}, nlohmann::json::object()}}));
    bool shocked = false;
    for (int i = 0; i < 60 * 6 && !shocked; ++i)
    {
        harness.StepFrames(1);
        // Looked at after each frame, because a shock passes again and a single check at the end
        // could miss it.
        shocked = Robot().IsShoking();
    }
    EXPECT_TRUE(shocked);
}

TEST_F(Enemies, FireAndElectricityKillTwoSecondsAfterTheFirstActivation)
{
    Arrive(EnemyLayout({{}, {.position = {3.0f, 0.0f, 4.0f}}, {.position = {-3.0f, 0.0f, 4.0f}, .boss = true}}));
    Robot(0).ActivateFire();
    Robot(1).ActivateElectric();
    Robot(2).ActivateFire();
    harness.StepSeconds(1.0);
    Robot(0).ActivateElectric(); // the timer is not started again
    Robot(1).ActivateFire();
    // Now 1.9 s after the first activation, and 2.1 s after the next step. A timer started again
    // by the second effect would run until 3 s.
    harness.StepSeconds(0.9);
    EXPECT_FALSE(Robot(0).IsDead());
    EXPECT_FALSE(Robot(1).IsDead());
    harness.StepSeconds(0.2);
    EXPECT_TRUE(Robot(0).IsDead());
    EXPECT_TRUE(Robot(1).IsDead());
    EXPECT_FALSE(Robot(2).IsDead()) << "a boss takes only the look of fire";
    EXPECT_EQ(Robot(2).HealthPoints(), game::EnemyController::MaxHealthPoints);
}

TEST_F(Enemies, ATrampolineLaunchesOnceAndTheRobotDiesHalfASecondLater)
{
    Arrive(EnemyLayout({{}}));
    game::EnemyController& robot = Robot();
    int releases = 0;
    robot.RemoveRopesAction.Add([&] { ++releases; });
    robot.ConnectWithTrampoline(Vec3(0.0f, 1.0f, 0.0f));
    const float launched = Main().Velocity().y;
    EXPECT_GE(launched, 30.0f);
    EXPECT_LE(launched, 40.0f);
    // The second launch points sideways, so had it been taken, the upward speed compared below
    // would have changed.
    robot.ConnectWithTrampoline(Vec3(1.0f, 0.0f, 0.0f)); // a second trampoline before it dies
    robot.ConnectWithElectricity();
    // No frame has run since the launch, so gravity has not yet altered the value and it can be
    // compared directly.
    EXPECT_FLOAT_EQ(Main().Velocity().y, launched);
    EXPECT_FALSE(Main().IsKinematic()) << "not electrocuted either";
    harness.StepFrames(2);
    // Two connections were asked for but the ropes are released once, since the second was
    // ignored.
    EXPECT_EQ(releases, 1) << "the ropes let go the next frame";
    EXPECT_FALSE(robot.IsDead());
    EXPECT_LE(StepUntilDead(robot, 0.6), 0.55);
    EXPECT_TRUE(robot.IsDead());
}

TEST_F(Enemies, AFrozenRobotIsOneStatueAndShattersIntoPiecesOfMassFiveWithIceBursts)
{
    Arrive(EnemyLayout({{}}));
    game::EnemyController& robot = Robot();
    robot.ActivateIce();
    // Freezing replaces the jointed bodies by a single one, which is why no joints are left.
    ASSERT_EQ(robot.RigidBodies().size(), 1u);
    EXPECT_FLOAT_EQ(Main().Mass(), 10.0f);
    EXPECT_TRUE(robot.CharacterJoints().empty());
    EXPECT_TRUE(robot.IsIceActivated());
    EXPECT_FALSE(robot.IsDead());

    engine::ParticleEffect* shards = game::VfxManager::bodyIceVFX.Get();
    ASSERT_NE(shards, nullptr);
    // The effect is shared by the robots, so only the particles added from here on are counted.
    const std::size_t before = shards->ParticleCount();
    robot.Die();
    ASSERT_EQ(robot.RigidBodies().size(), 11u);
    // Entry 0 is left out: it is the main body, and only the pieces after it are held to a mass of
    // 5.
    for (std::size_t i = 1; i < robot.RigidBodies().size(); ++i)
    {
        EXPECT_FLOAT_EQ(robot.RigidBodies()[i]->Mass(), 5.0f);
        EXPECT_FALSE(robot.RigidBodies()[i]->IsKinematic());
    }
    // 33 is three for each of the 11 bodies. No frame has run since Die, so no shard has had time
    // to expire.
    EXPECT_EQ(shards->ParticleCount() - before, 33u) << "three shards at every piece";
}

TEST_F(Enemies, ArmorTakesHoldsByLocationAndLosesAPlatePerHold)
{
    struct Case
    {
        int plates;
        int location;
        int holds;
    };
    // With three plates, the pairs 25 and 26, 40 and 41, 50 and 51 stand on both sides of each
    // step from 1 to 4 holds. A single plate takes one hold even at location 60, while two plates
    // take four there.
    for (const Case& c : {Case{1, 60, 1}, Case{3, 25, 1}, Case{3, 26, 2}, Case{3, 40, 2}, Case{3, 41, 3},
                          Case{3, 50, 3}, Case{3, 51, 4}, Case{2, 60, 4}})
    {
        EXPECT_EQ(game::Armor::HoldsFor(c.plates, c.location), c.holds)
            << c.plates << " plates, location " << c.location;
    }

    // The index counts from 0. It is set before Arrive because the armor gets its holds when the
    // location is loaded.
    game::GameDataManager::SetCurrentLocationIndex(25); // location 26: two holds
    Arrive(EnemyLayout({{.armor = {"Head"}}}));
    auto armors = Robot().GetNode()->GetComponentsInChildren<game::Armor>();
    ASSERT_EQ(armors.size(), 1u);
    game::Armor* armor = armors.front();
    EXPECT_EQ(armor->GetNode()->Parent()->Name(), "Head");
    EXPECT_EQ(armor->Hp(), 2);
    // The reference turns false once its target is destroyed. The plain pointer does not, so it is
    // not used after the last hold.
    const engine::Ref<game::Armor> ref(armor);
    armor->Activate(7); // the rope's damage does not matter
    // One hold is gone and one is left, so the first part is hidden and the second still shows.
    EXPECT_FALSE(armor->GetSettings().armorParts[0]->ActiveSelf());
    EXPECT_TRUE(armor->GetSettings().armorParts[1]->ActiveSelf());
    EXPECT_FALSE(Robot().PhysicIsActive()) << "the armor took the hold, not the robot";
    armor->Activate(1);
    EXPECT_FALSE(ref) << "destroyed on its last hold";
}

TEST_F(Enemies, TheAttackBlowLosesTheLevelAndASecondBlowChangesNothing)
{
    Arrive(EnemyLayout({{.position = {0.0f, 0.0f, -2.0f}}}));
    int changes = 0;
    // Added after Arrive, so the changes that led to Game are not counted.
    auto handler = vantrel::GameStateManager::OnGameStateChange.Add([&](GameState) { ++changes; });
    // Standing one unit in front of the player, it attacks at once.
    ASSERT_TRUE(harness.WaitUntilState(GameState::LevelFailed, 6.0));
    EXPECT_EQ(changes, 1);
    auto* attack = Robot().GetAnimator()->GetNode()->GetComponent<game::Attack>();
    ASSERT_NE(attack, nullptr);
    // The blow is struck a second time by hand. The level is already lost, so no further change
    // may be announced.
    attack->LevelFailed();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(harness.State(), GameState::LevelFailed);
    vantrel::GameStateManager::OnGameStateChange.Remove(handler);
}

TEST_F(Enemies, AnOrdinaryRobotWearsTheLocationsOrTheSpecialSkinsTexturesAndABossItsOwn)
{
    ASSERT_FALSE(game::GameDataManager::SpecialEnemySkins().empty());
    // -1 stands for no special skin and 0 for the first one in the list, which the check above
    // proves to exist.
    for (const int special : {-1, 0})
    {
        // Set before Arrive, because the robots are dressed while the location loads.
        game::GameDataManager::SetCurrentSpecialEnemySkinIndex(special);
        Arrive(EnemyLayout({{}, {.templatePath = "Enemies/Boss", .position = {3.0f, 0.0f, 4.0f}, .boss = true}}));
        const game::LocationData& look = game::GameManager::LocationData();
        const game::SpecialEnemySkinData* skin =
            special < 0 ? nullptr : &game::GameDataManager::SpecialEnemySkins()[std::size_t(special)];
        EXPECT_EQ(Robot(0).Rig()->GetMaterial().MainTexture(),
                  game::MakeTexture(skin ? skin->SpecialSkinTexture : look.EnemyTexture));
        EXPECT_EQ(Robot(0).CurrentDeadTexture(),
                  game::MakeTexture(skin ? skin->SpecialSkinDeadTexture : look.EnemyDeadTexture));
        // White leaves the texture's own colours untinted.
        EXPECT_EQ(Robot(0).Rig()->GetMaterial().Color(), engine::Vec4(1.0f));
        // The boss is compared with the textures of its own rig in both passes, so neither the
        // location nor the special skin may reach it.
        EXPECT_EQ(Robot(1).Rig()->GetMaterial().MainTexture(), Robot(1).Rig()->LivingTexture());
        EXPECT_EQ(Robot(1).CurrentDeadTexture(), Robot(1).Rig()->DeadTexture());
    }
    // The index is static, so it is put back to no special skin for whatever runs next.
    game::GameDataManager::SetCurrentSpecialEnemySkinIndex(-1);
}

} // namespace
