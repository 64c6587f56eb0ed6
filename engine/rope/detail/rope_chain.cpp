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

} // namespace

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
    active.resize(m);
    pressed.assign(count, 0.0f);
    Weigh(contacts, solve);
    float worst = 0.0f;
    for (int pass = 0; pass < solve.passes; ++pass)
    {
        // Solved again only while that still takes out most of what is left.
        const float before = worst;
        if (!Measure(x, solve, pass == 0 ? 0.0f : StretchTolerance, worst) || (pass > 0 && worst > 0.5f * before))
        {
            return;
        }
        WeighEnds(ends);
        if (count == 2 && weight[0] <= 0.0f && weight[1] <= 0.0f && !bodies[0] && !bodies[1])
        {
            return;
        }
        SolveTridiagonal(solve.compliance, 0);
        const std::size_t changed = LetGo(contacts);
        if (changed < count - 1)
        {
            SolveTridiagonal(solve.compliance, changed);
        }
        Move(x, contacts, pressed, solve.maxPullSpeed);
    }
}

bool RopeChain::Measure(const std::vector<Vec3>& x, const ChainSolve& solve, float tolerance, float& worst)
{
    // Segments at or near their rest length carry the load; slack ones do nothing.
    const std::size_t m = count - 1;
    const Vec3* p = x.data();
    Vec3* n = normal.data();
    float* e = error.data();
    unsigned char* on = active.data();
    const float rests[2] = {solve.cursorRest * solve.scale, solve.spacing * solve.scale};
    const float inverseRests[2] = {1.0f / std::max(rests[0], 1e-9f), 1.0f / std::max(rests[1], 1e-9f)};
    float most = -1.0f;
    bool anyActive = false;
    for (std::size_t j = 0; j < m; ++j)
    {
        const Vec3 d = p[j + 1] - p[j];
        const float length = std::sqrt(glm::dot(d, d));
        const int kind = j == 0 ? 0 : 1;
        const float rest = rests[kind];
        const bool near = length > 1e-7f && length > rest * (1.0f - SlackTolerance);
        on[j] = near;
        n[j] = length > 1e-7f ? d * (1.0f / length) : Vec3(0.0f);
        e[j] = length - rest;
        anyActive = anyActive || near;
        most = std::max(most, e[j] * inverseRests[kind]);
    }
    worst = std::max(most, 0.0f);
    return anyActive && most > tolerance;
}

void RopeChain::Weigh(const std::vector<Vec3>& contacts, const ChainSolve& solve)
{
    particleInverseMass = solve.particleInverseMass;
    weight.assign(count, particleInverseMass);
    if (solve.slide)
    {
        slide.assign(contacts.begin(), contacts.end());
    }
    else
    {
        slide.assign(count, Vec3(0.0f));
    }
    sliding = solve.slide && std::any_of(contacts.begin(), contacts.end(), [](Vec3 c) { return c != Vec3(0.0f); });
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

RopeBody* RopeChain::Body(std::size_t i) const
{
    return i == 0 ? bodies[0] : (i + 1 == count ? bodies[1] : nullptr);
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
    for (std::size_t j = 0; j < m; ++j)
    {
        if (active[j] && solution[j] > 0.0f)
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

void RopeChain::Move(std::vector<Vec3>& x, const std::vector<Vec3>& contacts, std::vector<float>& pressed,
                     float maxPullSpeed)
{
    const std::size_t m = count - 1;
    float* lambda = solution.data();
    const unsigned char* on = active.data();
    for (std::size_t j = 0; j < m; ++j)
    {
        lambda[j] = on[j] ? std::min(lambda[j], 0.0f) : 0.0f;
    }
    // Each particle is moved by what its two segments give it, through its inverse mass.
    const Vec3* n = normal.data();
    const float* w = weight.data();
    const Vec3* c = slide.data();
    Vec3* p = x.data();
    Vec3 fromBefore(0.0f);
    for (std::size_t i = 0; i < count; ++i)
    {
        const Vec3 fromAfter = i < m ? n[i] * lambda[i] : Vec3(0.0f);
        const Vec3 impulse = fromBefore - fromAfter;
        fromBefore = fromAfter;
        if (RopeBody* body = Body(i))
        {
            const Vec3 point = points[i == 0 ? 0 : 1];
            body->Push(impulse, point, maxPullSpeed);
            p[i] = point + body->Displacement(point);
            continue;
        }
        if (sliding && c[i] != Vec3(0.0f))
        {
            // How far the rope would have pressed it into its surface: what friction there holds against.
            const float along = glm::dot(impulse, contacts[i]);
            pressed[i] += w[i] * std::max(0.0f, -along);
            p[i] += (impulse - c[i] * along) * w[i];
            continue;
        }
        p[i] += impulse * w[i];
    }
}

void RopeChain::SolveTridiagonal(float compliance, std::size_t from)
{
    // (J W J^T + compliance) lambda = -C over the active segments, W the particles' 3x3 inverse masses: the
    // matrix is built as the forward sweep goes, then one backward sweep. A free particle's W is w I, a
    // sliding one's w (I - c c^T), an extremity's that of its body's point (or nothing, held).
    const std::size_t m = count - 1;
    const Vec3* n = normal.data();
    const float* w = weight.data();
    const Vec3* c = slide.data();
    const float* e = error.data();
    const unsigned char* on = active.data();
    float* f = forward.data();
    float* g = swept.data();
    float* u = upper.data();
    float* lambda = solution.data();
    const float leastSliding = LeastSlidingWeight * particleInverseMass;
    const float grow = 1.0f + Regularisation;
    const float endWeight[2] = {bodies[0] ? glm::dot(n[0], ApplyBody(0, n[0])) : 0.0f,
                                bodies[1] ? glm::dot(n[m - 1], ApplyBody(m, n[m - 1])) : 0.0f};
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
        float a = w[j];
        float b = w[j + 1];
        float along1 = 0.0f;
        bool slides = false;
        if (sliding)
        {
            const float along0 = glm::dot(c[j], n[j]);
            along1 = glm::dot(c[j + 1], n[j]);
            a *= 1.0f - along0 * along0;
            b *= 1.0f - along1 * along1;
            slides = c[j] != Vec3(0.0f) || c[j + 1] != Vec3(0.0f);
        }
        float diagonal = (a + b + (j == 0 ? endWeight[0] : 0.0f) + (j + 1 == m ? endWeight[1] : 0.0f)) * grow;
        if (slides)
        {
            diagonal = std::max(diagonal, leastSliding);
        }
        diagonal += compliance + 1e-12f;
        float up = 0.0f;
        if (j + 1 < m && on[j + 1])
        {
            // Particle j + 1 is inside the chain: never a body's.
            const Vec3 next = n[j + 1];
            up = -w[j + 1] * (glm::dot(n[j], next) - (sliding ? along1 * glm::dot(c[j + 1], next) : 0.0f));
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
    for (std::size_t j = m - 1; j-- > 0;)
    {
        lambda[j] = g[j] - f[j] * lambda[j + 1];
    }
}

} // namespace engine::detail
