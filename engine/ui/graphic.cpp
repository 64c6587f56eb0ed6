/*
 * Gives the node a RectTransform on waking when it has none.
 */
#include "engine/ui/graphic.h"

#include "engine/core/node.h"

namespace engine
{

void Graphic::Awake()
{
    if (!GetNode()->GetComponent<RectTransform>())
    {
        GetNode()->AddComponent<RectTransform>();
    }
}

} // namespace engine
