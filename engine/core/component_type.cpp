/*
 * Numbers types 0, 1, 2 and so on from one counter.
 */
#include "engine/core/component_type.h"

namespace engine
{

std::size_t ComponentType::Next()
{
    static std::size_t next = 0;
    return next++;
}

} // namespace engine
