/*
 * Turns a rope's length into a steady flow of particles. Each LateUpdate measures the drawn line,
 * adds the fraction of particles due to a running debt, then moves the effect's node to a random
 * spot before emitting each one.
 */
#include "game/controllers/rope_shedding.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/render/particle_effect.h"
#include "engine/render/rope_renderer.h"
#include "engine/time/time.h"

namespace game
{

RopeShedding::RopeShedding(engine::Ref<engine::RopeRenderer> rope, engine::Ref<engine::ParticleEffect> effect,
                           float perUnitPerSecond)
    : rope(std::move(rope)), effect(std::move(effect)), perUnitPerSecond(perUnitPerSecond)
{
}

void RopeShedding::LateUpdate()
{
    const engine::RopeRenderer* drawn = rope.Get();
    engine::ParticleEffect* shed = effect.Get();
    if (!drawn || !shed || drawn->Points().size() < 2)
    {
        return;
    }
    const std::vector<engine::Vec3>& points = drawn->Points();
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i)
    {
        length += glm::distance(points[i - 1], points[i]);
    }
    // Fractions carry over between frames: at 20 per unit on 2 units, a 0.016 s frame owes 0.64,
    // so the second frame reaches 1.28, emits one and keeps 0.28.
    owed += perUnitPerSecond * length * engine::Time::DeltaTime();
    const int count = std::min(int(owed), MaxPerFrame);
    // The whole part goes even when the cap cut the count, so 30.4 owed emits 24 and keeps 0.4
    // instead of building a backlog.
    owed -= std::floor(owed);
    std::uniform_real_distribution<float> along(0.0f, length);
    engine::Node* emitter = shed->GetNode();
    for (int n = 0; n < count; ++n)
    {
        // Walk the line to a random distance along it.
        float left = along(random);
        std::size_t i = 1;
        float segment = glm::distance(points[0], points[1]);
        // Stopping at the last segment keeps `i` in range if rounding leaves some distance over.
        while (left > segment && i + 1 < points.size())
        {
            left -= segment;
            ++i;
            segment = glm::distance(points[i - 1], points[i]);
        }
        // Coincident points give a zero-length segment, which must not be divided by.
        const float t = segment > 0.0f ? std::min(left / segment, 1.0f) : 0.0f;
        emitter->SetPosition(glm::mix(points[i - 1], points[i], t));
        shed->Emit(1);
    }
}

} // namespace game
