#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace engine
{

/// The calendar fields of a local-clock moment (month 1..12, day 1..31, hour 0..23).
struct CalendarTime
{
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;

    static CalendarTime Of(DateTime moment);
    /// "YYYY-MM-DD hh:mm:ss", the text form the game shows and logs moments in.
    static std::string Text(DateTime moment);
};

} // namespace engine
