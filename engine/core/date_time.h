#pragma once

#include <compare>
#include <cstdint>

namespace engine
{

/// A moment on the device's local clock, as ticks: 100-nanosecond intervals since
/// 0001-01-01 00:00 (proleptic Gregorian calendar), with no time-zone conversion.
struct DateTime
{
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerDay = TicksPerSecond * 86'400;

    std::int64_t ticks = 0;

    /// The current local date and time.
    static DateTime Now();
    /// Builds a moment from calendar fields (month 1..12, day 1..31).
    static DateTime FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    /// Seconds since the start of year 1, with fraction.
    double TotalSeconds() const { return double(ticks) / double(TicksPerSecond); }
    /// Whole days since the start of year 1.
    std::int64_t DayNumber() const { return ticks / TicksPerDay; }

    friend bool operator==(DateTime, DateTime) = default;
    friend auto operator<=>(DateTime, DateTime) = default;
};

} // namespace engine
