/*
 * Steps a rope with the physics world and holds its particles between steps. While enabled, it is
 * subscribed to the world's stepping event. The first step lays the particles out, and every step
 * then collects the end states, the bodies the rope may move and the nearby obstacles, runs the
 * solver over them and hands the bodies their impulses. End states and obstacles refer to bodies
 * by index into one list rebuilt each step, so both must be filled before the solver runs and mean
 * nothing afterwards. Attaching an end or changing the rest length edits the particles directly
 * between steps.
 */
#include "engine/rope/rope.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/rope/detail/rope_scratch.h"
#include "engine/rope/detail/rope_solver.h"
#include "engine/rope/rope_body_proxy.h"

namespace engine
{

namespace
{

constexpr float ShortestRope = 0.001f;
// Caps the length SetRestLength accepts: 4096 particles make 4095 segments, so 409.5 units at a
// spacing of 0.1.
constexpr std::size_t MostParticles = 4096;
constexpr std::size_t ReservedObstacles = 128;
/// The shortest segment a rope takes, times its substeps, and the shortest at any substep count (see
/// LeastSpacing).
constexpr float LeastSpacingSubsteps = 0.2f;
constexpr float ShortestSpacing = 0.05f;

/// Whether the rope may move this body: dynamic, and not kinematic for particles.
bool Gives(const RigidBody& body)
{
    if (body.IsKinematic())
    {
        return false;
    }
    // A body without a proxy gives. A proxy can only take that away; it cannot make a kinematic
    // body movable.
    const auto* proxy = body.GetComponent<RopeBodyProxy>();
    return !proxy || !proxy->KinematicForParticles();
}

/// The step's entry for `body`, made on first use.
int BodyIndex(std::vector<detail::RopeBody>& bodies, RigidBody& body, float budgetAcceleration, float dt)
{
    // One entry per body, however many ends or colliders lead to it, so that all its pushes draw
    // on a single budget.
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        if (bodies[i].body == &body)
        {
            return int(i);
        }
    }
    detail::RopeBody entry;
    entry.body = &body;
    entry.inverseMass = body.InverseMass();
    entry.inverseInertia = body.InverseInertiaWorld();
    entry.centerOfMass = body.WorldCenterOfMass();
    // In kilogram metres: acceleration times dt squared times mass. With a cap of 50, dt 0.02 and
    // 2 kg (inverse 0.5), this is 50 * 0.0004 / 0.5 = 0.04; divided by dt in Simulate it becomes
    // an impulse of 2, which changes the speed by 1, or 50 * 0.02. A zero inverse mass gets no
    // budget rather than a division by zero.
    entry.budget = entry.inverseMass > 0.0f ? budgetAcceleration * dt * dt / entry.inverseMass : 0.0f;
    entry.velocity = body.Velocity();
    entry.angularVelocity = body.AngularVelocity();
    entry.step = dt;
    bodies.push_back(entry);
    return int(bodies.size() - 1);
}

} // namespace

float Rope::LeastSpacing(int substeps)
{
    // Counts below one are treated as one. From four substeps on, 0.2 / substeps no longer exceeds
    // 0.05 and the floor decides.
    return std::max(LeastSpacingSubsteps / float(std::max(1, substeps)), ShortestSpacing);
}

// The references bind into scratch, so scratch must stay declared before them in the class:
// members are initialised in declaration order.
Rope::Rope(RopeSettings settings)
    : settings(settings), restLength(std::max(settings.restLength, ShortestRope)), scratch(detail::RopeScratch::Take()),
      positions(scratch->positions), velocities(scratch->velocities), solver(scratch->solver),
      stepBodies(scratch->bodies), obstacles(scratch->obstacles), colliders(scratch->colliders)
{
    const float least = LeastSpacing(settings.substeps);
    // Written as a negation so that a NaN spacing, which fails every comparison, is raised too.
    if (!(settings.spacing >= least))
    {
        Log::Warning("Rope spacing " + std::to_string(settings.spacing) + " is too short for " +
                     std::to_string(std::max(1, settings.substeps)) + " substeps: raised to " + std::to_string(least));
        // The parameter hides the member of the same name; the member is what later steps read.
        this->settings.spacing = least;
    }
    // Room for what a rope meets in a busy scene, so that the step's lists do not grow in play.
    colliders.reserve(ReservedObstacles);
    obstacles.reserve(ReservedObstacles);
    stepBodies.reserve(ReservedObstacles);
}

Rope::~Rope()
{
    // Unsubscribing comes first, since Simulate works through references into the scratch given
    // away next.
    Unsubscribe();
    detail::RopeScratch::Give(std::move(scratch));
}

void Rope::OnEnable()
{
    Subscribe();
}

void Rope::OnDisable()
{
    Unsubscribe();
}

void Rope::Subscribe()
{
    world = PhysicsWorld::CurrentOrNull();
    if (!world)
    {
        Log::Error("Rope on node '" + GetNode()->Name() + "' has no physics world to simulate in");
        return;
    }
    world->OnStepping.Add<&Rope::Simulate>(this);
    world->OnDestroyed.Add<&Rope::OnWorldDestroyed>(this);
}

void Rope::Unsubscribe()
{
    // A null world makes a second call do nothing, as when the rope is disabled and then
    // destroyed.
    if (world)
    {
        world->OnStepping.Remove<&Rope::Simulate>(this);
        world->OnDestroyed.Remove<&Rope::OnWorldDestroyed>(this);
        world = nullptr;
    }
}

void Rope::OnWorldDestroyed()
{
    // Forgets the world without removing the handlers, so a later Unsubscribe does not reach into
    // a destroyed one.
    world = nullptr;
}

void Rope::Attach(RopeEnd end, RigidBody* body, Vec3 localPoint)
{
    Attachment& attachment = ends[int(end)];
    attachment.body = body;
    attachment.localPoint = localPoint;
    attachment.attached = body != nullptr;
    // The old body's last point must not become the start of the new body's motion in the next
    // step.
    attachment.hasPrevious = false;
    // Before the first step there is nothing to move, and LayOut will read the attachment.
    // Detaching leaves the particles where they are.
    if (!body || positions.size() < 2)
    {
        return;
    }
    // The extremity goes to its new body at once; the rest of the rope follows in proportion, so
    // that the jump does not become a whip.
    const std::size_t count = positions.size();
    const std::size_t index = end == RopeEnd::First ? 0 : count - 1;
    const Vec3 jump = EndPoint(attachment, end) - positions[index];
    for (std::size_t i = 0; i < count; ++i)
    {
        // The attached end takes the whole jump and the other end none: attaching the first of
        // five particles gives shares of 1, 0.75, 0.5, 0.25 and 0.
        const float share = float(end == RopeEnd::First ? count - 1 - i : i) / float(count - 1);
        positions[i] += jump * share;
    }
}

RigidBody* Rope::AttachedBody(RopeEnd end) const
{
    const Attachment& attachment = ends[int(end)];
    return attachment.attached ? attachment.body.Get() : nullptr;
}

void Rope::SetRestLength(float length)
{
    const float most = float(MostParticles - 1) * settings.spacing;
    if (length > most)
    {
        Log::Error("Rope on node '" + GetNode()->Name() + "' cannot be longer than " + std::to_string(most));
    }
    // Too long a rope is logged and then cut to the limit. NaN and infinity become the shortest
    // length, as clamp would let NaN through.
    restLength = std::clamp(std::isfinite(length) ? length : ShortestRope, ShortestRope, most);
    if (!positions.empty())
    {
        // The small tolerance keeps rounding from adding a segment: a quotient of 3.00001 gives 3,
        // not 4. LayOut must count the same way.
        const auto segments = std::size_t(std::max(1.0f, std::ceil(restLength / settings.spacing - 1e-4f)));
        Resize(segments);
    }
}

float Rope::Length() const
{
    float length = 0.0f;
    for (std::size_t i = 1; i < positions.size(); ++i)
    {
        length += glm::distance(positions[i - 1], positions[i]);
    }
    return length;
}

float Rope::Stretch() const
{
    return positions.size() < 2 ? 0.0f : Length() / restLength - 1.0f;
}

float Rope::KineticEnergy() const
{
    float energy = 0.0f;
    for (const Vec3& v : velocities)
    {
        energy += 0.5f * settings.particleMass * glm::dot(v, v);
    }
    return energy;
}

Vec3 Rope::EndPoint(const Attachment& attachment, RopeEnd end) const
{
    // A live body decides, then the end's current particle, then the node when no particles exist
    // yet. The local point is rotated but not scaled.
    if (const RigidBody* body = attachment.attached ? attachment.body.Get() : nullptr)
    {
        return body->Position() + body->Rotation() * attachment.localPoint;
    }
    if (!positions.empty())
    {
        return end == RopeEnd::First ? positions.front() : positions.back();
    }
    return GetNode()->Position();
}

void Rope::LayOut()
{
    const auto segments = std::size_t(std::max(1.0f, std::ceil(restLength / settings.spacing - 1e-4f)));
    // The cursor segment takes the remainder: 1.05 units at a spacing of 0.1 make 11 segments, ten
    // of 0.1 and a first one of 0.05.
    cursorRest = restLength - float(segments - 1) * settings.spacing;
    // A free first extremity starts at the rope's node, a free second one a rope's length along the
    // node's forward axis from the first.
    const Vec3 first = EndPoint(ends[0], RopeEnd::First);
    Vec3 second = ends[1].attached ? EndPoint(ends[1], RopeEnd::Second) : first + GetNode()->Forward() * restLength;
    if (glm::distance(first, second) < 1e-4f)
    {
        // Both extremities in one place: hang the rope from them, folded in two.
        second = first - Vec3(0.0f, 0.5f * restLength, 0.0f);
    }
    positions.resize(segments + 1);
    velocities.assign(segments + 1, Vec3(0.0f));
    for (std::size_t i = 0; i <= segments; ++i)
    {
        positions[i] = glm::mix(first, second, float(i) / float(segments));
    }
    if (ends[1].attached)
    {
        // The fold above may have moved `second` off the body, so the last particle is put back on
        // its attachment point.
        positions.back() = EndPoint(ends[1], RopeEnd::Second);
    }
}

void Rope::Resize(std::size_t segments)
{
    cursorRest = restLength - float(segments - 1) * settings.spacing;
    // Rope goes in and out between the first extremity and the particle after it; new particles are
    // spread along that segment, the old neighbour one spacing away from them where there is room.
    const std::size_t added = segments > positions.size() - 1 ? segments - (positions.size() - 1) : 0;
    if (added > 0)
    {
        const Vec3 from = positions[0];
        const Vec3 to = positions[1];
        const Vec3 fromVelocity = velocities[0];
        const Vec3 toVelocity = velocities[1];
        const float length = glm::distance(from, to);
        // The share of the old segment left over once each new particle has one spacing. Adding
        // one at spacing 0.1 to a segment 0.3 long gives room 2/3 and t = 1/3, so it lands 0.1
        // from the first extremity. In a segment only 0.1 long, room is 0 and it starts on the
        // extremity itself.
        const float room = std::max(0.0f, 1.0f - float(added) * settings.spacing / std::max(length, 1e-6f));
        positions.insert(positions.begin() + 1, added, Vec3(0.0f));
        velocities.insert(velocities.begin() + 1, added, Vec3(0.0f));
        for (std::size_t k = 0; k < added; ++k)
        {
            // k = 0 is nearest the first extremity.
            const float t = room * float(k + 1) / float(added + 1) + (1.0f - room) * float(k) / float(added);
            positions[k + 1] = glm::mix(from, to, std::min(t, 1.0f));
            velocities[k + 1] = glm::mix(fromVelocity, toVelocity, std::min(t, 1.0f));
        }
    }
    // Reeling in drops the first extremity's neighbour, so both end particles survive; callers
    // pass at least one segment.
    while (positions.size() - 1 > segments)
    {
        positions.erase(positions.begin() + 1);
        velocities.erase(velocities.begin() + 1);
    }
}

void Rope::Simulate(float dt)
{
    if (!IsActiveAndEnabled() || !world)
    {
        return;
    }
    if (positions.empty())
    {
        LayOut();
    }
    std::vector<detail::RopeBody>& bodies = stepBodies;
    // Entries carry the impulse already spent, so each step must start from an empty list.
    bodies.clear();
    detail::RopeEndState states[2];
    for (int e = 0; e < 2; ++e)
    {
        Attachment& attachment = ends[e];
        RigidBody* body = attachment.attached ? attachment.body.Get() : nullptr;
        if (attachment.attached && !body)
        {
            attachment.attached = false; // its body was destroyed: the extremity hangs free
        }
        if (!attachment.attached)
        {
            attachment.hasPrevious = false;
            continue;
        }
        // The rope steps over the coming physics step: a kinematic body has been placed where it goes
        // in it, a dynamic one is on its way there.
        const Vec3 point = EndPoint(attachment, RopeEnd(e));
        states[e].attached = true;
        if (body->IsKinematic() || !body->IsSimulated())
        {
            // A body moved by placement sweeps from last step's point to its present one. Just
            // after attaching there is no earlier point, so it starts where it ends.
            states[e].start = attachment.hasPrevious ? attachment.previousPoint : point;
            states[e].end = point;
        }
        else
        {
            states[e].start = point;
            // Predicts the coming step with gravity added to the velocity first: from rest under a
            // gravity of -10 and dt 0.02, the point drops 0.2 * 0.02 = 0.004.
            states[e].end = point + (body->PointVelocity(point) + world->Gravity() * dt) * dt;
        }
        states[e].velocity = body->IsSimulated() ? body->PointVelocity(point) : Vec3(0.0f);
        attachment.previousPoint = point;
        attachment.hasPrevious = true;
        // Other bodies keep index -1: they hold the rope, but it does not move them.
        if (body->IsSimulated() && Gives(*body))
        {
            states[e].body = BodyIndex(bodies, *body, settings.maxPullAcceleration, dt);
        }
    }
    // May append to the same body list. The end states stay valid because they hold indices, not
    // pointers.
    GatherObstacles(dt);
    solver.Step(settings, dt, world->Gravity(), cursorRest, positions, velocities, states, bodies, obstacles);
    for (const detail::RopeBody& body : bodies)
    {
        if (body.impulse != Vec3(0.0f) || body.angularImpulse != Vec3(0.0f))
        {
            // The solver's impulses are positional, mass times distance; dividing by dt turns them
            // into mass times velocity.
            body.body->AddImpulse(body.impulse / dt);
            body.body->AddAngularImpulse(body.angularImpulse / dt);
        }
    }
}

void Rope::GatherObstacles(float dt)
{
    obstacles.clear();
    if (!settings.collisions)
    {
        return;
    }
    // Reads the first particle, so the rope must be laid out before this runs.
    Bounds reach{positions[0], positions[0]};
    float fastest = 0.0f;
    for (std::size_t i = 0; i < positions.size(); ++i)
    {
        reach.min = glm::min(reach.min, positions[i]);
        reach.max = glm::max(reach.max, positions[i]);
        fastest = std::max(fastest, glm::dot(velocities[i], velocities[i]));
    }
    // Bounding boxes of moving bodies may be a step behind: look a little wider.
    const Vec3 margin(settings.particleRadius + std::sqrt(fastest) * dt + 0.5f);
    reach.min -= margin;
    reach.max += margin;
    colliders.clear();
    world->OverlapBounds(reach, colliders, world->CollisionMask(GetNode()->Layer()));
    const RigidBody* held[2] = {AttachedBody(RopeEnd::First), AttachedBody(RopeEnd::Second)};
    for (Collider* collider : colliders)
    {
        RigidBody* body = collider->AttachedBody();
        // Colliders of the bodies holding the rope are left out, as the attachment would otherwise
        // compete with being pushed out of them.
        if (body && (body == held[0] || body == held[1]))
        {
            continue;
        }
        detail::ParticleObstacle obstacle;
        obstacle.geometry = collider->WorldGeometry();
        obstacle.bounds = collider->WorldBounds();
        obstacle.Prepare();
        if (body)
        {
            // Set even for bodies that do not give, so that friction follows a moving kinematic
            // one. A collider without a body keeps zero velocity and index -1.
            obstacle.velocity = body->Velocity();
            if (Gives(*body))
            {
                obstacle.body = BodyIndex(stepBodies, *body, settings.maxPullAcceleration, dt);
            }
        }
        obstacles.push_back(obstacle);
    }
}

} // namespace engine
