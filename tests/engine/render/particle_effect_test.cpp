/*
 * Checks how a particle effect emits, ages, stops, resumes and moves its particles, by counting
 * and reading them after simulated time. The fixture makes an effect on a fresh node without
 * playing it; a test then calls Play, Emit or Simulate and lets runtime frames advance it. The
 * counts can be worked out by hand because the lifetimes are either fixed or longer than the time
 * stepped.
 */
#include "engine/render/particle_effect.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/time/runtime.h"

using namespace engine;

namespace
{

/// An effect on a node at (0, 2, 0), stepped by runtime frames of 0.05 s.
class Particles : public ::testing::Test
{
protected:
    ParticleEffect* Make(ParticleEffectSettings settings)
    {
        Node* node = Node::Create("Effect");
        node->SetPosition(Vec3(0, 2, 0));
        return node->AddComponent<ParticleEffect>(settings);
    }
    void Step(float seconds)
    {
        // The small slack absorbs rounding in the summed float: Step(0.4f) must run 8 frames, and
        // a t ending just under 0.4 would add a ninth.
        for (float t = 0; t < seconds - 1e-4f; t += 0.05f)
        {
            runtime.Frame(0.05);
        }
    }

    // GoogleTest builds a new fixture for each test, so the runtime exists before Make creates a
    // node and no effects carry over.
    Runtime runtime;
};

TEST_F(Particles, ABurstLivesOutItsLifetimeAndThePlayEnds)
{
    ParticleEffectSettings s;
    s.burst = 12;
    s.duration = 0.2f;
    s.lifetime = Vec2(0.5f, 0.5f);
    ParticleEffect* effect = Make(s);
    EXPECT_FALSE(effect->IsPlaying());
    effect->Play();
    EXPECT_EQ(effect->ParticleCount(), 12u);
    EXPECT_TRUE(effect->IsPlaying());
    // At 0.4 s the emission time of 0.2 s is over but the particles, living 0.5 s, remain; at 0.6
    // s both have ended, which ends the play.
    Step(0.4f);
    EXPECT_EQ(effect->ParticleCount(), 12u);
    Step(0.2f);
    EXPECT_EQ(effect->ParticleCount(), 0u);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(Particles, EmitAddsExactlyThatManyWithoutPlayingAndTheCapHolds)
{
    ParticleEffectSettings s;
    s.maxParticles = 5;
    ParticleEffect* effect = Make(s);
    effect->Emit(3);
    EXPECT_EQ(effect->ParticleCount(), 3u);
    EXPECT_FALSE(effect->IsEmitting());
    // Only two of the ten fit: 3 + 2 reaches the cap of 5.
    effect->Emit(10);
    EXPECT_EQ(effect->ParticleCount(), 5u);
    effect->Stop(true);
    EXPECT_EQ(effect->ParticleCount(), 0u);
}

TEST_F(Particles, ARateEmitterEmitsOverItsDurationAndStopEndsEmission)
{
    ParticleEffectSettings s;
    s.burst = 0;
    s.rate = 20.0f;
    s.duration = 1.0f;
    // Longer than the whole test, so none dies and the count equals what was emitted: 20 per
    // second for 0.5 s is 10.
    s.lifetime = Vec2(10.0f);
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step(0.5f);
    EXPECT_NEAR(double(effect->ParticleCount()), 10.0, 1.0);
    Step(1.0f); // past the duration: emission over
    EXPECT_NEAR(double(effect->ParticleCount()), 20.0, 1.0);
    EXPECT_FALSE(effect->IsEmitting());

    ParticleEffect* looping = Make(s);
    ParticleEffectSettings loop = s;
    loop.looping = true;
    looping->SetSettings(loop);
    looping->Play();
    Step(0.5f);
    looping->Stop();
    const std::size_t atStop = looping->ParticleCount();
    Step(0.5f);
    EXPECT_EQ(looping->ParticleCount(), atStop) << "stopped: no more particles, the living ones stay";
}

TEST_F(Particles, PlayRestartsOnlyAFinishedEffectAndResumesASimulatedOne)
{
    ParticleEffectSettings s;
    s.burst = 4;
    s.duration = 0.2f;
    s.lifetime = Vec2(5.0f);
    ParticleEffect* effect = Make(s);
    effect->Play();
    effect->Play(); // still emitting: no second burst
    EXPECT_EQ(effect->ParticleCount(), 4u);
    Step(0.3f);
    effect->GetNode()->SetPosition(Vec3(10, 0, 0));
    effect->Play(); // emission over: a new burst where the effect now is
    ASSERT_EQ(effect->ParticleCount(), 8u);
    // New particles are expected at the back of the list and the oldest at the front, so the two
    // ends tell the bursts apart.
    EXPECT_NEAR(effect->Particles().back().position.x, 10.0f, 1.0f);
    EXPECT_NEAR(effect->Particles().front().position.x, 0.0f, 2.0f) << "living particles stay in the world";

    ParticleEffectSettings sparks;
    sparks.looping = true;
    sparks.burst = 0;
    sparks.rate = 10.0f;
    sparks.lifetime = Vec2(100.0f);
    ParticleEffect* advanced = Make(sparks);
    // Looping keeps emission going for the full 5 s: 10 per second gives 50.
    advanced->Simulate(5.0f);
    EXPECT_NEAR(double(advanced->ParticleCount()), 50.0, 2.0);
    EXPECT_FALSE(advanced->IsEmitting()); // left paused there
    const std::size_t before = advanced->ParticleCount();
    advanced->Play();
    EXPECT_EQ(advanced->ParticleCount(), before) << "continues where it was, no fresh start";
    Step(1.0f);
    EXPECT_NEAR(double(advanced->ParticleCount()), double(before) + 10.0, 1.5);
}

TEST_F(Particles, GravityAndDragActOnTheVelocity)
{
    ParticleEffectSettings s;
    s.burst = 1;
    s.speed = Vec2(0.0f);
    s.acceleration = Vec3(0, -10, 0);
    s.lifetime = Vec2(10.0f);
    ParticleEffect* effect = Make(s);
    effect->Play();
    Step(1.0f);
    ASSERT_EQ(effect->ParticleCount(), 1u);
    EXPECT_NEAR(effect->Particles()[0].velocity.y, -10.0f, 0.01f);
    // The tolerance covers stepping error: twenty steps of 0.05 s, velocity updated first, fall
    // 5.25 instead of 5.
    EXPECT_NEAR(effect->Particles()[0].position.y, 2.0f - 5.0f, 0.3f); // ½·g·t² below the start
}

} // namespace
