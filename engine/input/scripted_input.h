#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/result.h"
#include "engine/input/input_source.h"

namespace engine
{

enum class PointerAction
{
    Press,
    Release,
    Move,
};

/// One timed pointer event: at `time` real seconds since the runtime started.
struct PointerEvent
{
    double time = 0;
    PointerAction action = PointerAction::Press;
    /// Screen pixels, origin at the bottom left.
    Vec2 position{0.0f};
};

/// The source for tests, replays and the autoplayer: timed pointer events, each reported in the
/// first frame whose real time has reached its time (so with a fixed frame time a script replays
/// frame for frame). Events are kept in time order; events of equal time keep the order they were
/// added in. Real time, not game time: a paused game (time scale 0) still receives its taps.
class ScriptedInput final : public InputSource
{
public:
    ScriptedInput() = default;

    void Add(PointerEvent event);
    /// A press at `time` and a release `holdSeconds` later, at the same place.
    void Tap(double time, Vec2 position, double holdSeconds = 0.05);

    /// Reads a script: one event per line, `<seconds> press|release|move <x> <y>`, or
    /// `<seconds> tap <x> <y> [<hold seconds>]`; `#` starts a comment; blank lines are skipped.
    /// Errors name the line.
    static Result<std::vector<PointerEvent>> Parse(std::string_view text);
    /// Parse on the content of a file; errors name the file and the line.
    static Result<std::vector<PointerEvent>> LoadFile(const std::filesystem::path& file);

    const std::vector<PointerEvent>& Events() const { return events; }
    /// Events reported so far.
    std::size_t Delivered() const { return next; }
    bool Finished() const { return next >= events.size(); }

protected:
    void Poll() override;

private:
    std::vector<PointerEvent> events;
    std::size_t next = 0;
};

} // namespace engine
