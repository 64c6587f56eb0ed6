#pragma once

namespace game
{

/// The props that dress the platforms and that ropes can pull robots into: "Scenery/Crate",
/// "Scenery/Container", "Scenery/Bollard", "Scenery/Barrier", "Scenery/Lamp Post", "Scenery/Cone".
void RegisterSceneryTemplates();

} // namespace game
