#pragma once

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>

#include "app/game_harness.h"
#include "app/session.h"
#include "engine/time/runtime.h"

namespace app
{

/// The state of one script's run: the game it drives, where dumps go, and the run time it has left.
class PlayScriptRun
{
public:
    PlayScriptRun(GameHarness& harness, std::FILE* out, double limitSeconds)
        : harness(harness), out(out), limit(limitSeconds), deadline(Now() + limitSeconds)
    {
    }

    GameHarness& Harness() { return harness; }
    engine::Runtime& Runtime() { return harness.GetSession().GetRuntime(); }
    std::FILE* Out() { return out; }

    double Now() { return harness.GetSession().GetRuntime().GetClock().realTime; }
    double Remaining() { return std::max(deadline - Now(), 0.0); }
    bool OverLimit() { return Now() >= deadline - 1e-9; }
    std::string LimitFault() const
    {
        std::ostringstream text;
        text << "the script ran past its limit of " << limit << " s of run time (--script-limit)";
        return text.str();
    }

    /// Lets `seconds` of game time pass, or the run time the script has left, whichever is less.
    std::string Wait(double seconds)
    {
        const double remaining = Remaining();
        harness.StepSeconds(std::min(seconds, remaining));
        return seconds > remaining ? LimitFault() : std::string();
    }

private:
    GameHarness& harness;
    std::FILE* out;
    double limit;
    double deadline;
};

} // namespace app
