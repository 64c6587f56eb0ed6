#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine
{

/// Numbers typed by people (command lines, scripts): the whole text is the number, it is finite and it lies
/// within [min, max]; anything else is none. No sign-wrapping, no "inf", no "nan", no trailing junk.
std::optional<double> ParseNumber(std::string_view text, double min, double max);
std::optional<std::int64_t> ParseWholeNumber(std::string_view text, std::int64_t min, std::int64_t max);
std::optional<std::uint64_t> ParseCount(std::string_view text, std::uint64_t max);

/// "from 0 to 3600": the range a refused number should have been in, for messages.
std::string RangeText(double min, double max);
std::string RangeText(std::int64_t min, std::int64_t max);

} // namespace engine
