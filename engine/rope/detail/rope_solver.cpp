#include "engine/rope/detail/rope_solver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/rope/rope.h"

#include <glm/gtc/quaternion.hpp>

namespace engine::detail
{

namespace
{

/// Keeps the chain's matrix well away from singular when both extremities are held apart farther
/// than the rope reaches: the uniform stretch cannot be taken out then, and must not blow up.
constexpr float Regularisation = 1e-4f;
/// No particle moves faster than this, whatever happens to the rope.
constexpr float MaxParticleSpeed = 80.0f;
/// The most the constraints change a particle's speed in one substep.
constexpr float MaxCorrectionSpeed = 40.0f;
/// Segments shorter than their rest length by more than this fraction of it are slack.
constexpr float SlackTolerance = 0.02f;
constexpr bool ResolveWithoutPushing = true;
/// The part of its length by which a rope held at both ends stays longer than the distance between them.
constexpr float HeldSlack = 0.01f;

} // namespace

Vec3 RopeBody::Displacement(Vec3 point) const
{
    return impulse * inverseMass + glm::cross(inverseInertia * angularImpulse, point - centerOfMass);
}

float RopeBody::InverseMassAt(Vec3 point, Vec3 direction) const
{
    const Vec3 arm = glm::cross(point - centerOfMass, direction);
    return inverseMass + glm::dot(arm, inverseInertia * arm);
}

void RopeBody::Push(Vec3 push, Vec3 point, float maxSpeed)
{
    const float pushLength = glm::length(push);
    if (pushLength <= 0.0f)
    {
        return;
    }
    // The material at the point may be sped up along the push up to maxSpeed, no further.
    const Vec3 direction = push / pushLength;
    const Vec3 r = point - centerOfMass;
    const float along = glm::dot(velocity + glm::cross(angularVelocity, r) + Displacement(point) / step, direction);
    if (along >= maxSpeed)
    {
        return;
    }
    push *= std::min(1.0f, (maxSpeed - along) * step / (InverseMassAt(point, direction) * pushLength));
    const Vec3 total = impulse + push;
    const float length = glm::length(total);
    if (length > budget)
    {
        // Keep the direction of what is added, cut to the room left.
        const float room = std::max(0.0f, budget - glm::length(impulse));
        const float cutLength = glm::length(push);
        push = cutLength > 0.0f ? push * std::min(1.0f, room / cutLength) : push;
    }
    impulse += push;
    angularImpulse += glm::cross(point - centerOfMass, push);
}

void RopeSolver::Step(const RopeSettings& settings, float dt, Vec3 gravity, float cursorRest,
                      std::vector<Vec3>& positions, std::vector<Vec3>& velocities, const RopeEndState (&ends)[2],
                      std::vector<RopeBody>& bodies, const std::vector<ParticleObstacle>& obstacles)
{
    const std::size_t n = positions.size();
    if (n < 2 || !(dt > 0.0f))
    {
        return;
    }
    const int substeps = std::max(1, settings.substeps);
    const float h = dt / float(substeps);
    particleInverseMass = 1.0f / std::max(settings.particleMass, 1e-6f);
    previous.resize(n);
    inverseMass.assign(n, particleInverseMass);
    const float keep = std::pow(std::clamp(1.0f - settings.damping, 0.0f, 1.0f), h);
    const float compliance = std::max(settings.compliance, 0.0f) / (h * h);
    const bool collide = settings.collisions && !obstacles.empty();
    if (collide)
    {
        FindCandidates(settings, dt, positions, velocities, obstacles);
    }
    const std::size_t endIndex[2] = {0, n - 1};

    for (int s = 0; s < substeps; ++s)
    {
        const float t = float(s + 1) / float(substeps);
        for (std::size_t i = 0; i < n; ++i)
        {
            previous[i] = positions[i];
            velocities[i] += gravity * h;
            positions[i] += velocities[i] * h;
        }
        for (int e = 0; e < 2; ++e)
        {
            if (ends[e].attached)
            {
                endBase[e] = glm::mix(ends[e].start, ends[e].end, t);
                const Vec3 moved =
                    ends[e].body >= 0 ? bodies[std::size_t(ends[e].body)].Displacement(endBase[e]) : Vec3(0.0f);
                positions[endIndex[e]] = endBase[e] + moved;
            }
        }
        TieEnds(positions, (cursorRest + float(n - 2) * settings.spacing) * (1.0f - HeldSlack),
                compliance * float(n - 1), settings.maxPullSpeed, dt, ends, bodies);
        SolveChain(positions, cursorRest, settings.spacing, compliance, ends);
        if (collide)
        {
            Collide(settings, positions, ends, obstacles, bodies, h);
        }
        // Velocities from the motion; what the constraints added is capped, so that a sudden change of
        // the rope (a jump of an extremity, rope paid out into a taut rope) moves particles without
        // throwing them.
        for (std::size_t i = 0; i < n; ++i)
        {
            Vec3 velocity = (positions[i] - previous[i]) / h;
            const bool held = (i == 0 && ends[0].attached) || (i == n - 1 && ends[1].attached);
            if (!held)
            {
                const Vec3 added = velocity - velocities[i];
                const float addedSquared = glm::dot(added, added);
                if (addedSquared > MaxCorrectionSpeed * MaxCorrectionSpeed)
                {
                    velocity = velocities[i] + added * (MaxCorrectionSpeed / std::sqrt(addedSquared));
                }
            }
            velocity *= keep;
            const float speedSquared = glm::dot(velocity, velocity);
            if (speedSquared > MaxParticleSpeed * MaxParticleSpeed)
            {
                velocity *= MaxParticleSpeed / std::sqrt(speedSquared);
            }
            velocities[i] = velocity;
        }
    }
}

void RopeSolver::SolveChain(std::vector<Vec3>& x, float cursorRest, float spacing, float compliance,
                            const RopeEndState (&ends)[2])
{
    const std::size_t n = x.size();
    const std::size_t m = n - 1;
    normal.resize(m);
    error.resize(m);
    forward.resize(m);
    solution.resize(m);
    active.resize(m);

    // The bodies have been tied already (TieEnds): in the chain, attached extremities hold still.
    const std::size_t endIndex[2] = {0, n - 1};
    // Held at both ends, the chain keeps a little slack: pulled exactly straight it would be singular
    // (a small shortening asks for a large sideways move). Held farther apart than it reaches, it
    // aims at the straight line between the ends, evenly stretched, plus that slack.
    float scale = 1.0f;
    if (ends[0].attached && ends[1].attached)
    {
        const float reach = (cursorRest + float(m - 1) * spacing) * (1.0f - HeldSlack);
        const float span = glm::distance(x[0], x[n - 1]);
        scale = span > reach ? span / reach : 1.0f;
    }

    // Segments at or near their rest length carry the load; slack ones do nothing. A segment the
    // solve would push (a rope never pushes) is let go, and the chain solved again without it.
    bool anyActive = false;
    for (std::size_t j = 0; j < m; ++j)
    {
        const Vec3 d = x[j + 1] - x[j];
        const float length = std::sqrt(glm::dot(d, d));
        const float rest = (j == 0 ? cursorRest : spacing) * scale;
        const bool near = length > 1e-7f && length > rest * (1.0f - SlackTolerance);
        active[j] = near;
        normal[j] = length > 1e-7f ? d * (1.0f / length) : Vec3(0.0f);
        error[j] = length - rest;
        anyActive = anyActive || near;
    }
    if (!anyActive)
    {
        return;
    }
    for (int e = 0; e < 2; ++e)
    {
        inverseMass[endIndex[e]] = ends[e].attached ? 0.0f : particleInverseMass;
    }
    if (n == 2 && inverseMass[0] + inverseMass[1] <= 0.0f)
    {
        return;
    }
    SolveTridiagonal(m, compliance);
    // A segment the solve would push (a rope never pushes) is let go, and the chain solved again
    // without it once: what is left is taken up by the next substep.
    bool pushing = false;
    for (std::size_t j = 0; j < m; ++j)
    {
        if (active[j] && solution[j] > 0.0f)
        {
            active[j] = false;
            pushing = true;
        }
    }
    if (pushing && ResolveWithoutPushing)
    {
        SolveTridiagonal(m, compliance);
    }

    for (std::size_t j = 0; j < m; ++j)
    {
        solution[j] = active[j] ? std::min(solution[j], 0.0f) : 0.0f;
        x[j] -= normal[j] * (inverseMass[j] * solution[j]);
        x[j + 1] += normal[j] * (inverseMass[j + 1] * solution[j]);
    }
}

void RopeSolver::TieEnds(std::vector<Vec3>& x, float restLength, float compliance, float maxPullSpeed, float dt,
                         const RopeEndState (&ends)[2], std::vector<RopeBody>& bodies)
{
    // The two extremities are never farther apart than the rope is long. This one constraint carries
    // the pull between the bodies, whatever the particles weigh.
    const std::size_t last = x.size() - 1;
    if (!ends[0].attached || !ends[1].attached || ends[0].body == ends[1].body)
    {
        return;
    }
    const Vec3 d = x[last] - x[0];
    const float length = glm::length(d);
    if (length <= restLength || length < 1e-7f)
    {
        return;
    }
    const Vec3 direction = d / length;
    RopeBody* body[2] = {ends[0].body >= 0 ? &bodies[std::size_t(ends[0].body)] : nullptr,
                         ends[1].body >= 0 ? &bodies[std::size_t(ends[1].body)] : nullptr};
    float weight[2] = {0.0f, 0.0f};
    for (int e = 0; e < 2; ++e)
    {
        if (body[e] && !body[e]->Saturated())
        {
            weight[e] = body[e]->InverseMassAt(endBase[e], direction);
        }
    }
    if (weight[0] + weight[1] <= 0.0f)
    {
        return;
    }
    // The pull never draws the ends together faster than maxPullSpeed: a rope far too short reels its
    // bodies in, it does not fling them.
    Vec3 velocity[2];
    for (int e = 0; e < 2; ++e)
    {
        velocity[e] = ends[e].velocity + (body[e] ? body[e]->Displacement(endBase[e]) / dt : Vec3(0.0f));
    }
    const float closing = glm::dot(velocity[0] - velocity[1], direction);
    const float room = (maxPullSpeed - closing) * dt / (weight[0] + weight[1]);
    if (room <= 0.0f)
    {
        return;
    }
    const float lambda = std::min((length - restLength) / (weight[0] + weight[1] + compliance), room);
    const std::size_t index[2] = {0, last};
    for (int e = 0; e < 2; ++e)
    {
        if (weight[e] > 0.0f)
        {
            body[e]->Push(direction * (e == 0 ? lambda : -lambda), endBase[e], std::numeric_limits<float>::max());
            x[index[e]] = endBase[e] + body[e]->Displacement(endBase[e]);
        }
    }
}

void RopeSolver::SolveTridiagonal(std::size_t m, float compliance)
{
    // (J W J^T + compliance) dlambda = -C over the active segments: the matrix is built as the forward
    // sweep goes, then one backward sweep.
    float previousUpper = 0.0f;
    float previousForward = 0.0f;
    float previousSolution = 0.0f;
    for (std::size_t j = 0; j < m; ++j)
    {
        const bool on = active[j];
        const float diagonal =
            on ? (inverseMass[j] + inverseMass[j + 1]) * (1.0f + Regularisation) + compliance + 1e-12f : 1.0f;
        const float up =
            j + 1 < m && on && active[j + 1] ? -inverseMass[j + 1] * glm::dot(normal[j], normal[j + 1]) : 0.0f;
        const float pivot = 1.0f / (diagonal - previousUpper * previousForward);
        previousForward = up * pivot;
        previousSolution = ((on ? -error[j] : 0.0f) - previousUpper * previousSolution) * pivot;
        forward[j] = previousForward;
        solution[j] = previousSolution;
        previousUpper = up;
    }
    for (std::size_t j = m - 1; j-- > 0;)
    {
        solution[j] -= forward[j] * solution[j + 1];
    }
}

void RopeSolver::FindCandidates(const RopeSettings& settings, float dt, const std::vector<Vec3>& positions,
                                const std::vector<Vec3>& velocities, const std::vector<ParticleObstacle>& obstacles)
{
    const std::size_t n = positions.size();
    candidateStart.resize(n + 1);
    candidateIndex.clear();
    const Vec3 margin(settings.particleRadius + 0.02f);
    for (std::size_t i = 0; i < n; ++i)
    {
        candidateStart[i] = candidateIndex.size();
        const Vec3 ahead = positions[i] + velocities[i] * dt;
        const Bounds sweep{glm::min(positions[i], ahead) - margin, glm::max(positions[i], ahead) + margin};
        for (std::size_t k = 0; k < obstacles.size(); ++k)
        {
            if (obstacles[k].bounds.Intersects(sweep))
            {
                candidateIndex.push_back(int(k));
            }
        }
    }
    candidateStart[n] = candidateIndex.size();
}

void RopeSolver::Collide(const RopeSettings& settings, std::vector<Vec3>& x, const RopeEndState (&ends)[2],
                         const std::vector<ParticleObstacle>& obstacles, std::vector<RopeBody>& bodies, float h)
{
    const std::size_t n = x.size();
    const float radius = settings.particleRadius;
    const std::size_t first = ends[0].attached ? 1 : 0;
    const std::size_t last = ends[1].attached ? n - 1 : n;
    for (std::size_t i = first; i < last; ++i)
    {
        for (std::size_t c = candidateStart[i]; c < candidateStart[i + 1]; ++c)
        {
            const ParticleObstacle& obstacle = obstacles[std::size_t(candidateIndex[c])];
            const Vec3& p = x[i];
            if (p.x < obstacle.bounds.min.x - radius || p.y < obstacle.bounds.min.y - radius ||
                p.z < obstacle.bounds.min.z - radius || p.x > obstacle.bounds.max.x + radius ||
                p.y > obstacle.bounds.max.y + radius || p.z > obstacle.bounds.max.z + radius)
            {
                continue;
            }
            Vec3 outward;
            const float distance = SignedDistance(obstacle, x[i], outward);
            if (distance >= radius)
            {
                continue;
            }
            const float depth = radius - distance;
            RopeBody* body = obstacle.body >= 0 ? &bodies[std::size_t(obstacle.body)] : nullptr;
            const float bodyWeight = body && !body->Saturated() ? body->InverseMassAt(x[i], outward) : 0.0f;
            const float weights = particleInverseMass + bodyWeight;
            x[i] += outward * (depth * particleInverseMass / weights);
            if (bodyWeight > 0.0f)
            {
                // Never faster than the particle itself comes in.
                const float inward = std::max(0.0f, -glm::dot(x[i] - previous[i], outward) / h);
                body->Push(-outward * (depth / weights), x[i], inward);
            }
            // Friction against the surface's own motion, bounded by the push it gave.
            const Vec3 motion = x[i] - previous[i] - obstacle.velocity * h;
            const Vec3 sliding = motion - outward * glm::dot(motion, outward);
            const float slide = glm::length(sliding);
            const float limit = settings.friction * depth;
            x[i] -= slide <= limit ? sliding : sliding * (limit / slide);
        }
    }
}

void ParticleObstacle::Prepare()
{
    toWorld = glm::mat3_cast(geometry.rotation);
    toLocal = glm::transpose(toWorld);
    axis = toWorld[geometry.axis];
    // Unturned colliders are common (crates, floors): test them in world axes.
    aligned = std::abs(geometry.rotation.w) > 1.0f - 1e-7f;
}

float SignedDistance(const ParticleObstacle& obstacle, Vec3 point, Vec3& normal)
{
    const ColliderGeometry& geometry = obstacle.geometry;
    switch (geometry.shape)
    {
    case ColliderShape::Sphere:
    case ColliderShape::Capsule:
    {
        Vec3 center = geometry.position;
        if (geometry.shape == ColliderShape::Capsule)
        {
            const float along =
                std::clamp(glm::dot(point - center, obstacle.axis), -geometry.halfHeight, geometry.halfHeight);
            center += obstacle.axis * along;
        }
        const Vec3 d = point - center;
        const float squared = glm::dot(d, d);
        const float length = std::sqrt(squared);
        normal = length > 1e-9f ? d * (1.0f / length) : Vec3(0.0f, 1.0f, 0.0f);
        return length - geometry.radius;
    }
    case ColliderShape::Box:
    {
        const Vec3 offset = point - geometry.position;
        const Vec3 local = obstacle.aligned ? offset : obstacle.toLocal * offset;
        const Vec3 q = glm::abs(local) - geometry.halfExtents;
        const Vec3 side(local.x >= 0.0f ? 1.0f : -1.0f, local.y >= 0.0f ? 1.0f : -1.0f, local.z >= 0.0f ? 1.0f : -1.0f);
        Vec3 localNormal(0.0f);
        float distance;
        if (q.x > 0.0f || q.y > 0.0f || q.z > 0.0f)
        {
            const Vec3 outside = glm::max(q, Vec3(0.0f));
            distance = glm::length(outside);
            localNormal = side * outside * (1.0f / distance);
        }
        else
        {
            // Inside: out through the nearest face.
            const int axis = q.x > q.y ? (q.x > q.z ? 0 : 2) : (q.y > q.z ? 1 : 2);
            localNormal[axis] = side[axis];
            distance = q[axis];
        }
        normal = obstacle.aligned ? localNormal : obstacle.toWorld * localNormal;
        return distance;
    }
    }
    normal = Vec3(0.0f, 1.0f, 0.0f);
    return 1e9f;
}

} // namespace engine::detail
