#pragma once

// The rope's step: extended position-based dynamics on a chain of particles, solved as a whole by
// one tridiagonal solve of its chain per substep (RopeChain), coupled both ways to rigid bodies. For engine/rope sources only.

#include <cstddef>
#include <vector>

#include "engine/core/math.h"
#include "engine/physics/bounds.h"
#include "engine/rope/detail/rope_chain.h"
#include "engine/physics/collider_geometry.h"

#include <glm/mat3x3.hpp>

namespace engine
{
class RigidBody;
struct RopeSettings;
} // namespace engine

namespace engine::detail
{

/// A body the rope acts on during one step, and the positional impulse (kilogram metres) it has
/// given it so far. Bodies out of budget no longer move for the rope.
struct RopeBody
{
    RigidBody* body = nullptr;
    float inverseMass = 0.0f;
    glm::mat3 inverseInertia{0.0f};
    Vec3 centerOfMass{0.0f};
    /// The most |impulse| may grow to in this step (the pull acceleration cap).
    float budget = 0.0f;
    Vec3 impulse{0.0f};
    Vec3 angularImpulse{0.0f};
    /// As the step began, and the step's length.
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};
    float step = 0.02f;

    bool Saturated() const { return glm::length(impulse) >= budget; }
    /// How far the impulse given so far moves the body's material at `point`.
    Vec3 Displacement(Vec3 point) const;
    /// Generalised inverse mass at `point` along the unit `direction`.
    float InverseMassAt(Vec3 point, Vec3 direction) const;
    /// Adds a positional impulse at `point`, cut down to what the budget leaves and so that the
    /// material there moves no faster than maxSpeed along the push.
    void Push(Vec3 push, Vec3 point, float maxSpeed);
};

/// An extremity during one step: where its body point was at the step's start and is at its end.
struct RopeEndState
{
    bool attached = false;
    /// Index into the step's bodies; -1 for a point that does not give (kinematic, static).
    int body = -1;
    Vec3 start{0.0f};
    Vec3 end{0.0f};
    /// Of the body's material at the point, as the step begins.
    Vec3 velocity{0.0f};
};

/// A collider particles may meet in this step. `body` indexes the step's bodies, -1 if it does not give.
struct ParticleObstacle
{
    ColliderGeometry geometry;
    Bounds bounds;
    int body = -1;
    /// Of the collider's body, for friction.
    Vec3 velocity{0.0f};
    /// Worked out by Prepare from the geometry.
    glm::mat3 toWorld{1.0f};
    glm::mat3 toLocal{1.0f};
    Vec3 axis{0.0f, 1.0f, 0.0f};
    bool aligned = true;

    void Prepare();
};

class RopeSolver
{
public:
    /// Forgets the rope it stepped (keeping its lists' room), for another rope.
    void Reset();

    /// Advances the particles by `dt`. The first cursor segment rests at `cursorRest`, the others at
    /// the settings' spacing.
    void Step(const RopeSettings& settings, float dt, Vec3 gravity, float cursorRest, std::vector<Vec3>& positions,
              std::vector<Vec3>& velocities, const RopeEndState (&ends)[2], std::vector<RopeBody>& bodies,
              const std::vector<ParticleObstacle>& obstacles);

private:
    void FindCandidates(const RopeSettings& settings, float dt, const std::vector<Vec3>& positions,
                        const std::vector<Vec3>& velocities, const std::vector<ParticleObstacle>& obstacles);
    /// Loaded, the chain is solved to length and its particles resting on colliders slide along them.
    void SolveChain(const RopeSettings& settings, std::vector<Vec3>& x, float cursorRest, float compliance,
                    const RopeEndState (&ends)[2], std::vector<RopeBody>& bodies, bool loaded);
    /// Pulls the bodies when the rope is too long; true when it did.
    bool TieEnds(std::vector<Vec3>& x, float restLength, float compliance, float maxPullSpeed, float dt,
                 const RopeEndState (&ends)[2], std::vector<RopeBody>& bodies, bool alongPath);
    /// Puts particles out of the colliders, with friction; insideOnly, only those whose centre is inside one.
    void Collide(const RopeSettings& settings, std::vector<Vec3>& x, const RopeEndState (&ends)[2],
                 const std::vector<ParticleObstacle>& obstacles, std::vector<RopeBody>& bodies, float h,
                 bool insideOnly);

    RopeChain chain;
    std::vector<Vec3> previous;
    /// For each particle, the outward normal of the collider it last touched, or zero; kept from substep to
    /// substep (and step to step while the particle count holds).
    std::vector<Vec3> contacts;
    /// How deep the last chain solve would have pressed each particle into its collider.
    std::vector<float> pressed;
    /// Obstacles near each particle: candidateIndex[candidateStart[i]] .. [candidateStart[i + 1]].
    std::vector<std::size_t> candidateStart;
    std::vector<int> candidateIndex;
    float particleInverseMass = 0.0f;
    /// Where each attached extremity's body point is in the current substep, before the rope moves it.
    Vec3 endBase[2]{};
};

/// Signed distance from `point` to the obstacle's surface (negative inside) and the outward normal.
float SignedDistance(const ParticleObstacle& obstacle, Vec3 point, Vec3& normal);

} // namespace engine::detail
