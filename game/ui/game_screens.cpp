#include "game/ui/game_screens.h"

#include "engine/core/node.h"

namespace game
{

void BuildScreens(engine::Node& /*screensRoot*/)
{
    // The menu, HUD and end screens are added here as they are built.
}

} // namespace game
