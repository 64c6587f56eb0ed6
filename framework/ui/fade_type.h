#pragma once

#include <cstdint>

namespace vantrel
{

enum class FadeType : std::int32_t
{
    FadeIn = 0,  ///< cover the screen
    FadeOut = 1, ///< uncover it
};

} // namespace vantrel
