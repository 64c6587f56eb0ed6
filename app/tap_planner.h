#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <utility>

#include "app/sight.h"

namespace app
{

/// Two taps that tie one thing to another: the first rope end goes to `first`, the second to `second`.
struct TapPlan
{
    SeenThing first;
    SeenThing second;
};

/// The autoplayer's choice of what to tie to what, from one look at the screen. A danger rolling at the player
/// comes first (held by a rope, it stops); otherwise the robot it pays most to pull, weighed by how near it is
/// to the player, into the best thing near it: something deadly, then scenery off the deck (over the edge),
/// then the deck's rim, then another robot (both go down). A pair tried before that did not finish its robot
/// weighs more each time, so that a stubborn choice gives way to the next one. With no robot to pull, a stopped
/// danger lying loose in front of the player is dragged out of the way.
class TapPlanner
{
public:
    /// Rope ends fly 15 units from the hand: nothing farther from the player is tied.
    static constexpr float Reach = 14.0f;

    std::optional<TapPlan> Plan(const Sight& sight) const;
    /// The best thing to tie to `first` when its planned partner has gone from view (the first end is out).
    std::optional<SeenThing> PartnerFor(const Sight& sight, const SeenThing& first) const;

    void NoteTried(const TapPlan& plan);
    int TimesTried(const TapPlan& plan) const;

private:
    struct Choice
    {
        float cost = 0.0f;
        const SeenThing* partner = nullptr;
    };
    std::optional<Choice> BestPartner(const Sight& sight, const SeenThing& robot) const;
    std::optional<TapPlan> PlanForRolling(const Sight& sight) const;
    /// The robot (or, with no robot in view, the loose thing) nearest the player with the cheapest partner: a
    /// loose thing is dragged over the deck's edge (or into scenery off it, or into something deadly), out of the
    /// way of the robots it may hide.
    std::optional<TapPlan> PlanNearest(const Sight& sight, SeenKind kind) const;
    /// A robot's partner, or a loose thing's.
    std::optional<Choice> ChoosePartner(const Sight& sight, const SeenThing& first) const;
    std::optional<Choice> LoosePartner(const Sight& sight, const SeenThing& loose) const;
    float TriedCost(std::uintptr_t a, std::uintptr_t b) const;

    std::map<std::pair<std::uintptr_t, std::uintptr_t>, int> tried;
    std::map<std::uintptr_t, int> triedFirst;
};

} // namespace app
