#pragma once

#include "engine/core/node.h"
#include "game/controllers/end_of_rope_controller.h"
#include "game/controllers/rope_controller.h"

namespace game
{

/// Registers the ordinary rope, "Ropes/Rope": a simulated rope between two ends, drawn in the worn skin's rope
/// colour. Each end ("End Of Rope First", "End Of Rope Second", tagged "End Of Rope") carries a sphere
/// collider, a kinematic body, its rope proxy and its EndOfRopeController.
void RegisterRopeTemplates();

/// Adds the end's controller, of the rope's own end class, to an end node that has its collider and body.
using AddEndController = engine::Ref<EndOfRopeController> (*)(engine::Node& end, EndOfRopeController::Links links);

template <typename End>
engine::Ref<EndOfRopeController> AddEnd(engine::Node& end, EndOfRopeController::Links links)
{
    return end.AddComponent<End>(std::move(links));
}

/// Builds under `root` what every rope has: its two ends (controllers added by `addEnd`), the simulated rope
/// between them and its drawing, `radius` thick. The caller adds the rope's controller with these links.
RopeController::Links BuildRopeLinks(engine::Node& root, AddEndController addEnd, float radius);

} // namespace game
