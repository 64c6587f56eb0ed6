/*
 * Plays back timed pointer events that were added one by one, as taps, or read from script text.
 * The events sit in one list, where next divides those already delivered from those still to come.
 * Poll moves next forward as real time passes and hands each due event to Input. Parse and
 * LoadFile touch no source: they return a sorted list that the caller can pass on through Add.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/input/input.h"
#include "engine/time/time.h"

namespace engine
{

namespace
{

/// Real time may carry rounding from summing frame times: 30 frames of 1/60 s reach 0.5.
constexpr double TimeTolerance = 1e-7;

bool ReadAction(const std::string& word, PointerAction& action)
{
    if (word == "press")
    {
        action = PointerAction::Press;
    }
    else if (word == "release")
    {
        action = PointerAction::Release;
    }
    else if (word == "move")
    {
        action = PointerAction::Move;
    }
    else
    {
        return false;
    }
    return true;
}

} // namespace

// The search starts at next, so an event dated in the past is not lost but goes out on a following
// Poll. For example, after three deliveries, with only later events waiting, an event at time 0
// lands at index 3.
void ScriptedInput::Add(PointerEvent event)
{
    // After every event of equal or earlier time, and never before what was already delivered.
    auto place = std::upper_bound(events.begin() + std::ptrdiff_t(next), events.end(), event.time,
                                  [](double t, const PointerEvent& e) { return t < e.time; });
    events.insert(place, event);
}

void ScriptedInput::Tap(double time, Vec2 position, double holdSeconds)
{
    Add({time, PointerAction::Press, position});
    Add({time + holdSeconds, PointerAction::Release, position});
}

Result<std::vector<PointerEvent>> ScriptedInput::Parse(std::string_view text)
{
    using R = Result<std::vector<PointerEvent>>;
    std::vector<PointerEvent> parsed;
    std::istringstream lines{std::string(text)};
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number)
    {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream words(line);
        std::string action;
        double time = 0;
        float x = 0;
        float y = 0;
        if (!(words >> time))
        {
            std::string rest;
            // A fresh read of the line tells a blank or comment-only one, which is skipped, from
            // one whose first word is not a number.
            if (std::istringstream(line) >> rest)
            {
                return R::Failure("line " + std::to_string(number) + ": expected a time in seconds");
            }
            continue;
        }
        if (!(words >> action >> x >> y) || time < 0)
        {
            return R::Failure("line " + std::to_string(number) + ": expected '<seconds> <action> <x> <y>'");
        }
        PointerAction kind;
        if (action == "tap")
        {
            double hold = 0.05;
            // When the line ends after y, this read fails before touching hold, so the default
            // stands: "1 tap 100 200" gives a press at 1 and a release at 1.05.
            words >> hold;
            parsed.push_back({time, PointerAction::Press, Vec2(x, y)});
            parsed.push_back({time + hold, PointerAction::Release, Vec2(x, y)});
        }
        else if (ReadAction(action, kind))
        {
            parsed.push_back({time, kind, Vec2(x, y)});
        }
        else
        {
            return R::Failure("line " + std::to_string(number) + ": unknown action '" + action +
                              "' (press, release, move or tap)");
        }
    }
    // A tap's release may belong after events from later lines: a tap at 1 held for 0.5 and a move
    // at 1.2 come out as press, move, release. The stable sort keeps script order among equal
    // times.
    std::stable_sort(parsed.begin(), parsed.end(),
                     [](const PointerEvent& a, const PointerEvent& b) { return a.time < b.time; });
    return R::Success(std::move(parsed));
}

Result<std::vector<PointerEvent>> ScriptedInput::LoadFile(const std::filesystem::path& file)
{
    // Binary mode may leave carriage returns at the line ends; Parse splits on whitespace, so they
    // are skipped like spaces.
    std::ifstream in(file, std::ios::binary);
    if (!in)
    {
        return Result<std::vector<PointerEvent>>::Failure(file.string() + ": cannot be read");
    }
    std::stringstream content;
    content << in.rdbuf();
    auto parsed = Parse(content.str());
    if (!parsed)
    {
        return Result<std::vector<PointerEvent>>::Failure(file.string() + ": " + parsed.Error());
    }
    return parsed;
}

void ScriptedInput::Poll()
{
    const double now = Time::RealTime();
    // One long frame can make several events due, and they go out in list order. After a frame of
    // 0.1 s, a tap held for 0.05 s may arrive whole, giving both edges at once.
    for (; next < events.size() && events[next].time <= now + TimeTolerance; ++next)
    {
        const PointerEvent& e = events[next];
        switch (e.action)
        {
        case PointerAction::Press:
            Input::Press(e.position);
            break;
        case PointerAction::Release:
            Input::Release(e.position);
            break;
        case PointerAction::Move:
            Input::Move(e.position);
            break;
        }
    }
}

} // namespace engine
