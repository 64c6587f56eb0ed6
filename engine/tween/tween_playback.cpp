// TweenManager, continued: playing tweens and sequences each frame. Kept apart from creation and
// killing (tween_manager.cpp) so that each file reads on its own.

#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/time/runtime.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_record.h"

namespace engine
{

using detail::NoSlot;
using detail::SequenceEntry;
using detail::TimelinePoint;
using detail::TweenExtras;
using detail::TweenKind;
using detail::TweenRecord;

void TweenManager::Update()
{
    CallbackScope scope(*this);
    // Tweens created from here on (in callbacks) start with the next update.
    const std::size_t count = active.size();
    constexpr std::size_t Lookahead = 8;
    for (std::size_t i = 0; i < count; ++i)
    {
        if (i + Lookahead < count)
        {
            __builtin_prefetch(&Record(active[i + Lookahead].slot));
        }
        // Copied, not referenced: a callback that creates a tween may grow the list and move its
        // storage.
        const ActiveEntry entry = active[i];
        const TweenRecord& record = Record(entry.slot);
        // A stale generation means the tween has ended; a nested one is played by its sequence
        // instead.
        if (!record.Matches(entry.generation) || record.nested)
        {
            continue;
        }
        Advance(entry.slot, record.timeline.Locate(Now(record.realTime) - record.startTime));
    }
    // Entries are dropped after the loop, so the indices it walks stay put.
    if (endedSinceCompaction > 0)
    {
        RemoveEnded();
    }
}

void TweenManager::Advance(std::uint32_t slot, const TimelinePoint& point)
{
    TweenRecord& record = Record(slot);
    // Kept because rendering or a callback may end this tween; the check before Finish then stops
    // it from finishing twice.
    const std::uint32_t generation = record.generation;
    Object* target = nullptr;
    if (!record.ResolveTarget(target))
    {
        Free(slot);
        return;
    }
    // Returning before Capture is what makes the start value be read after the delay, not at
    // creation.
    if (point.waiting)
    {
        return;
    }
    if (record.kind == TweenKind::Sequence)
    {
        PlaySequence(slot, point.lap, point.local);
    }
    else if (record.kind != TweenKind::Call)
    {
        if (!record.captured)
        {
            record.Capture(target);
        }
        // An incremental tween on its third lap passes 2, so its change is added on top of two
        // whole laps.
        const std::int64_t extraLaps = record.timeline.loopType == LoopType::Incremental ? point.lap : 0;
        record.Render(target, EaseValue(record.ease, record.timeline.Progress(point)), extraLaps);
    }
    if (point.finished && record.Matches(generation))
    {
        Finish(slot);
    }
}

// Returns false without freeing anything: the caller frees the whole sequence, which ends its
// tweens too.
bool TweenManager::AdvanceNested(std::uint32_t slot, double elapsed, std::int64_t extraLaps)
{
    TweenRecord& record = Record(slot);
    Object* target = nullptr;
    if (!record.ResolveTarget(target))
    {
        return false;
    }
    TimelinePoint point = record.timeline.Locate(elapsed);
    if (point.waiting)
    {
        // A tween that was never captured has not moved anything, so there is nothing to put back.
        if (!record.captured)
        {
            return true;
        }
        point = TimelinePoint{}; // rewound into its delay: back at its start
    }
    // Nothing to render; PlayLap runs the call's callback, held in onComplete, once its time is
    // up.
    if (record.kind == TweenKind::Call)
    {
        return true;
    }
    if (!record.captured)
    {
        record.Capture(target);
    }
    if (record.timeline.loopType == LoopType::Incremental)
    {
        // Adds the tween's own laps to those from earlier sequence laps: with NetLaps of 3,
        // sequence lap 2 passes in 6, and own lap 1 makes it 7.
        extraLaps += point.lap;
    }
    record.Render(target, EaseValue(record.ease, record.timeline.Progress(point)), extraLaps);
    return true;
}

void TweenManager::PlaySequence(std::uint32_t slot, std::int64_t lap, double local)
{
    TweenRecord& sequence = Record(slot);
    TweenExtras& state = *sequence.extras;
    const std::uint32_t generation = sequence.generation;
    // A negative playedLap marks a sequence that has not played yet.
    if (state.playedLap < 0)
    {
        state.playedLap = 0;
        state.playedLocal = 0.0;
        BeginLap(slot);
    }
    const double duration = sequence.timeline.duration;
    // Lap by lap up to the point: every lap passed plays to its end, so no callback is skipped.
    while (state.playedLap <= lap)
    {
        const bool backward = sequence.timeline.loopType == LoopType::Yoyo && state.playedLap % 2 == 1;
        // A jump from lap 0 to 0.3 s into lap 2 plays laps 0 and 1 to their full duration, then
        // lap 2 to 0.3.
        const double reached = state.playedLap == lap ? local : duration;
        // On a backward lap the time is mirrored: with a duration of 2, 0.5 s into the lap is 1.5
        // on the timeline. The generation is checked again because a callback may have killed the
        // sequence.
        if (!PlayLap(slot, backward ? duration - reached : reached, backward) || !sequence.Matches(generation))
        {
            return;
        }
        state.playedLocal = reached;
        if (state.playedLap == lap)
        {
            return;
        }
        ++state.playedLap;
        state.playedLocal = 0.0;
        if (!BeginLap(slot) || !sequence.Matches(generation))
        {
            return;
        }
    }
}

bool TweenManager::BeginLap(std::uint32_t slot)
{
    TweenRecord& sequence = Record(slot);
    TweenExtras& state = *sequence.extras;
    const LoopType loopType = sequence.timeline.loopType;
    const std::int64_t lap = state.playedLap;
    const bool backward = loopType == LoopType::Yoyo && lap % 2 == 1;
    // A yoyo turns round at an end of the timeline: what stands there was just played.
    const double turningPoint = backward ? sequence.timeline.duration : 0.0;
    for (SequenceEntry& entry : state.entries)
    {
        // Played backwards, an entry is met at its end first.
        const double point = backward ? entry.at + entry.duration : entry.at;
        // Clears the mark for the new lap, except for a callback at the turning point: one at 2 s
        // in a 2 s yoyo fired as lap 0 ended and must not fire again as lap 1 starts.
        entry.done = loopType == LoopType::Yoyo && lap > 0 && entry.slot == NoSlot && point == turningPoint;
    }
    // Yoyo and incremental laps go on from the values the last lap left, so only Restart has to
    // rewind.
    if (loopType != LoopType::Restart || lap == 0)
    {
        return true;
    }
    // Restart: put every tween back at its start, latest first, so the earliest start wins.
    for (std::size_t i = state.entries.size(); i-- > 0;)
    {
        const SequenceEntry& entry = state.entries[i];
        if (entry.slot != NoSlot && Record(entry.slot).captured && !AdvanceNested(entry.slot, 0.0, 0))
        {
            Free(slot);
            return false;
        }
    }
    return true;
}

bool TweenManager::PlayLap(std::uint32_t slot, double time, bool backward)
{
    TweenRecord& sequence = Record(slot);
    TweenExtras& state = *sequence.extras;
    const std::uint32_t generation = sequence.generation;
    const std::int64_t sequenceLap = sequence.timeline.loopType == LoopType::Incremental ? state.playedLap : 0;
    const std::size_t count = state.entries.size();
    for (std::size_t n = 0; n < count; ++n)
    {
        // A backward lap visits the entries last first, so they are undone in reverse order.
        SequenceEntry& entry = state.entries[backward ? count - 1 - n : n];
        const bool reached = backward ? time <= entry.at + entry.duration : time >= entry.at;
        if (entry.done || !reached)
        {
            continue;
        }
        if (entry.slot == NoSlot)
        {
            // Marked before the call, so that playing the sequence on from inside the callback, as
            // Complete does, does not run it again.
            entry.done = true;
            entry.callback();
        }
        else
        {
            TweenRecord& child = Record(entry.slot);
            // A long frame may step past the tween's end; clamping still lands it there. An entry
            // at 1 lasting 2 gets 2 when time is 5.
            const double childTime = std::clamp(time - entry.at, 0.0, entry.duration);
            if (!AdvanceNested(entry.slot, childTime, sequenceLap * child.timeline.NetLaps()))
            {
                Free(slot); // a target went: the sequence cannot play on without it
                return false;
            }
            entry.done = backward ? childTime <= 0.0 : childTime >= entry.duration;
            // A held tween's completion runs on forward laps only, and not if rendering it has
            // just ended the sequence.
            if (entry.done && !backward && child.extras->onComplete && sequence.Matches(generation))
            {
                child.extras->onComplete();
            }
        }
        if (!sequence.Matches(generation))
        {
            return false;
        }
    }
    return true;
}

void TweenManager::Finish(std::uint32_t slot)
{
    TweenRecord& record = Record(slot);
    // Ended before its callback runs: inside it the tween is no longer active, and killing or
    // completing it again does nothing. The callback itself stays until the scope ends.
    Free(slot);
    if (record.extras->onComplete)
    {
        record.extras->onComplete();
    }
}

// Builds the timeline's end point and hands it to Advance, so completing takes the same path as
// ending naturally: a sequence plays its remaining laps and callbacks, then Finish runs.
void TweenManager::Complete(std::uint32_t slot)
{
    const TweenRecord& record = Record(slot);
    const TimelinePoint now = record.timeline.Locate(Now(record.realTime) - record.startTime);
    TimelinePoint end;
    end.finished = true;
    end.local = record.timeline.duration;
    // With 3 loops the last lap is 2. An endless tween ends on its current lap, or on lap 0 while
    // still in its delay.
    end.lap = record.timeline.loops > 0 ? record.timeline.loops - 1 : (now.waiting ? 0 : now.lap);
    end.backward = record.timeline.loopType == LoopType::Yoyo && end.lap % 2 == 1;
    Advance(slot, end);
}

} // namespace engine
