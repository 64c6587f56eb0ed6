/*
 * Simulates a hanging rope by Verlet integration: a point's velocity is the gap between its
 * present and previous places. Start lays the points in a straight line and settles them; Update
 * spends frame time in fixed steps and hands the points to the renderer.
 */
#include "app/stand_in_rope.h"

#include <algorithm>

#include "engine/render/rope_renderer.h"
#include "engine/time/time.h"

namespace app
{

namespace
{

constexpr float StepSeconds = 1.0f / 120.0f;
constexpr int Iterations = 20;
const engine::Vec3 Gravity(0.0f, -9.81f, 0.0f);

} // namespace

// At least two particles, so that dividing by count - 1 is never a division by zero.
StandInRope::StandInRope(engine::Node* start, engine::Node* end, int particles, float length)
    : startNode(start), endNode(end), count(std::max(particles, 2)), restLength(length)
{
}

void StandInRope::Start()
{
    const engine::Vec3 a = startNode->Position();
    const engine::Vec3 b = endNode->Position();
    for (int i = 0; i < count; ++i)
    {
        points.push_back(glm::mix(a, b, float(i) / float(count - 1)));
    }
    // Equal positions mean the rope starts at rest.
    previous = points;
    for (int i = 0; i < 240; ++i)
    {
        Step(StepSeconds); // settle into its hanging shape before the first frame
    }
}

void StandInRope::Step(float dt)
{
    if (!startNode || !endNode)
    {
        return;
    }
    for (std::size_t i = 0; i < points.size(); ++i)
    {
        const engine::Vec3 velocity = (points[i] - previous[i]) * 0.995f;
        previous[i] = points[i];
        points[i] += velocity + Gravity * dt * dt;
    }
    const float segment = restLength / float(count - 1);
    for (int k = 0; k < Iterations; ++k)
    {
        points.front() = startNode->Position();
        points.back() = endNode->Position();
        for (std::size_t i = 0; i + 1 < points.size(); ++i)
        {
            const engine::Vec3 d = points[i + 1] - points[i];
            const float length = std::max(glm::length(d), 1e-6f);
            // Each point takes half the error: with a segment of 0.5 and a gap of 0.7, both move
            // 0.1 closer. End points stay pinned, so repeated passes spread the correction.
            const engine::Vec3 fix = d * (0.5f * (length - segment) / length);
            points[i] += i == 0 ? engine::Vec3(0.0f) : fix;
            points[i + 1] -= i + 2 == points.size() ? engine::Vec3(0.0f) : fix;
        }
    }
}

void StandInRope::Update()
{
    carry += engine::Time::DeltaTime();
    // A frame of 0.02 s runs two steps and carries about 0.0033 s over.
    for (; carry >= StepSeconds; carry -= StepSeconds)
    {
        Step(StepSeconds);
    }
    if (auto* renderer = GetComponent<engine::RopeRenderer>())
    {
        renderer->SetPoints(points);
    }
}

} // namespace app
