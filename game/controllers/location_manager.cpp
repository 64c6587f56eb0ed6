/*
 * Collects the location's active platforms once on waking, so the tree must be complete by then.
 */
#include "game/controllers/location_manager.h"

#include "engine/core/node.h"
#include "game/controllers/gather.h"
#include "game/controllers/platform_manager.h"

namespace game
{

void LocationManager::Awake()
{
    platforms = GatherActive<PlatformManager>(*GetNode());
}

} // namespace game
