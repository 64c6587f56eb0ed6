/*
 * Converts typed analytics values to text, singly or as a whole parameter list, by testing the
 * variant's alternatives in turn.
 */
#include "engine/services/analytics_value.h"

#include <charconv>

namespace engine
{

std::string AnalyticsValueText(const AnalyticsValue& value)
{
    if (const auto* integer = std::get_if<std::int32_t>(&value))
    {
        return std::to_string(*integer);
    }
    if (const auto* real = std::get_if<double>(&value))
    {
        char buffer[64];
        // Without a precision, to_chars writes the fewest digits that read back as the same
        // double, and it ignores the locale. It adds no terminator, hence the string built from
        // the range up to `end`.
        const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, *real);
        return ec == std::errc() ? std::string(buffer, end) : std::string("NaN");
    }
    if (const auto* flag = std::get_if<bool>(&value))
    {
        return *flag ? "True" : "False";
    }
    return std::get<std::string>(value);
}

AnalyticsTextParameters AnalyticsParametersAsText(const AnalyticsParameters& parameters)
{
    AnalyticsTextParameters result;
    result.reserve(parameters.size());
    for (const auto& [name, value] : parameters)
    {
        result.emplace_back(name, AnalyticsValueText(value));
    }
    return result;
}

} // namespace engine
