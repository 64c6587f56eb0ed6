/*
 * Emits particles and moves them on the CPU. Update and Simulate both feed Advance, which first
 * has Spawn create what the elapsed time owes, then ages, moves and removes the living particles.
 * A run begins in Start, which resets the cycle clock and the fractional emission debt, and
 * Advance calls it again at each loop. The state gates timed emission only: living particles keep
 * moving after a stop, and only a pause freezes them.
 */
#include "engine/render/particle_effect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/node.h"
#include "engine/time/time.h"

namespace engine
{

namespace
{

/// Simulation sub-step of Simulate, so that a long advance still integrates smoothly.
constexpr float MaxStep = 1.0f / 30.0f;

} // namespace

float ParticleEffect::Draw(Vec2 range)
{
    // The ends are sorted first because the distribution requires its lower bound not to exceed
    // the upper; a range written backwards gives the same draws.
    return std::uniform_real_distribution<float>(std::min(range.x, range.y), std::max(range.x, range.y))(random);
}

void ParticleEffect::Play()
{
    if (state == State::Paused)
    {
        // Resumes without Start, so the cycle time and debt carry on and no second burst is fired.
        state = State::Playing;
    }
    else if (state != State::Playing)
    {
        Start(true);
    }
}

// Particles left from an earlier run are kept and count against maxParticles, so a restart can fit
// fewer than a full burst.
void ParticleEffect::Start(bool withBurst)
{
    // Room for the most particles at once, taken when the effect first plays rather than while it emits.
    particles.reserve(std::size_t(std::max(settings.maxParticles, 0)));
    state = State::Playing;
    cycleTime = 0.0f;
    emitDebt = 0.0f;
    if (withBurst)
    {
        Emit(settings.burst);
    }
}

void ParticleEffect::Stop(bool clear)
{
    state = State::Stopped;
    if (clear)
    {
        particles.clear();
    }
}

bool ParticleEffect::IsPlaying() const
{
    return state == State::Playing || !particles.empty();
}

void ParticleEffect::Emit(int count)
{
    const Node* node = GetNode();
    const Vec3 origin = node ? node->Position() : Vec3(0.0f);
    const Vec3 up = node ? node->Up() : Vec3(0, 1, 0);
    for (int i = 0; i < count && int(particles.size()) < settings.maxParticles; ++i)
    {
        Spawn(origin, up);
    }
}

void ParticleEffect::Spawn(Vec3 origin, Vec3 up)
{
    // A direction inside the cone around `up`, uniform over the cap's area.
    const float maxAngle = glm::radians(std::clamp(settings.spreadDegrees, 0.0f, 180.0f));
    // A uniform cosine gives equal areas equal chances: at 180 degrees it spans 1 to -1, the whole
    // sphere; at 0 it stays 1, straight along `up`.
    const float cosAngle = 1.0f - Draw(Vec2(0.0f, 1.0f)) * (1.0f - std::cos(maxAngle));
    const float sinAngle = std::sqrt(std::max(0.0f, 1.0f - cosAngle * cosAngle));
    const float turn = Draw(Vec2(0.0f, 2.0f * std::numbers::pi_v<float>));
    // The cross product with a parallel axis is zero and cannot be normalized, so a nearly
    // vertical `up` uses the x axis instead.
    const Vec3 side =
        glm::normalize(std::abs(up.y) < 0.9f ? glm::cross(up, Vec3(0, 1, 0)) : glm::cross(up, Vec3(1, 0, 0)));
    const Vec3 other = glm::cross(up, side);
    const Vec3 direction = up * cosAngle + (side * std::cos(turn) + other * std::sin(turn)) * sinAngle;
    const Vec3 offset = settings.shapeRadius > 0 ? direction * Draw(Vec2(0.0f, settings.shapeRadius)) : Vec3(0.0f);
    particles.push_back({origin + offset, direction * Draw(settings.speed), 0.0f,
                         std::max(Draw(settings.lifetime), 1e-3f), Draw(settings.startSize)});
}

void ParticleEffect::Advance(float seconds, bool emit)
{
    if (emit && state == State::Playing)
    {
        const Node* node = GetNode();
        float remaining = seconds;
        while (remaining > 0.0f && state == State::Playing)
        {
            // Each step ends at the cycle's end at the latest: with duration 1, cycleTime 0.9 and
            // 0.3 s to go, 0.1 s finishes this cycle and 0.2 s goes to the next.
            const float step = std::min(remaining, std::max(settings.duration - cycleTime, 0.0f));
            emitDebt += settings.rate * step;
            // Only whole particles are born: rate 30 over 0.05 s owes 1.5, so one is spawned and
            // 0.5 waits. Those dropped at the cap are paid off too, so no backlog builds up.
            const int count = int(emitDebt);
            emitDebt -= float(count);
            for (int i = 0; i < count && int(particles.size()) < settings.maxParticles; ++i)
            {
                Spawn(node->Position(), node->Up());
            }
            cycleTime += step;
            remaining -= step;
            if (cycleTime >= settings.duration)
            {
                if (!settings.looping)
                {
                    state = State::Finished;
                }
                else
                {
                    const float debt = emitDebt; // a new cycle carries the fraction of a particle owed
                    Start(true);
                    emitDebt = debt;
                    // With no duration every step is zero and `remaining` would never shrink;
                    // leaving here gives one burst per call.
                    if (settings.duration <= 0.0f)
                    {
                        break;
                    }
                }
            }
        }
    }
    // Clamped at zero so that strong drag over a long step stops a particle instead of reversing
    // it.
    const float keep = std::max(0.0f, 1.0f - settings.drag * seconds);
    for (Particle& p : particles)
    {
        p.age += seconds;
        p.velocity = (p.velocity + settings.acceleration * seconds) * keep;
        p.position += p.velocity * seconds;
    }
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleEffect::Simulate(float seconds)
{
    if (state != State::Playing && state != State::Paused)
    {
        Start(true);
    }
    state = State::Playing;
    for (float left = std::max(seconds, 0.0f); left > 0.0f; left -= MaxStep)
    {
        Advance(std::min(left, MaxStep), true);
    }
    // A one-shot effect that ended on the way stays Finished, so Update still ages its particles
    // and Play starts it afresh.
    if (state == State::Playing)
    {
        state = State::Paused;
    }
}

void ParticleEffect::Update()
{
    if (state == State::Paused)
    {
        return;
    }
    Advance(Time::DeltaTime(), true);
}

} // namespace engine
