#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/texture.h"

namespace engine
{

/// What a particle effect looks like and does; written in code, one per effect kind. Ranges are
/// (min, max) drawn uniformly per particle.
struct ParticleEffectSettings
{
    enum class Blend
    {
        Alpha,
        Additive,
    };

    /// Seconds of emission per cycle; a looping effect starts a new cycle at the end of each.
    float duration = 1.0f;
    bool looping = false;
    /// Particles emitted at once when the effect starts (and at every new cycle of a loop).
    int burst = 20;
    /// Particles per second while emitting.
    float rate = 0.0f;
    /// The effect never holds more particles than this; further emission is dropped.
    int maxParticles = 256;

    Vec2 lifetime{0.5f, 1.0f};
    Vec2 speed{2.0f, 4.0f};
    /// Half-angle in degrees of the cone around the node's up axis that particles fly out in
    /// (180: every direction).
    float spreadDegrees = 180.0f;
    /// Particles start anywhere within this distance of the node.
    float shapeRadius = 0.0f;
    /// World-space acceleration (gravity is (0, −9.81, 0)).
    Vec3 acceleration{0.0f};
    /// Fraction of the velocity lost per second.
    float drag = 0.0f;

    /// Diameter in world units at birth; it moves linearly to startSize × endSizeScale at death.
    Vec2 startSize{0.2f, 0.3f};
    float endSizeScale = 0.0f;
    Vec4 startColor{1.0f, 0.8f, 0.3f, 1.0f};
    Vec4 endColor{1.0f, 0.3f, 0.1f, 0.0f};
    Blend blend = Blend::Additive;
    /// Null: a soft round dot.
    TexturePtr texture;
};

/// A CPU particle system on a node: particles are born at the node's world position and then live
/// in world space (moving the node does not drag living particles along). Simulated in game time
/// in Update; drawn by the renderer as camera-facing quads.
class ParticleEffect : public Component
{
public:
    struct Particle
    {
        Vec3 position;
        Vec3 velocity;
        float age;
        float lifetime;
        float size;
    };

    ParticleEffect() = default;
    explicit ParticleEffect(ParticleEffectSettings effectSettings) : settings(std::move(effectSettings)) {}

    const ParticleEffectSettings& Settings() const { return settings; }
    void SetSettings(ParticleEffectSettings value) { settings = std::move(value); }

    /// Starts emitting: from the beginning (with the burst) when the effect is stopped or has
    /// finished its emission, from where it was when paused by Simulate; nothing while emitting.
    void Play();
    /// Stops emitting; living particles live out their lives unless `clear`.
    void Stop(bool clear = false);
    /// Emitting, or particles still alive.
    bool IsPlaying() const;
    /// Emitting now (within a cycle and not stopped or paused).
    bool IsEmitting() const { return state == State::Playing; }
    /// Emits `count` particles at once, whether or not the effect plays.
    void Emit(int count);
    /// Advances the effect by `seconds` at once, emitting as if it played, and leaves it paused
    /// there (Play continues from that point).
    void Simulate(float seconds);

    const std::vector<Particle>& Particles() const { return particles; }
    std::size_t ParticleCount() const { return particles.size(); }

    /// Seeds this effect's own random generator (effects never draw from the game's generator).
    void SetSeed(std::uint32_t seed) { random.seed(seed); }

    void Update() override;

private:
    enum class State
    {
        Stopped,
        Playing,
        Paused,
        Finished,
    };

    void Start(bool withBurst);
    void Advance(float seconds, bool emit);
    void Spawn(Vec3 origin, Vec3 up);
    float Draw(Vec2 range);

    ParticleEffectSettings settings;
    std::vector<Particle> particles;
    State state = State::Stopped;
    float cycleTime = 0.0f;
    float emitDebt = 0.0f;
    std::minstd_rand random{12345u};
};

} // namespace engine
