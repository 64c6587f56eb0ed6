/*
 * Checks how DateTime turns calendar fields into a tick count and a day number, then how it reads
 * the clock. A table pairs dates with days and seconds counted from 1 January of year 1, which is
 * day 0, and ordering and differences are compared around a leap day.
 */
#include "engine/core/date_time.h"

#include <ctime>
#include <vector>

#include <gtest/gtest.h>

using engine::DateTime;

TEST(DateTime, CalendarFieldsCountTicksFromTheStartOfYearOne)
{
    struct Case
    {
        int year, month, day, hour, minute, second;
        std::int64_t days;
        // For 12:30:15 this is 12 * 3600 + 30 * 60 + 15 = 45015; the last second of a day gives
        // 86399.
        std::int64_t secondsIntoDay;
    };
    const std::vector<Case> cases = {
        {1, 1, 1, 0, 0, 0, 0, 0},
        {1, 3, 1, 0, 0, 1, 59, 1},
        {1970, 1, 1, 0, 0, 0, 719162, 0},
        {2000, 3, 1, 12, 30, 15, 730179, 45015}, // 2000 is a leap year
        {2100, 3, 1, 0, 0, 0, 766703, 0},        // 2100 is not
        {2024, 2, 29, 23, 59, 59, 738944, 86399},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        const DateTime moment = DateTime::FromCalendar(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(moment.ticks, (c.days * 86400 + c.secondsIntoDay) * DateTime::TicksPerSecond);
        EXPECT_EQ(moment.DayNumber(), c.days);
    }
    EXPECT_LT(DateTime::FromCalendar(2024, 2, 29), DateTime::FromCalendar(2024, 3, 1));
    EXPECT_EQ(DateTime::FromCalendar(2024, 3, 1).DayNumber() - DateTime::FromCalendar(2024, 2, 28).DayNumber(), 2);
    EXPECT_DOUBLE_EQ(DateTime::FromCalendar(1, 1, 2, 0, 0, 30).TotalSeconds(), 86430.0);
}

TEST(DateTime, NowReadsTheLocalClock)
{
    const std::time_t wall = std::time(nullptr);
    std::tm local{};
    localtime_r(&wall, &local);
    // The C library counts tm_year from 1900 and tm_mon from 0, while FromCalendar takes the full
    // year and months from 1.
    const DateTime expected = DateTime::FromCalendar(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                     local.tm_hour, local.tm_min, local.tm_sec);
    const DateTime now = DateTime::Now();
    // The wall clock was read first and cut to whole seconds, so Now can't be earlier unless the
    // clock is set back in between.
    EXPECT_GE(now.ticks, expected.ticks);
    EXPECT_LT(now.ticks - expected.ticks, 5 * DateTime::TicksPerSecond);
}
