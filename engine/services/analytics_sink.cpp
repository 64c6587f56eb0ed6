/*
 * Turns analytics events into JSON lines and appends them to one file per service. Both Append
 * overloads build the common fields with Line, add a "parameters" object and pass the dumped text
 * to WriteLine, which asks File for the path on every call, so a changed state directory takes
 * effect with the next event. No file stays open between calls.
 */
#include "engine/services/analytics_sink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/private_files.h"
#include "engine/services/service_directories.h"

namespace engine
{

namespace
{

// Seconds and milliseconds come from one clock reading, so they belong to the same moment; 42 ms
// prints as ".042Z".
std::string UtcNowText()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    char result[48];
    // The explicit length matters because strftime returns 0 and leaves the buffer unspecified
    // when the text does not fit.
    std::snprintf(result, sizeof result, "%.*s.%03dZ", int(length), text, int(millis));
    return result;
}

nlohmann::ordered_json Line(std::string_view service, std::string_view eventName)
{
    nlohmann::ordered_json line;
    line["time"] = UtcNowText();
    line["service"] = service;
    line["event"] = eventName;
    return line;
}

} // namespace

std::filesystem::path AnalyticsSink::File() const
{
    const std::filesystem::path& dir = ServiceDirectories::StateDir();
    return dir.empty() ? std::filesystem::path() : dir / "analytics" / (service + ".jsonl");
}

void AnalyticsSink::Append(std::string_view eventName, const AnalyticsParameters& parameters) const
{
    nlohmann::ordered_json line = Line(service, eventName);
    // Starting from an explicit object makes an event without parameters write {} instead of null.
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& parameter : parameters)
    {
        const auto& name = parameter.first;
        // The visit keeps each value's JSON type, so 42 and true stay unquoted. A repeated name
        // overwrites the earlier value but keeps its place.
        std::visit([&values, &name](const auto& v) { values[name] = v; }, parameter.second);
    }
    line["parameters"] = std::move(values);
    WriteLine(line.dump());
}

void AnalyticsSink::Append(std::string_view eventName, const AnalyticsTextParameters& parameters) const
{
    nlohmann::ordered_json line = Line(service, eventName);
    nlohmann::ordered_json values = nlohmann::ordered_json::object();
    for (const auto& [name, value] : parameters)
    {
        values[name] = value;
    }
    line["parameters"] = std::move(values);
    WriteLine(line.dump());
}

void AnalyticsSink::WriteLine(const std::string& line) const
{
    const std::filesystem::path file = File();
    if (file.empty())
    {
        return;
    }
    PrivateFiles::MakeFolders(file.parent_path());
    std::FILE* out = PrivateFiles::OpenLog(file);
    if (!out)
    {
        Log::Error("Analytics sink: cannot open " + file.string());
        return;
    }
    // dump() without indentation escapes line breaks inside strings, so each event stays on one
    // line.
    std::fprintf(out, "%s\n", line.c_str());
    std::fclose(out);
}

} // namespace engine
