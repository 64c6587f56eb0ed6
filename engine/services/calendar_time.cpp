/*
 * Splits a tick count into calendar fields and formats them as text. Of separates whole days from
 * the time of day, and CivilFromDays turns the day number into a date.
 */
#include "engine/services/calendar_time.h"

#include <cstdio>

namespace engine
{

namespace
{

// Ticks count from 0001-01-01 while CivilFromDays counts from 1970. Ticks of 0 give day -719162,
// which becomes z = 306 and comes out as year 1, month 1, day 1.
constexpr std::int64_t DaysFrom0001To1970 = 719162;

// Howard Hinnant's civil_from_days, on days since 1970-01-01.
void CivilFromDays(std::int64_t z, int& year, int& month, int& day)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = int(doy - (153 * mp + 2) / 5 + 1);
    month = int(mp < 10 ? mp + 3 : mp - 9);
    year = int(std::int64_t(yoe) + era * 400 + (month <= 2));
}

} // namespace

CalendarTime CalendarTime::Of(DateTime moment)
{
    CalendarTime result;
    std::int64_t days = moment.ticks / DateTime::TicksPerDay;
    std::int64_t rest = moment.ticks % DateTime::TicksPerDay;
    // Division truncates toward zero, so negative ticks need a borrowed day: -1 tick becomes day
    // -1 with the last tick of that day, 23:59:59.
    if (rest < 0)
    {
        rest += DateTime::TicksPerDay;
        --days;
    }
    CivilFromDays(days - DaysFrom0001To1970, result.year, result.month, result.day);
    const std::int64_t seconds = rest / DateTime::TicksPerSecond;
    result.hour = int(seconds / 3600);
    result.minute = int(seconds / 60 % 60);
    result.second = int(seconds % 60);
    return result;
}

std::string CalendarTime::Text(DateTime moment)
{
    const CalendarTime c = Of(moment);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                  c.second);
    return text;
}

} // namespace engine
