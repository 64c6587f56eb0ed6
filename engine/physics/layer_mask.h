#pragma once

#include <cstdint>

namespace engine
{

/// One bit per node layer (layers 0 to 31): bit n set means layer n is included.
using LayerMask = std::uint32_t;

inline constexpr int LayerCount = 32;
inline constexpr LayerMask AllLayers = 0xFFFFFFFFu;

/// The mask holding only `layer` (0 to 31).
constexpr LayerMask LayerBit(int layer)
{
    return LayerMask(1) << unsigned(layer);
}

} // namespace engine
