#pragma once

namespace game
{

/// Registers the four special ropes: "Ropes/Dart Rope" (a thin dark line with barbed steel ends), "Ropes/Fire
/// Rope" (a glowing orange rope trailing embers), "Ropes/Ice Rope" (a pale frosted rope shedding frost) and
/// "Ropes/Electric Rope" (a bright blue rope crackling with sparks). The fire and electric ropes carry their
/// "Explosion" child: a trigger sphere, off at rest, that kills ("Deadly") or shocks ("ElectricShock") the
/// robots it touches for the two physics steps it is on.
void RegisterSpecialRopeTemplates();

} // namespace game
