#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"

namespace engine
{

class PhysicsWorld;
class RigidBody;

class Collider;

namespace detail
{
class RopeSolver;
class RopeScratch;
struct RopeBody;
struct ParticleObstacle;
} // namespace detail

/// The two extremities of a rope. The cursor, where rope is paid out and reeled in, sits next to the
/// first.
enum class RopeEnd
{
    First,
    Second,
};

struct RopeSettings
{
    /// Units of rope between the two extremities.
    float restLength = 1.0f;
    /// Rest distance between neighbouring particles; raised to Rope::LeastSpacing(substeps) if shorter.
    float spacing = 0.1f;
    /// Solver passes per physics step; each one solves the whole chain at once.
    int substeps = 4;
    /// Kilograms per particle.
    float particleMass = 0.02f;
    /// Particles are spheres of this radius when they meet colliders.
    float particleRadius = 0.05f;
    /// Fraction of the particles' velocity lost per second.
    float damping = 0.5f;
    /// Friction between particles and colliders.
    float friction = 0.4f;
    /// Give of each segment under tension (metres per newton, XPBD compliance); 0 is inextensible.
    float compliance = 0.0f;
    /// The most a rope speeds up a body it pulls, in units per second per second: a rope much
    /// shorter than the distance between its bodies drags them together at this rate at most.
    float maxPullAcceleration = 50.0f;
    /// The fastest a rope draws its two bodies together, in units per second.
    float maxPullSpeed = 25.0f;
    /// Particles collide with the physics world's solid colliders (on the layers the rope node's
    /// layer meets), except those of the bodies the rope is attached to.
    bool collisions = true;
};

/// A rope of particles about `spacing` apart, simulated by extended position-based dynamics in
/// every physics step. Each extremity may be attached to a rigid body at a point in the body's node
/// frame; the coupling goes both ways: the rope pulls dynamic bodies towards its rest length (by
/// their inverse mass at the attachment point) and is held by them. Kinematic bodies, and bodies
/// whose RopeBodyProxy is kinematic for particles, are never moved by the rope. A rope shorter than
/// the distance between its bodies pulls them together.
///
/// The rest length changes at the cursor next to the first extremity: particles are added or removed
/// there. A rope simulates while it is active and enabled, in the current physics world; its
/// particles are laid out in a straight line between its extremities the first time it steps (a free
/// first extremity at the rope's node, a free second one along the node's forward axis).
class Rope final : public Component
{
public:
    explicit Rope(RopeSettings settings = {});
    ~Rope() override;

    /// The shortest segment a rope of `substeps` takes: 0.2 / substeps (0.2 at one, 0.1 at two), and never under
    /// 0.05. In one substep neighbouring particles move against each other by a part of a segment that grows as
    /// segments get shorter; once that nears a segment, the chain's solve (exact only for small moves) no longer
    /// takes the stretch out of them. Measured on ropes draped over crates from swaying anchors: 0.05 keeps every
    /// segment within 1% at 4 and at 8 substeps, 0.04 does not at 4, nor 0.025 at 8 (6.8%). The particles' radius
    /// is not what limits it: overlapping particles are fine, and thinner particles make it worse, not better.
    static float LeastSpacing(int substeps);

    /// Attaches an extremity to `body` at `localPoint` (node frame, unscaled); the extremity's
    /// particle moves there at once. A null body detaches it.
    void Attach(RopeEnd end, RigidBody* body, Vec3 localPoint = Vec3(0.0f));
    void Detach(RopeEnd end) { Attach(end, nullptr); }
    /// The body an extremity is attached to, or null (also once that body is destroyed).
    RigidBody* AttachedBody(RopeEnd end) const;

    float RestLength() const { return restLength; }
    /// Pays out or reels in at the cursor. Lengths below 0.001 are raised to it.
    void SetRestLength(float length);
    /// Length along the particles now.
    float Length() const;
    /// Length / RestLength - 1: the mean stretch of the rope (0 when exactly at rest length, negative when slack).
    float Stretch() const;

    /// Particle positions in world space, first extremity first; empty until the rope first steps.
    const std::vector<Vec3>& Positions() const { return positions; }
    std::size_t ParticleCount() const { return positions.size(); }
    /// Kinetic energy of the particles, in joules.
    float KineticEnergy() const;

    const RopeSettings& Settings() const { return settings; }

    /// One step of `dt` seconds; the physics world calls it in each step before it moves its bodies.
    void Simulate(float dt);

private:
    struct Attachment
    {
        Ref<RigidBody> body;
        Vec3 localPoint{0.0f};
        bool attached = false;
        Vec3 previousPoint{0.0f};
        bool hasPrevious = false;
    };

    void OnEnable() override;
    void OnDisable() override;
    void Subscribe();
    void Unsubscribe();
    void OnWorldDestroyed();

    void GatherObstacles(float dt);
    void LayOut();
    void Resize(std::size_t segments);
    Vec3 EndPoint(const Attachment& attachment, RopeEnd end) const;

    RopeSettings settings;
    float restLength;
    /// Rest length of segment 0, the cursor's, between 0 and `spacing`; the others are `spacing`.
    float cursorRest = 0.0f;
    Attachment ends[2];
    PhysicsWorld* world = nullptr;
    /// The solver and the lists, handed on to the next rope made when this one goes.
    std::unique_ptr<detail::RopeScratch> scratch;
    std::vector<Vec3>& positions;
    std::vector<Vec3>& velocities;
    detail::RopeSolver& solver;
    // Scratch of one step, kept to spare allocations.
    std::vector<detail::RopeBody>& stepBodies;
    std::vector<detail::ParticleObstacle>& obstacles;
    std::vector<Collider*>& colliders;
};

} // namespace engine
