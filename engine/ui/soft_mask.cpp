/*
 * Resolves the shape on each call, falling back to the node's own RectTransform.
 */
#include "engine/ui/soft_mask.h"

#include "engine/core/node.h"

namespace engine
{

RectTransform* SoftMask::Shape() const
{
    if (RectTransform* s = shape.Get())
    {
        return s;
    }
    return GetNode()->GetComponent<RectTransform>();
}

} // namespace engine
