#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine
{

namespace detail
{

template <typename T>
std::optional<T> ParseWhole(std::string_view text)
{
    T value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end)
    {
        return std::nullopt;
    }
    return value;
}

} // namespace detail

/// Numbers typed by people (command lines, scripts): the whole text is the number, it is finite and it lies
/// within [min, max]; anything else is none. No sign-wrapping, no "inf", no "nan", no trailing junk. Inline, so
/// that the command line's table needs no library. "RangeText" gives "from 0 to 3600" for messages.
inline std::optional<double> ParseNumber(std::string_view text, double min, double max)
{
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || !std::isfinite(value) || value < min || value > max)
    {
        return std::nullopt;
    }
    return value;
}

inline std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max)
{
    const std::optional<std::int64_t> value = detail::ParseWhole<std::int64_t>(text);
    if (!value || *value < min || *value > max)
    {
        return std::nullopt;
    }
    return value;
}

inline std::optional<std::uint64_t> ParseCount(std::string_view text, std::uint64_t max)
{
    const std::optional<std::uint64_t> value = detail::ParseWhole<std::uint64_t>(text);
    if (!value || *value > max)
    {
        return std::nullopt;
    }
    return value;
}

inline std::string RangeText(double min, double max)
{
    std::ostringstream text;
    text.precision(12);
    text << "from " << min << " to " << max;
    return text.str();
}

inline std::string RangeText(std::int64_t min, std::int64_t max)
{
    return "from " + std::to_string(min) + " to " + std::to_string(max);
}

} // namespace engine
