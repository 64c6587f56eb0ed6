#pragma once

// The distance constraints of a rope's particle chain, solved together. For engine/rope sources only.

#include <cstddef>
#include <vector>

#include "engine/core/math.h"

namespace engine::detail
{

struct RopeBody;

/// What holds an extremity of the chain in one solve.
struct ChainEnd
{
    /// Held in place (attached to something): it moves only with `body`, if it has one.
    bool held = false;
    /// A body the extremity pulls and is pulled by, or null.
    RopeBody* body = nullptr;
    /// The body's point the extremity is attached to, before anything the rope did to it this step.
    Vec3 point{0.0f};
};

/// How one solve goes.
struct ChainSolve
{
    /// Rest length of segment 0, the cursor's, and of every other segment; both times `scale`.
    float cursorRest = 0.0f;
    float spacing = 0.1f;
    float scale = 1.0f;
    /// XPBD compliance over the substep squared.
    float compliance = 0.0f;
    float particleInverseMass = 1.0f;
    /// The fastest a pulled body's point may be made to move along the pull.
    float maxPullSpeed = 25.0f;
    /// The most solves of the chain, each once the last left a segment stretched.
    int passes = 3;
    /// Whether particles resting on colliders slide along them (else they are free in the solve).
    bool slide = true;
};

/// One position-level solve of every segment of a particle chain at once. The segments' multipliers come out
/// of one tridiagonal system, so that a chain of any number of particles is put back to length in one go (a
/// sweep of one segment at a time needs passes in proportion to the particle count for that).
///
/// Each particle weighs in with a 3x3 inverse mass: free particles move any way; a particle resting on a
/// collider only slides along it, so that a rope pulled across an edge takes its length from its ends, not by
/// sinking into the edge; an extremity attached to a body moves as the body's point does (its mass and
/// inertia), so that the body is pulled by the whole rope, however it lies; a held one does not move. A contact
/// that the rope pulls away from its surface, and a segment at or under its rest length that would push, are let
/// go and the chain solved again without them. The solve is repeated (a Newton iteration) while a segment is left
/// stretched, and each pass's move is cut short where the whole of it would leave the chain longer.
class RopeChain
{
public:
    /// Solves `x`'s chain. `contacts` holds for each particle the outward normal of the surface it rests on, or
    /// zero; `pressed` receives for each how deep the rope would have pressed it into that surface. Pushes the
    /// ends' bodies (within their budgets) and places the extremities where the bodies go.
    void Solve(std::vector<Vec3>& x, const std::vector<Vec3>& contacts, std::vector<float>& pressed,
               const ChainEnd (&ends)[2], const ChainSolve& solve);
    /// Forgets the chain it solved (keeping its lists' room).
    void Reset() { weight.clear(); }
    /// Length along the particles as the last solve left them.
    float Length() const { return length; }

private:
    /// Lengths, directions and errors of the segments, which carry load (`loaded` when any does) and the most any
    /// is stretched, as a part of its rest length; returns the sum of the squared stretches.
    float Measure(const std::vector<Vec3>& x, const ChainSolve& solve, float& worst);
    /// Moves the chain by the solution, or by a part of it where all of it would not shorten the chain; false
    /// when no part does.
    bool Advance(std::vector<Vec3>& x, std::vector<float>& pressed, const ChainSolve& solve, float& merit,
                 float& worst);
    void Weigh(const std::vector<Vec3>& contacts, const ChainSolve& solve);
    void WeighEnds(const ChainEnd (&ends)[2]);
    /// The body an extremity pulls, or null.
    Vec3 ApplyBody(std::size_t i, Vec3 v) const;
    /// Solves for the multipliers, sweeping forward again from row `from` only.
    void SolveTridiagonal(float compliance, std::size_t from);
    /// Lets go of what the last solve found pushing; returns the first row of the system that changed (the
    /// segment count when none did).
    std::size_t LetGo(const std::vector<Vec3>& contacts);
    /// The positional impulse the segments' solution gives particle `i`.
    Vec3 Impulse(std::size_t i) const;
    /// Each particle's move by the solution (`delta`, the impulse for an extremity on a body), and how deep it
    /// presses the particle into its surface (`press`).
    void Direct();
    /// Moves the particles from `start` by `share` of their moves (and pushes the bodies), and measures the chain
    /// there (as Measure).
    float Move(std::vector<Vec3>& x, float share, const ChainSolve& solve, float& worst);

    /// Measures segment after segment.
    class Gauge
    {
    public:
        Gauge(RopeChain& chain, const ChainSolve& solve);
        [[gnu::always_inline]] inline void Segment(std::size_t j, Vec3 from, Vec3 to);
        float Finish(RopeChain& chain, float& worst) const;

    private:
        Vec3* normal;
        float* error;
        unsigned char* active;
        float rests[2];
        float inverseRests[2];
        float slack[2];
        float most = 0.0f;
        float squares = 0.0f;
        float total = 0.0f;
        bool any = false;
    };

    std::size_t count = 0;
    /// Each particle's inverse mass is weight * (I - slide slide^T): slide is the normal of the surface it
    /// slides on, or zero. Held extremities and those of bodies weigh nothing here; a body's own weight is used.
    std::vector<float> weight;
    std::vector<Vec3> slide;
    /// Whether any particle slides on a surface.
    bool sliding = false;
    std::vector<Vec3> normal;
    std::vector<float> error;
    /// The forward sweep: its factors, right-hand sides and the rows' couplings to the next.
    std::vector<float> forward;
    std::vector<float> swept;
    std::vector<float> upper;
    std::vector<float> solution;
    std::vector<unsigned char> active;
    bool loaded = false;
    float length = 0.0f;
    /// Whether the last solve found a segment at or under its rest length pushing.
    bool pushing = false;
    std::vector<Vec3> delta;
    std::vector<float> press;
    std::vector<Vec3> start;
    float particleInverseMass = 1.0f;
    RopeBody* bodies[2] = {nullptr, nullptr};
    Vec3 points[2]{};
};

} // namespace engine::detail
