#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine
{

/// One analytics parameter value: integer, floating-point, boolean or text.
using AnalyticsValue = std::variant<std::int32_t, double, bool, std::string>;
/// Parameters in the order they were added (a service sees them in that order).
using AnalyticsParameters = std::vector<std::pair<std::string, AnalyticsValue>>;
/// Parameters already turned to text, in order.
using AnalyticsTextParameters = std::vector<std::pair<std::string, std::string>>;

/// The default text form of a value: "42", "0.25" (shortest exact form), "True"/"False", the text itself.
std::string AnalyticsValueText(const AnalyticsValue& value);
/// Every value by its default text form, names and order unchanged.
AnalyticsTextParameters AnalyticsParametersAsText(const AnalyticsParameters& parameters);

} // namespace engine
