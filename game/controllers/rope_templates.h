#pragma once

namespace game
{

/// Registers the ordinary rope, "Ropes/Rope": a simulated rope between two ends, drawn in the worn skin's rope
/// colour. Each end ("End Of Rope First", "End Of Rope Second", tagged "End Of Rope") carries a sphere
/// collider, a kinematic body, its rope proxy and its EndOfRopeController.
void RegisterRopeTemplates();

} // namespace game
