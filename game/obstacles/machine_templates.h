#pragma once

namespace game
{

/// The launchers and traps that ropes put to use:
/// - "Machines/Catapult" (CatapultController): a new core in its cup every 4 s while the player is on its
///   platform, launched along its aim; settings: "aim", degrees up from the horizontal (0 to 80, 30 by default);
/// - "Machines/Core" (CoreController): what the catapult throws;
/// - "Machines/Mini-Gun" (MiniGunController): bursts of "Machines/Bullet" from two barrels along its forward;
/// - "Machines/Gas Bottle" (GasBottleController): roped, it flies up and explodes; settings: "blastRadius",
///   the reach of its blast in units (1 to 8, 3 by default);
/// - "Machines/Trash Bin" (TrashController): a bin a rope can drag off, removed 8 units from where it stood;
/// - "Scenery/Tesla Coil": a coil tagged "Electricity" that carries the Tesla marker.
void RegisterMachineTemplates();

} // namespace game
