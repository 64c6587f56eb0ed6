/*
 * Turns calendar fields into ticks by counting whole days, then seconds, then scaling. Now splits
 * the system clock into local fields, sends them through FromCalendar and adds the part of a
 * second that the fields cannot carry.
 */
#include "engine/core/date_time.h"

#include <chrono>
#include <ctime>

namespace engine
{

namespace
{

// Days from 0001-01-01 to the given civil date (Howard Hinnant's days_from_civil, shifted).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls last.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // Day of that shifted year: 1 March gives 0, 1 January gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const std::int64_t daysSince1970 = era * 146097 + std::int64_t(doe) - 719468;
    constexpr std::int64_t DaysFrom0001To1970 = 719162;
    return daysSince1970 + DaysFrom0001To1970;
}

} // namespace

DateTime DateTime::FromCalendar(int year, int month, int day, int hour, int minute, int second)
{
    const std::int64_t days = DaysFromCivil(year, unsigned(month), unsigned(day));
    // Fields are summed unchecked, so hour 25 lands at 01:00 the next day.
    const std::int64_t seconds = days * 86'400 + hour * 3600 + minute * 60 + second;
    return DateTime{seconds * TicksPerSecond};
}

DateTime DateTime::Now()
{
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t wholeSeconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&wholeSeconds, &local);
    const auto sinceEpoch = now.time_since_epoch();
    const auto fraction = duration_cast<nanoseconds>(sinceEpoch - duration_cast<seconds>(sinceEpoch)).count();
    DateTime result = FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                                   local.tm_sec);
    // Nanoseconds become ticks, rounded down: 123456789 gives 1234567.
    result.ticks += (fraction >= 0 ? fraction : fraction + 1'000'000'000) / 100;
    return result;
}

} // namespace engine
