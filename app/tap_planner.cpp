/*
 * Chooses the two things a rope should join by giving each candidate a cost and keeping the
 * cheapest. Plan looks at rolling things first, then robots, then loose things, and moves on when
 * a stage finds nothing. For robots and loose things the cost adds distance, a constant for the
 * partner's kind and a penalty read from the counts of earlier ties. Planning never changes those
 * counts, so a repeated choice grows dearer only if the caller reports it through NoteTried.
 */
#include "app/tap_planner.h"

#include <algorithm>

namespace app
{

namespace
{

/// What each kind of partner costs on top of its distance from the robot: what kills first.
float KindCost(const SeenThing& robot, const SeenThing& partner)
{
    switch (partner.kind)
    {
    case SeenKind::Deadly:
        return 0.0f;
    case SeenKind::Anchor:
        return 2.0f;
    case SeenKind::Rim:
        return 5.0f;
    case SeenKind::Robot:
        // Two lying robots cost 3 more: a standing partner 3 units away (3 + 4 = 7) beats a lying
        // one 1 unit away (1 + 7 = 8).
        return robot.lying && partner.lying ? 7.0f : 4.0f;
    case SeenKind::Rolling:
    case SeenKind::Loose:
        break;
    }
    return 100.0f;
}

/// What each kind of partner costs a loose thing dragged out of the way: over the edge first.
std::optional<float> LooseCost(const SeenThing& loose, const SeenThing& partner)
{
    switch (partner.kind)
    {
    case SeenKind::Rim:
        // No value means the partner is ruled out, unlike 0, which is the cheapest. A rim counts
        // only for the thing that owns it.
        return partner.owner == loose.id ? std::optional<float>(0.0f) : std::nullopt;
    case SeenKind::Anchor:
        return 0.0f;
    case SeenKind::Deadly:
        return 3.0f;
    case SeenKind::Robot:
    case SeenKind::Rolling:
    case SeenKind::Loose:
        break;
    }
    // This also keeps a loose thing from being chosen as its own partner, since LoosePartner does
    // not compare ids.
    return std::nullopt;
}

/// Extra cost per time a pair was tied before without finishing its robot, and per time a robot was tied.
constexpr float TriedPairCost = 4.0f;
constexpr float TriedRobotCost = 1.0f;
/// Weight of a robot's distance from the player: the nearest ones are the threat.
constexpr float UrgencyWeight = 0.3f;

std::pair<std::uintptr_t, std::uintptr_t> Key(std::uintptr_t a, std::uintptr_t b)
{
    // Ids are sorted so that a tie from 7 to 3 and one from 3 to 7 share the same count.
    return {std::min(a, b), std::max(a, b)};
}

} // namespace

std::optional<TapPlan> TapPlanner::Plan(const Sight& sight) const
{
    if (std::optional<TapPlan> rolling = PlanForRolling(sight))
    {
        return rolling;
    }
    if (std::optional<TapPlan> robot = PlanNearest(sight, SeenKind::Robot))
    {
        return robot;
    }
    // No robot shows: what is loose in front of the player may hide them.
    return PlanNearest(sight, SeenKind::Loose);
}

std::optional<TapPlan> TapPlanner::PlanNearest(const Sight& sight, SeenKind kind) const
{
    std::optional<std::pair<float, TapPlan>> best;
    for (const SeenThing* first : sight.Of(kind))
    {
        if (glm::distance(first->world, sight.player) > Reach)
        {
            continue;
        }
        const std::optional<Choice> choice = ChoosePartner(sight, *first);
        if (!choice)
        {
            continue;
        }
        // A robot 4 units from the player whose partner costs 5 comes to 6.2 and beats one 10
        // units away whose partner costs 4, which comes to 7.
        const float cost = choice->cost + UrgencyWeight * glm::distance(first->world, sight.player);
        if (!best || cost < best->first)
        {
            // The plan copies both things, so it stays valid after the sight that the pointers
            // lead into is gone.
            best = std::make_pair(cost, TapPlan{*first, *choice->partner});
        }
    }
    if (!best)
    {
        return std::nullopt;
    }
    return best->second;
}

std::optional<TapPlanner::Choice> TapPlanner::ChoosePartner(const Sight& sight, const SeenThing& first) const
{
    return first.kind == SeenKind::Robot ? BestPartner(sight, first) : LoosePartner(sight, first);
}

std::optional<TapPlanner::Choice> TapPlanner::LoosePartner(const Sight& sight, const SeenThing& loose) const
{
    std::optional<Choice> best;
    for (const SeenThing& partner : sight.things)
    {
        const std::optional<float> kindCost = LooseCost(loose, partner);
        if (!kindCost || glm::distance(partner.world, sight.player) > Reach)
        {
            continue;
        }
        const float cost = glm::distance(partner.world, loose.world) + *kindCost + TriedCost(loose.id, partner.id);
        if (!best || cost < best->cost)
        {
            // The pointer leads into sight.things, so a Choice must not outlive the sight.
            best = Choice{cost, &partner};
        }
    }
    return best;
}

std::optional<TapPlan> TapPlanner::PlanForRolling(const Sight& sight) const
{
    const SeenThing* nearest = nullptr;
    for (const SeenThing* rolling : sight.Of(SeenKind::Rolling))
    {
        if (!nearest || glm::distance(rolling->world, sight.player) < glm::distance(nearest->world, sight.player))
        {
            nearest = rolling;
        }
    }
    // Only the nearest rolling thing is tried. If it has no partner the result is empty and Plan
    // goes on to the robots.
    if (!nearest)
    {
        return std::nullopt;
    }
    if (std::optional<SeenThing> partner = PartnerFor(sight, *nearest))
    {
        return TapPlan{*nearest, *partner};
    }
    return std::nullopt;
}

std::optional<SeenThing> TapPlanner::PartnerFor(const Sight& sight, const SeenThing& first) const
{
    if (first.kind == SeenKind::Robot || first.kind == SeenKind::Loose)
    {
        // The replacement is chosen by the same costs as the plan, including ties noted since
        // then.
        const std::optional<Choice> choice = ChoosePartner(sight, first);
        return choice ? std::optional<SeenThing>(*choice->partner) : std::nullopt;
    }
    // Anything else is held still by a rope to the nearest robot, else to the nearest fixed thing.
    const SeenThing* best = nullptr;
    float bestCost = 0.0f;
    for (const SeenThing& thing : sight.things)
    {
        if (thing.id == first.id || thing.kind == SeenKind::Rolling || thing.kind == SeenKind::Rim ||
            glm::distance(thing.world, sight.player) > Reach)
        {
            continue;
        }
        // The preference for a robot is worth 3 units and no more: a robot 5 units away beats an
        // anchor at 2.5 (5.5) but loses to one at 1 (4).
        const float cost = glm::distance(thing.world, first.world) + (thing.kind == SeenKind::Robot ? 0.0f : 3.0f);
        if (!best || cost < bestCost)
        {
            best = &thing;
            bestCost = cost;
        }
    }
    return best ? std::optional<SeenThing>(*best) : std::nullopt;
}

std::optional<TapPlanner::Choice> TapPlanner::BestPartner(const Sight& sight, const SeenThing& robot) const
{
    std::optional<Choice> best;
    for (const SeenThing& partner : sight.things)
    {
        if (partner.id == robot.id || partner.kind == SeenKind::Rolling || partner.kind == SeenKind::Loose ||
            (partner.kind == SeenKind::Rim && partner.owner != robot.id) ||
            glm::distance(partner.world, sight.player) > Reach)
        {
            continue;
        }
        // Kind and distance trade off: a standing robot 1.5 units away (5.5) beats something
        // deadly 6 units away (6).
        const float cost =
            glm::distance(partner.world, robot.world) + KindCost(robot, partner) + TriedCost(robot.id, partner.id);
        if (!best || cost < best->cost)
        {
            best = Choice{cost, &partner};
        }
    }
    return best;
}

float TapPlanner::TriedCost(std::uintptr_t robot, std::uintptr_t partner) const
{
    float cost = 0.0f;
    if (auto pair = tried.find(Key(robot, partner)); pair != tried.end())
    {
        cost += TriedPairCost * float(pair->second);
    }
    // This part is the same for every partner of one robot, so it cannot change which partner
    // wins, only which robot PlanNearest prefers.
    if (auto first = triedFirst.find(robot); first != triedFirst.end())
    {
        cost += TriedRobotCost * float(first->second);
    }
    return cost;
}

void TapPlanner::NoteTried(const TapPlan& plan)
{
    // A missing entry starts at zero, so the first note makes it 1. The pair counts in both
    // directions, the second map only for the first end: after A is tied to B, a plan from B to A
    // pays 4, one from A to B pays 5.
    ++tried[Key(plan.first.id, plan.second.id)];
    ++triedFirst[plan.first.id];
}

int TapPlanner::TimesTried(const TapPlan& plan) const
{
    auto found = tried.find(Key(plan.first.id, plan.second.id));
    return found == tried.end() ? 0 : found->second;
}

} // namespace app
