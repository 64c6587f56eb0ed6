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

/// No particle moves faster than this, whatever happens to the rope.
constexpr float MaxParticleSpeed = 80.0f;
/// The most the constraints change a particle's speed in one substep.
constexpr float MaxCorrectionSpeed = 40.0f;
/// The part of its length by which a rope held at both ends stays longer than the distance between them.
constexpr float HeldSlack = 0.01f;
/// The part of its length by which a rope held at both ends may stay too long along its particles, after the
/// chain's solve, before its bodies are made to give the rest.
constexpr float PathTolerance = 0.005f;

/// Distance from a cylinder's surface: out through the round side, a flat end or the rim between them.
float CylinderDistance(const ParticleObstacle& obstacle, Vec3 point, Vec3& normal)
{
    const ColliderGeometry& geometry = obstacle.geometry;
    const Vec3 d = point - geometry.position;
    const float along = glm::dot(d, obstacle.axis);
    const Vec3 across = d - obstacle.axis * along;
    const float away = glm::length(across);
    const Vec3 radial = away > 1e-9f ? across * (1.0f / away) : obstacle.toWorld[(geometry.axis + 1) % 3];
    const Vec3 end = along >= 0.0f ? obstacle.axis : -obstacle.axis;
    const float side = away - geometry.radius;
    const float cap = std::abs(along) - geometry.halfHeight;
    if (side > 0.0f || cap > 0.0f)
    {
        const float out = std::max(side, 0.0f);
        const float up = std::max(cap, 0.0f);
        const float distance = std::sqrt(out * out + up * up);
        normal = (radial * out + end * up) * (1.0f / distance);
        return distance;
    }
    normal = side > cap ? radial : end;
    return std::max(side, cap);
}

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

void RopeSolver::Reset()
{
    chain.Reset();
    previous.clear();
    contacts.clear();
    pressed.clear();
    candidateStart.clear();
    candidateIndex.clear();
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
    const float keep = std::pow(std::clamp(1.0f - settings.damping, 0.0f, 1.0f), h);
    const float compliance = std::max(settings.compliance, 0.0f) / (h * h);
    const bool collide = settings.collisions && !obstacles.empty();
    if (collide)
    {
        FindCandidates(settings, dt, positions, velocities, obstacles);
    }
    if (contacts.size() != n || !collide)
    {
        contacts.assign(n, Vec3(0.0f));
        pressed.assign(n, 0.0f);
    }
    const std::size_t endIndex[2] = {0, n - 1};
    // The rope carries a load when it holds a body that gives at an extremity.
    const bool loaded = (ends[0].attached && ends[0].body >= 0) || (ends[1].attached && ends[1].body >= 0);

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
        const float restLength = cursorRest + float(n - 2) * settings.spacing;
        TieEnds(positions, restLength, compliance * float(n - 1), settings.maxPullSpeed, dt, ends, bodies, false);
        if (!loaded)
        {
            // Between held points or hanging free the rope carries no load: one solve of the chain a substep,
            // then the colliders, lets it swing and fall softly.
            SolveChain(settings, positions, cursorRest, compliance, ends, bodies, false);
            if (collide)
            {
                Collide(settings, positions, ends, obstacles, bodies, h, false);
            }
        }
        else
        {
            // Loaded: particles are put out of the colliders first; the chain, solved to length, then holds
            // those that rest on one to its surface (they slide), so that it takes its length from its ends,
            // not from sinking into the collider. What the chain pulled right into a collider is put back out
            // to its surface at the end.
            if (collide)
            {
                Collide(settings, positions, ends, obstacles, bodies, h, false);
            }
            SolveChain(settings, positions, cursorRest, compliance, ends, bodies, true);
            if (TieEnds(positions, restLength, compliance * float(n - 1), settings.maxPullSpeed, dt, ends, bodies,
                        true))
            {
                SolveChain(settings, positions, cursorRest, compliance, ends, bodies, true);
            }
            if (collide)
            {
                Collide(settings, positions, ends, obstacles, bodies, h, true);
            }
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

void RopeSolver::SolveChain(const RopeSettings& settings, std::vector<Vec3>& x, float cursorRest,
                            float compliance, const RopeEndState (&ends)[2], std::vector<RopeBody>& bodies,
                            bool loaded)
{
    const std::size_t n = x.size();
    ChainSolve solve{.cursorRest = cursorRest,
                     .spacing = settings.spacing,
                     .compliance = compliance,
                     .particleInverseMass = particleInverseMass,
                     .maxPullSpeed = settings.maxPullSpeed,
                     .passes = loaded ? 6 : 1,
                     .slide = loaded};
    // Held at both ends, the chain keeps a little slack: pulled exactly straight it would be singular (a small
    // shortening asks for a large sideways move). Held farther apart than it reaches, it aims at the straight
    // line between the ends, evenly stretched, plus that slack: the pull between them is TieEnds'.
    if (ends[0].attached && ends[1].attached)
    {
        const float reach = (cursorRest + float(n - 2) * settings.spacing) * (1.0f - HeldSlack);
        const float span = glm::distance(x[0], x[n - 1]);
        solve.scale = span > reach ? span / reach : 1.0f;
    }
    ChainEnd chainEnds[2];
    for (int e = 0; e < 2; ++e)
    {
        chainEnds[e].held = ends[e].attached;
        chainEnds[e].body = ends[e].attached && ends[e].body >= 0 ? &bodies[std::size_t(ends[e].body)] : nullptr;
        chainEnds[e].point = endBase[e];
    }
    chain.Solve(x, contacts, pressed, chainEnds, solve);
}

bool RopeSolver::TieEnds(std::vector<Vec3>& x, float restLength, float compliance, float maxPullSpeed, float dt,
                         const RopeEndState (&ends)[2], std::vector<RopeBody>& bodies, bool alongPath)
{
    // The two extremities are never farther apart than the rope is long: straight, or (alongPath) along the
    // particles, where a body gives what the chain could not take out of the rope, pulled along the rope where
    // it leaves the body. This one constraint carries the pull between the bodies, whatever the particles weigh,
    // also where the rope hangs round an edge.
    const std::size_t last = x.size() - 1;
    if (!ends[0].attached || !ends[1].attached || ends[0].body == ends[1].body)
    {
        return false;
    }
    RopeBody* body[2] = {ends[0].body >= 0 ? &bodies[std::size_t(ends[0].body)] : nullptr,
                         ends[1].body >= 0 ? &bodies[std::size_t(ends[1].body)] : nullptr};
    const bool gives[2] = {body[0] && !body[0]->Saturated(), body[1] && !body[1]->Saturated()};
    // Along the particles, only a body held by something that does not give (scenery, a kinematic body) is
    // pulled: the pull's other side is the world. Two bodies are drawn together along the line between them
    // alone, so that the pair never sets itself going.
    if ((!gives[0] && !gives[1]) || (alongPath && gives[0] && gives[1]))
    {
        return false;
    }
    // Held straight, a rope keeps a little slack (see SolveChain); along the particles it is measured whole.
    const Vec3 d = x[last] - x[0];
    const float span = glm::length(d);
    float excess = span - restLength * (1.0f - HeldSlack);
    Vec3 direction[2] = {d / std::max(span, 1e-7f), -d / std::max(span, 1e-7f)};
    if (alongPath)
    {
        // Along the particles as the chain's solve left them.
        const float path = chain.Length();
        excess = path - restLength;
        if (excess <= restLength * PathTolerance || last < 2)
        {
            return false;
        }
        direction[0] = glm::normalize(x[1] - x[0]);
        direction[1] = glm::normalize(x[last - 1] - x[last]);
    }
    if (excess <= 0.0f || span < 1e-7f || !std::isfinite(direction[0].x + direction[1].x))
    {
        return false;
    }
    float weight[2] = {0.0f, 0.0f};
    for (int e = 0; e < 2; ++e)
    {
        if (gives[e])
        {
            weight[e] = body[e]->InverseMassAt(endBase[e], direction[e]);
        }
    }
    if (weight[0] + weight[1] <= 0.0f)
    {
        return false;
    }
    // The pull never draws the ends together faster than maxPullSpeed: a rope far too short reels its
    // bodies in, it does not fling them.
    float closing = 0.0f;
    for (int e = 0; e < 2; ++e)
    {
        const Vec3 velocity = ends[e].velocity + (body[e] ? body[e]->Displacement(endBase[e]) / dt : Vec3(0.0f));
        closing += glm::dot(velocity, direction[e]);
    }
    const float room = (maxPullSpeed - closing) * dt / (weight[0] + weight[1]);
    if (room <= 0.0f)
    {
        return false;
    }
    const float lambda = std::min(excess / (weight[0] + weight[1] + compliance), room);
    const std::size_t index[2] = {0, last};
    for (int e = 0; e < 2; ++e)
    {
        if (weight[e] > 0.0f)
        {
            body[e]->Push(direction[e] * lambda, endBase[e], std::numeric_limits<float>::max());
            x[index[e]] = endBase[e] + body[e]->Displacement(endBase[e]);
        }
    }
    return true;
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
                         const std::vector<ParticleObstacle>& obstacles, std::vector<RopeBody>& bodies, float h,
                         bool insideOnly)
{
    const std::size_t n = x.size();
    const float radius = settings.particleRadius;
    const std::size_t first = ends[0].attached ? 1 : 0;
    const std::size_t last = ends[1].attached ? n - 1 : n;
    for (std::size_t i = first; i < last; ++i)
    {
        if (insideOnly && contacts[i] != Vec3(0.0f))
        {
            continue; // it slid along its surface in the chain: it cannot have gone into it
        }
        contacts[i] = Vec3(0.0f);
        float press = insideOnly ? 0.0f : pressed[i];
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
            if (distance >= (insideOnly ? 0.0f : radius))
            {
                continue;
            }
            const float depth = radius - distance;
            contacts[i] = outward;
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
            // Friction against the surface's own motion, bounded by the push it gave and by how hard the
            // rope pressed the particle onto it.
            const Vec3 motion = x[i] - previous[i] - obstacle.velocity * h;
            const Vec3 sliding = motion - outward * glm::dot(motion, outward);
            const float slide = glm::length(sliding);
            const float limit = insideOnly ? 0.0f : settings.friction * (depth + press);
            press = 0.0f;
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
    case ColliderShape::Cylinder:
        return CylinderDistance(obstacle, point, normal);
    }
    normal = Vec3(0.0f, 1.0f, 0.0f);
    return 1e9f;
}

} // namespace engine::detail
