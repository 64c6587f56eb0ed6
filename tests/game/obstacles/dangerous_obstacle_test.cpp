/*
 * Drives a rolling barrel through its possible ends (defused by a hold, exploding on arrival,
 * frozen by a lost level, thrown off by a revive) and then checks the shared visual effects. The
 * barrel's fixture loads a layout and steps frames until the barrel has a target, so its tests
 * start at the beginning of the roll. The effect tests call VfxManager directly and read back
 * positions and particle counts.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/particle_effect.h"
#include "framework/core/game_state_manager.h"
#include "game/controllers/vfx_manager.h"
#include "game/obstacles/dangerous_obstacle_controller.h"
#include "tests/game/controllers/enemy_fixture.h"

namespace
{

using engine::Vec3;
using vantrel::GameState;

/// A rolling barrel 6 units in front of the point one unit ahead of the player.
class RollingDanger : public testsupport::EnemyTest
{
protected:
    // Returns once the barrel has picked its target, within 400 frames. If it never does, the
    // fatal assertion keeps the test body from running. The defused counter is attached last and
    // starts at 0 for each test, since gtest builds a new fixture object every time.
    void SetUp() override
    {
        game::GameDataManager::SetCurrentLevel(3);
        game::LocationLayout layout = EnemyLayout({}, {},
                                                  {{"Dangerous Obstacles/Rolling Barrel",
                                                    {{0.0f, 0.0f, 3.0f}, {0.0f, 180.0f, 0.0f}},
                                                    nlohmann::json::object()}});
        harness.LoadLocation(layout);
        harness.Play();
        for (int i = 0; i < 400 && !Obstacle().Target(); ++i)
        {
            harness.StepFrames(1);
        }
        ASSERT_NE(Obstacle().Target(), nullptr);
        Obstacle().obstacleDeactivatedAction.Add([this](game::DangerousObstacleController*) { ++defused; });
    }

    game::DangerousObstacleController& Obstacle() { return *Platform(1).DangerousObstacles().at(0); }
    engine::RigidBody& Body() { return *Obstacle().GetSettings().rigidBody.Get(); }

    int defused = 0;
};

// A hold is counted at once but judged on the next frame, so the same query is made before and
// after a single step. A second hold after that must not raise the action again.
TEST_F(RollingDanger, OneHoldDefusesItTheFrameAfterAndItTurnsIntoALooseBody)
{
    harness.StepSeconds(1.0);
    Obstacle().Activate(1);
    EXPECT_FALSE(Obstacle().IsNotDangerous()) << "counted, decided a frame later";
    harness.StepFrames(1);
    EXPECT_TRUE(Obstacle().IsNotDangerous());
    EXPECT_EQ(defused, 1);
    EXPECT_FALSE(Body().IsKinematic());
    const Vec3 stopped = Obstacle().GetNode()->Position();
    Obstacle().Activate(1); // held again: already defused
    // The barrel covers one unit a second over 6 units. With the second already rolled this makes
    // 9 s, so a barrel that was still rolling would have arrived and failed the level.
    harness.StepSeconds(8.0);
    EXPECT_EQ(defused, 1);
    EXPECT_EQ(harness.State(), GameState::LevelComplete) << "no danger left on the platform";
    // The difference is signed: it grows when z falls, which is the way the barrel rolls, so being
    // pushed the other way does not fail the check.
    EXPECT_LT(stopped.z - Obstacle().GetNode()->Position().z, 0.5f) << "the roll stopped where it was";
}

// No frame passes between the first two holds, so they are judged together as two and do not
// defuse. The later single hold shows that the pair leaves nothing behind that blocks a normal
// defuse.
TEST_F(RollingDanger, BothEndsOfOneRopeInTheSameFrameLeaveItRolling)
{
    Obstacle().Activate(1);
    Obstacle().Activate(1);
    harness.StepFrames(2);
    EXPECT_FALSE(Obstacle().IsNotDangerous());
    EXPECT_EQ(defused, 0);
    // A later single hold still defuses it.
    Obstacle().Activate(1);
    harness.StepFrames(2);
    EXPECT_EQ(defused, 1);
}

TEST_F(RollingDanger, ArrivingAfterItsDistanceInSecondsItExplodesAndFailsTheLevel)
{
    const Vec3 destination = Player().GetNode()->Position() + Player().GetNode()->Forward();
    const float distance = glm::distance(Obstacle().GetNode()->Position(), destination);
    ASSERT_NEAR(distance, 6.0f, 0.05f);
    const engine::Node* model = Obstacle().GetSettings().model.Get();
    const engine::Quat start = model->LocalRotation();
    // At 6 units this stops at 5.7 s with the barrel still rolling. The wait below allows 0.6 s
    // more, so the explosion has to fall between about 5.7 and 6.3 s.
    harness.StepSeconds(distance - 0.3);
    EXPECT_EQ(harness.State(), GameState::Game);
    EXPECT_TRUE(Obstacle().GetNode()->ActiveSelf());
    const engine::ParticleEffect* explosion = game::VfxManager::explosionVfx.Get();
    ASSERT_TRUE(harness.WaitUntilState(GameState::LevelFailed, 0.6));
    EXPECT_FALSE(Obstacle().GetNode()->ActiveSelf());
    EXPECT_TRUE(Obstacle().IsNotDangerous());
    EXPECT_LT(glm::distance(explosion->GetNode()->Position(), destination), 1.0f);
    // distance × rotationSpeed whole turns about its axle bring the model back to where it started.
    const float turns = distance * Obstacle().GetSettings().rotationSpeed;
    // Keeps the part of a turn left after the whole ones: 2.25 turns leave 0.25, which is 90
    // degrees.
    const float leftover = std::fmod(turns, 1.0f) * 360.0f;
    // The inverse of the starting rotation times the present one is the rotation made since the
    // start, whatever the model's first pose was.
    const float angle = glm::degrees(glm::angle(glm::inverse(start) * model->LocalRotation()));
    // Both angles are folded into 0 to 180 degrees, so 359 and 1 count as equal instead of 358
    // apart. The direction of the turn is therefore not compared.
    EXPECT_NEAR(std::min(angle, 360.0f - angle), std::min(leftover, 360.0f - leftover), 3.0f);
}

TEST_F(RollingDanger, StopsOnALostLevelAndIsThrownBackAndUpByARevive)
{
    harness.StepSeconds(2.0);
    vantrel::GameStateManager::SetCurrentState(GameState::LevelFailed);
    const Vec3 stopped = Obstacle().GetNode()->Position();
    harness.StepSeconds(1.0);
    EXPECT_LT(glm::distance(Obstacle().GetNode()->Position(), stopped), 1e-4f);

    // The state goes back to Game before the revive is raised. Unlike a hold, the revive defuses
    // the barrel inside the call, so the checks below need no frame step.
    vantrel::GameStateManager::SetCurrentState(GameState::Game);
    game::GameManager::ReviveAction.Raise();
    EXPECT_TRUE(Obstacle().IsNotDangerous());
    EXPECT_EQ(defused, 1);
    // Back and up weigh the same, so each gets about 7.07 of the speed of 10. The tolerance of 1
    // leaves room for what one physics step changes.
    const Vec3 expected = glm::normalize(-Obstacle().GetNode()->Forward() + Obstacle().GetNode()->Up()) * 10.0f;
    harness.StepFrames(1);
    EXPECT_LT(glm::distance(Body().Velocity(), expected), 1.0f);
}

class Effects : public testsupport::EnemyTest
{
};

TEST_F(Effects, EachKindIsOneEffectThatJumpsToTheLatestRequest)
{
    Arrive(EnemyLayout({{}}));
    using Play = void (*)(Vec3);
    // Pairs each request function with the address of the reference to its effect; the effect
    // itself is looked up in the loop, after the requests.
    const std::pair<Play, const engine::Ref<engine::ParticleEffect>*> kinds[] = {
        {&game::VfxManager::Hit, &game::VfxManager::hitVfx},
        {&game::VfxManager::HitFire, &game::VfxManager::hitFireVFX},
        {&game::VfxManager::HitIce, &game::VfxManager::hitIceVFX},
        {&game::VfxManager::HitElectric, &game::VfxManager::hitElectricVFX},
        {&game::VfxManager::Explosion, &game::VfxManager::explosionVfx},
        {&game::VfxManager::ExplosionFire, &game::VfxManager::explosionFireVFX},
        {&game::VfxManager::ExplosionElectric, &game::VfxManager::explosionElectricVFX},
        {&game::VfxManager::ArmorExplosion, &game::VfxManager::armorExplosionVfx},
    };
    for (const auto& [play, effect] : kinds)
    {
        play(Vec3(1.0f, 2.0f, 3.0f));
        harness.StepFrames(2);
        // The second request comes while the effect of the first is two frames old. The exact
        // position match then shows that the same effect was moved there.
        play(Vec3(-4.0f, 1.0f, 8.0f));
        const engine::ParticleEffect* e = effect->Get();
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->GetNode()->Position(), Vec3(-4.0f, 1.0f, 8.0f));
        EXPECT_TRUE(e->IsEmitting());
        harness.StepFrames(1);
        EXPECT_GT(e->ParticleCount(), 0u);
    }
    // Ice shards are compared with the count before the call and without stepping a frame, so the
    // 3 new ones must appear inside BodyIce itself.
    const std::size_t shards = game::VfxManager::bodyIceVFX->ParticleCount();
    game::VfxManager::BodyIce(Vec3(0.0f, 1.0f, 5.0f));
    EXPECT_EQ(game::VfxManager::bodyIceVFX->ParticleCount(), shards + 3);
}

TEST_F(Effects, FireworksBurstAboveAndInFrontOfThePlatform)
{
    Arrive(EnemyLayout({{}}));
    engine::Node* platform = Platform(2).GetNode();
    std::vector<Vec3> seen;
    game::VfxManager::Firework(platform);
    for (int i = 0; i < 60 * 3; ++i)
    {
        harness.StepFrames(1);
        for (const auto& effect : game::VfxManager::fireworksVfx)
        {
            const Vec3 p = effect->GetNode()->Position();
            // Effects are sampled after each frame, and a position is stored once however long an
            // effect stays there.
            if (seen.empty() || std::find(seen.begin(), seen.end(), p) == seen.end())
            {
                seen.push_back(p);
            }
        }
    }
    EXPECT_EQ(game::VfxManager::Current()->FireworkBursts(), 15);
    for (const Vec3& p : seen)
    {
        if (p == Vec3(0.0f))
        {
            continue; // not played yet
        }
        // Offsets are taken from the platform. The x limits apply to both sides and leave the
        // middle free: -3 passes, while 1 fails.
        const Vec3 d = p - platform->Position();
        EXPECT_GE(d.y, 4.0f);
        EXPECT_LE(d.y, 10.0f);
        EXPECT_GE(std::abs(d.x), 2.0f);
        EXPECT_LE(std::abs(d.x), 6.0f);
        EXPECT_GE(d.z, 3.0f);
        EXPECT_LE(d.z, 12.0f);
    }
}

} // namespace
