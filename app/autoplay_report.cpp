/*
 * Turns autoplay results into text in two ways: one JSON line for a single result, which needs no
 * report object, and a table folded from the results added so far. The table is worked out afresh
 * on each call, so it can be asked for at any point in a sweep.
 */
#include "app/autoplay_report.h"

#include <cmath>
#include <cstdio>
#include <map>

#include <nlohmann/json.hpp>

namespace app
{

std::string AutoplayReport::JsonLine(const AutoplayResult& result)
{
    // The ordered variant keeps keys in the order they are assigned, so moving a line below
    // changes the output.
    nlohmann::ordered_json line;
    line["location"] = result.location;
    line["level"] = result.level;
    line["seed"] = result.seed;
    line["result"] = OutcomeName(result.outcome);
    line["taps"] = result.taps;
    // Rounded to the frame, so that the line is the same on every machine.
    line["gameTime"] = std::round(result.gameTime * 1000.0) / 1000.0;
    line["revives"] = result.revives;
    line["platform"] = result.platform;
    line["pathPoint"] = result.pathPoint;
    return line.dump();
}

std::string AutoplayReport::Summary() const
{
    struct Row
    {
        int runs = 0;
        int won = 0;
        int lost = 0;
        int stuck = 0;
        int taps = 0;
        double gameTime = 0.0;
        std::string notWon;
    };
    // The map sorts rows by location, and a row is created only when a result is counted into it,
    // so the divisions by runs below never see zero.
    std::map<int, Row> rows;
    for (const AutoplayResult& result : results)
    {
        Row& row = rows[result.location];
        ++row.runs;
        row.won += result.outcome == AutoplayOutcome::Won;
        row.lost += result.outcome == AutoplayOutcome::Lost;
        row.stuck += result.outcome == AutoplayOutcome::Stuck;
        row.taps += result.taps;
        row.gameTime += result.gameTime;
        if (result.outcome != AutoplayOutcome::Won)
        {
            // Gives "3:lost 7:stuck" for two runs not won.
            row.notWon += (row.notWon.empty() ? "" : " ") + std::to_string(result.seed) + ":" +
                          std::string(OutcomeName(result.outcome));
        }
    }
    std::string text = "location  runs  won  lost  stuck  taps/run  seconds/run  not won (seed:result)\n";
    char buffer[256];
    for (const auto& [location, row] : rows)
    {
        std::snprintf(buffer, sizeof buffer, "%8d  %4d  %3d  %4d  %5d  %8.1f  %11.1f  %s\n", location, row.runs,
                      row.won, row.lost, row.stuck, double(row.taps) / row.runs, row.gameTime / row.runs,
                      row.notWon.empty() ? "-" : row.notWon.c_str());
        text += buffer;
    }
    return text;
}

} // namespace app
