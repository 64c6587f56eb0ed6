#pragma once

#include <cstdint>
#include <string>

namespace game
{

/// The snapshot of the level in play, kept under "CurrentGamePlayProgress" as a whole record.
struct CurrentGamePlayProgress
{
    std::int32_t Level_number = 0;
    std::string Level_name;
    std::int32_t Level_count = 0;
    std::string Result = "lose";
    std::int32_t Time = 0;
    std::int32_t Progress = 0;
    std::int32_t Continue = 0;
    std::int32_t Level_loop = 0;
    std::string Level_type;
};

} // namespace game
