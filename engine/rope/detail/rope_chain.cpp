#include "engine/rope/detail/rope_chain.h"

#include <algorithm>
#include <cmath>

#include "engine/rope/detail/rope_solver.h"

namespace engine::detail
{

namespace
{

/// Keeps the chain's matrix well away from singular when both extremities are held apart farther than the rope
/// reaches: the uniform stretch cannot be taken out then, and must not blow up.
constexpr float Regularisation = 1e-4f;
/// A segment whose particles can hardly move along it (both sliding on a surface it stands across) is given
/// this part of a free particle's weight, so that it cannot throw them sideways.
constexpr float LeastSlidingWeight = 0.1f;
/// Segments shorter than their rest length by more than this fraction of it are slack.
constexpr float SlackTolerance = 0.02f;
/// The chain is solved again, up to the solve's passes in all, while a segment is longer than its rest length by
/// more than this fraction of it. One solve is exact for the linearised chain; the passes take out what the
/// linearisation and the segments let go (pushing ones) leave.
constexpr float StretchTolerance = 0.002f;
/// A chain no segment of which is stretched by more than this fraction of its rest length is left as it is.
constexpr float SkipTolerance = 0.004f;
/// The most times a pass lets go of what pushes and solves the chain again.
constexpr int MostLetGoes = 2;
/// The most times a pass's move is halved before the pass gives up.
constexpr int MostHalvings = 3;

} // namespace

RopeChain::Gauge::Gauge(RopeChain& chain, const ChainSolve& solve)
    : normal(chain.normal.data()), error(chain.error.data()), active(chain.active.data()),
      rests{solve.cursorRest * solve.scale, solve.spacing * solve.scale},
      // The cursor's segment may rest at any length down to nothing: its stretch is reckoned against half a
      // spacing at least, so that a short one is not held to a tolerance finer than the others'.
      inverseRests{1.0f / std::max({rests[0], 0.5f * rests[1], 1e-9f}), 1.0f / std::max(rests[1], 1e-9f)},
      slack{rests[0] * (1.0f - SlackTolerance), rests[1] * (1.0f - SlackTolerance)}
{
}

inline void RopeChain::Gauge::Segment(std::size_t j, Vec3 from, Vec3 to)
{
    // Segments at or near their rest length carry the load; slack ones do nothing.
    const Vec3 d = to - from;
    const float length = std::sqrt(glm::dot(d, d));
    const int kind = j == 0 ? 0 : 1;
    const bool near = length > 1e-7f && length > slack[kind];
    active[j] = near;
    normal[j] = length > 1e-7f ? d * (1.0f / length) : Vec3(0.0f);
    const float e = length - rests[kind];
    error[j] = e;
    total += length;
    any = any || near;
    const float over = std::max(e, 0.0f);
    squares += over * over;
    most = std::max(most, over * inverseRests[kind]);
}

float RopeChain::Gauge::Finish(RopeChain& chain, float& worst) const
{
    worst = most;
    chain.loaded = any;
    chain.length = total;
    return squares;
}

void RopeChain::Solve(std::vector<Vec3>& x, const std::vector<Vec3>& contacts, std::vector<float>& pressed,
                      const ChainEnd (&ends)[2], const ChainSolve& solve)
{
    count = x.size();
    const std::size_t m = count - 1;
    normal.resize(m);
    error.resize(m);
    forward.resize(m);
    swept.resize(m);
    upper.resize(m);
    solution.resize(m);
    // One more, never active: the row after the last couples to nothing.
    active.resize(count);
    active[m] = 0;
    delta.resize(count);
    press.resize(count);
    start.resize(count);
    pressed.assign(count, 0.0f);
    Weigh(contacts, solve);
    float worst = 0.0f;
    float merit = Measure(x, solve, worst);
    for (int pass = 0; pass < solve.passes; ++pass)
    {
        if (!loaded || worst <= (pass == 0 ? SkipTolerance : StretchTolerance))
        {
            return;
        }
        WeighEnds(ends);
        if (count == 2 && weight[0] <= 0.0f && weight[1] <= 0.0f && !bodies[0] && !bodies[1])
        {
            return;
        }
        // What pushes is let go and the chain solved again without it, until nothing pushes.
        SolveTridiagonal(solve.compliance, 0);
        for (int round = 0; round < MostLetGoes; ++round)
        {
            const std::size_t changed = LetGo(contacts);
            if (changed >= count - 1)
            {
                break;
            }
            SolveTridiagonal(solve.compliance, changed);
        }
        Direct();
        if (!Advance(x, pressed, solve, merit, worst))
        {
            return;
        }
    }
}

bool RopeChain::Advance(std::vector<Vec3>& x, std::vector<float>& pressed, const ChainSolve& solve, float& merit,
                        float& worst)
{
    // The solve is exact for the chain linearised where it stands; far from it (a chain nearly straight and
    // stretched, where taking out the stretch asks for large sideways moves) the whole move can overshoot and
    // leave the chain longer than it was, whipping it. The move is then halved until it shortens the chain.
    std::copy(x.begin(), x.end(), start.begin());
    RopeBody saved[2];
    for (int e = 0; e < 2; ++e)
    {
        if (bodies[e])
        {
            saved[e] = *bodies[e];
        }
    }
    const float lengthBefore = length;
    float share = 1.0f;
    for (int attempt = 0; attempt <= MostHalvings; ++attempt)
    {
        float trialWorst = 0.0f;
        const float trial = Move(x, share, solve, trialWorst);
        if (trial < merit)
        {
            merit = trial;
            worst = trialWorst;
            for (std::size_t i = 0; i < count; ++i)
            {
                pressed[i] += share * press[i];
            }
            return true;
        }
        for (int e = 0; e < 2; ++e)
        {
            if (bodies[e])
            {
                *bodies[e] = saved[e];
            }
        }
        std::copy(start.begin(), start.end(), x.begin());
        share *= 0.5f;
    }
    length = lengthBefore;
    return false;
}

float RopeChain::Measure(const std::vector<Vec3>& x, const ChainSolve& solve, float& worst)
{
    Gauge gauge(*this, solve);
    const Vec3* p = x.data();
    for (std::size_t j = 0; j + 1 < count; ++j)
    {
        gauge.Segment(j, p[j], p[j + 1]);
    }
    return gauge.Finish(*this, worst);
}

void RopeChain::Weigh(const std::vector<Vec3>& contacts, const ChainSolve& solve)
{
    if (weight.size() != count || particleInverseMass != solve.particleInverseMass)
    {
        particleInverseMass = solve.particleInverseMass;
        weight.assign(count, particleInverseMass);
    }
    // The extremities weigh in again in each pass (WeighEnds).
    weight.front() = weight.back() = particleInverseMass;
    sliding = solve.slide && std::any_of(contacts.begin(), contacts.end(), [](Vec3 c) { return c != Vec3(0.0f); });
    if (sliding)
    {
        slide.assign(contacts.begin(), contacts.end());
    }
    else
    {
        slide.assign(count, Vec3(0.0f));
    }
}

void RopeChain::WeighEnds(const ChainEnd (&ends)[2])
{
    // A body out of budget no longer gives: from then on it holds its extremity.
    const std::size_t endIndex[2] = {0, count - 1};
    for (int e = 0; e < 2; ++e)
    {
        bodies[e] = nullptr;
        if (!ends[e].held)
        {
            continue;
        }
        // Only a body held by something that does not give moves in the chain's solve: two bodies are drawn
        // together by the pull between the extremities alone (TieEnds), and a body holding both extremities is
        // not pulled at all, the rope only hangs from it.
        RopeBody* body = ends[e].body;
        const bool otherGives = ends[1 - e].body != nullptr;
        if (body && !otherGives && !body->Saturated())
        {
            bodies[e] = body;
            points[e] = ends[e].point;
        }
        weight[endIndex[e]] = 0.0f;
        slide[endIndex[e]] = Vec3(0.0f);
    }
}

Vec3 RopeChain::ApplyBody(std::size_t i, Vec3 v) const
{
    const int e = i == 0 ? 0 : 1;
    const RopeBody& body = *bodies[e];
    const Vec3 arm = points[e] - body.centerOfMass;
    return v * body.inverseMass + glm::cross(body.inverseInertia * glm::cross(arm, v), arm);
}

Vec3 RopeChain::Impulse(std::size_t i) const
{
    Vec3 impulse(0.0f);
    if (i > 0)
    {
        impulse += normal[i - 1] * solution[i - 1];
    }
    if (i + 1 < count)
    {
        impulse -= normal[i] * solution[i];
    }
    return impulse;
}

std::size_t RopeChain::LetGo(const std::vector<Vec3>& contacts)
{
    // A rope never pushes, and a rope pulled off a surface leaves it. Row j of the system holds segment j and
    // its coupling to segment j + 1 through particle j + 1: what changes at segment or particle k changes the
    // rows from k - 1 on.
    const std::size_t m = count - 1;
    std::size_t first = m;
    for (std::size_t j = 0; pushing && j < m; ++j)
    {
        if (active[j] && solution[j] > 0.0f && error[j] <= 0.0f)
        {
            active[j] = false;
            first = std::min(first, j == 0 ? 0 : j - 1);
        }
    }
    for (std::size_t i = 0; sliding && i < count; ++i)
    {
        if (slide[i] != Vec3(0.0f) && glm::dot(Impulse(i), contacts[i]) > 0.0f)
        {
            slide[i] = Vec3(0.0f);
            first = std::min(first, i == 0 ? 0 : i - 1);
        }
    }
    return first;
}

void RopeChain::Direct()
{
    const std::size_t m = count - 1;
    float* lambda = solution.data();
    const unsigned char* on = active.data();
    for (std::size_t j = 0; j < m; ++j)
    {
        lambda[j] = on[j] ? std::min(lambda[j], 0.0f) : 0.0f;
    }
    // Each particle is moved by what its two segments give it, through its inverse mass. A particle sliding on a
    // surface moves along it only (its slide is the surface's normal, else zero); how far the rope would have
    // pressed it into the surface is what friction there holds against.
    const Vec3* n = normal.data();
    const float* w = weight.data();
    const Vec3* c = slide.data();
    Vec3* move = delta.data();
    float* into = press.data();
    Vec3 fromBefore(0.0f);
    for (std::size_t i = 0; i < m; ++i)
    {
        const Vec3 fromAfter = n[i] * lambda[i];
        const Vec3 impulse = fromBefore - fromAfter;
        fromBefore = fromAfter;
        const float along = glm::dot(impulse, c[i]);
        into[i] = w[i] * std::max(0.0f, -along);
        move[i] = (impulse - c[i] * along) * w[i];
    }
    move[m] = fromBefore * w[m];
    into[m] = 0.0f;
    // An extremity on a body keeps its impulse, for the body.
    if (bodies[0])
    {
        move[0] = -n[0] * lambda[0];
        into[0] = 0.0f;
    }
    if (bodies[1])
    {
        move[m] = fromBefore;
    }
}

float RopeChain::Move(std::vector<Vec3>& x, float share, const ChainSolve& solve, float& worst)
{
    Vec3* p = x.data();
    const Vec3* move = delta.data();
    // An extremity on a body goes where the body's point is pushed to.
    bool onBody[2] = {false, false};
    for (int e = 0; e < 2; ++e)
    {
        if (RopeBody* body = bodies[e])
        {
            const std::size_t i = e == 0 ? 0 : count - 1;
            body->Push(move[i] * share, points[e], solve.maxPullSpeed);
            p[i] = points[e] + body->Displacement(points[e]);
            onBody[e] = true;
        }
    }
    // The chain is measured as it goes: each segment once both its particles have moved.
    Gauge gauge(*this, solve);
    if (!onBody[0])
    {
        p[0] += move[0] * share;
    }
    const std::size_t last = count - 1;
    for (std::size_t i = 1; i < last; ++i)
    {
        p[i] += move[i] * share;
        gauge.Segment(i - 1, p[i - 1], p[i]);
    }
    if (!onBody[1])
    {
        p[last] += move[last] * share;
    }
    gauge.Segment(last - 1, p[last - 1], p[last]);
    return gauge.Finish(*this, worst);
}

void RopeChain::SolveTridiagonal(float compliance, std::size_t from)
{
    // (J W J^T + compliance) lambda = -C over the active segments, W the particles' 3x3 inverse masses: the
    // matrix is built as the forward sweep goes, then one backward sweep. A free particle's W is w I, a
    // sliding one's w (I - c c^T) (c is zero for the others), an extremity's that of its body's point along the
    // segment (or nothing, held).
    const std::size_t m = count - 1;
    const Vec3* n = normal.data();
    float* w = weight.data();
    const Vec3* c = slide.data();
    const float* e = error.data();
    const unsigned char* on = active.data();
    float* f = forward.data();
    float* g = swept.data();
    float* u = upper.data();
    float* lambda = solution.data();
    const float leastSliding = LeastSlidingWeight * particleInverseMass;
    const float grow = 1.0f + Regularisation;
    // A held extremity weighs nothing; one on a body weighs what the body's point does along its segment.
    if (bodies[0])
    {
        w[0] = glm::dot(n[0], ApplyBody(0, n[0]));
    }
    if (bodies[1])
    {
        w[m] = glm::dot(n[m - 1], ApplyBody(m, n[m - 1]));
    }
    // The forward sweep up to `from` is that of the last solve.
    float previousUpper = from > 0 ? u[from - 1] : 0.0f;
    float previousForward = from > 0 ? f[from - 1] : 0.0f;
    float previousSolution = from > 0 ? g[from - 1] : 0.0f;
    for (std::size_t j = from; j < m; ++j)
    {
        if (!on[j])
        {
            // A slack segment: nothing to solve, and it couples nothing.
            f[j] = g[j] = u[j] = 0.0f;
            previousUpper = previousForward = previousSolution = 0.0f;
            continue;
        }
        const Vec3 here = n[j];
        const float along0 = glm::dot(c[j], here);
        const float along1 = glm::dot(c[j + 1], here);
        float diagonal = (w[j] * (1.0f - along0 * along0) + w[j + 1] * (1.0f - along1 * along1)) * grow;
        if (along0 != 0.0f || along1 != 0.0f)
        {
            diagonal = std::max(diagonal, leastSliding);
        }
        diagonal += compliance + 1e-12f;
        float up = 0.0f;
        if (on[j + 1])
        {
            // Particle j + 1 is inside the chain: never a body's.
            const Vec3 next = n[j + 1];
            up = -w[j + 1] * (glm::dot(here, next) - along1 * glm::dot(c[j + 1], next));
        }
        const float pivot = 1.0f / (diagonal - previousUpper * previousForward);
        previousForward = up * pivot;
        previousSolution = (-e[j] - previousUpper * previousSolution) * pivot;
        f[j] = previousForward;
        g[j] = previousSolution;
        u[j] = up;
        previousUpper = up;
    }
    lambda[m - 1] = g[m - 1];
    bool push = lambda[m - 1] > 0.0f && e[m - 1] <= 0.0f;
    for (std::size_t j = m - 1; j-- > 0;)
    {
        lambda[j] = g[j] - f[j] * lambda[j + 1];
        push = push || (lambda[j] > 0.0f && e[j] <= 0.0f);
    }
    pushing = push;
}

} // namespace engine::detail
