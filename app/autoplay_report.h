#pragma once

#include <string>
#include <vector>

#include "app/autoplayer.h"

namespace app
{

/// The autoplayer's output: one JSON line per level played, and a table of every location's results.
class AutoplayReport
{
public:
    /// {"location":1,"level":1,"seed":0,"result":"won","taps":2,"gameTime":7.5,"revives":0,"platform":2,
    /// "pathPoint":0}: where play ended, as a play script's dump says it.
    static std::string JsonLine(const AutoplayResult& result);

    void Add(const AutoplayResult& result) { results.push_back(result); }
    const std::vector<AutoplayResult>& Results() const { return results; }
    /// One row per location: runs, won, lost, stuck, mean taps and mean game time, and the seeds not won.
    std::string Summary() const;

private:
    std::vector<AutoplayResult> results;
};

} // namespace app
