/*
 * Builds a sequence by turning tweens and callbacks into entries on the sequence's pooled record.
 * The adding calls, except AppendInterval, end in Place, which takes a tween over from the
 * manager, stores the entry and stretches the duration. Building guards them: once the sequence
 * has ended or started playing, they log an error and change nothing. Two values steer placement:
 * timeline.duration is where Append goes, and extras->placement is where Join goes.
 */
#include "engine/tween/tween_sequence.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"
#include "engine/tween/tween_manager.h"
#include "engine/tween/tween_record.h"

namespace engine
{

using detail::SequenceEntry;
using detail::TweenKind;
using detail::TweenRecord;

TweenRecord* TweenSequence::Building() const
{
    TweenRecord* record = manager ? manager->Find(handle) : nullptr;
    if (!record || record->kind != TweenKind::Sequence)
    {
        Log::Error("Adding to a sequence that has ended");
        return nullptr;
    }
    // playedLap stays -1 until playing starts, so 0 or more means the entries are already in use.
    if (record->extras->playedLap >= 0)
    {
        Log::Error("A sequence cannot take more once it has started playing: build it when you create it");
        return nullptr;
    }
    return record;
}

// A null tween handle selects the callback. A refused tween returns before anything is changed, so
// the sequence stays as it was.
void TweenSequence::Place(double at, TweenHandle tween, std::function<void()> callback)
{
    TweenRecord* sequence = Building();
    if (!sequence)
    {
        return;
    }
    SequenceEntry entry;
    entry.at = std::max(0.0, at);
    if (tween.IsNull())
    {
        entry.callback = std::move(callback);
    }
    else
    {
        TweenRecord* child = manager->Find(tween);
        if (!child || child->nested || child->kind == TweenKind::Sequence)
        {
            Log::Error("A sequence takes only tweens and delayed calls that are running on their own");
            return;
        }
        // Total() counts an infinite tween as one lap, so the loop count is set to match the
        // length reserved for it.
        if (child->timeline.loops == InfiniteLoops)
        {
            Log::Error("A tween that loops for ever cannot play inside a sequence: it plays once");
            child->timeline.loops = 1;
        }
        child->nested = true;
        ++manager->endedSinceCompaction; // its entry in the running list goes
        child->captured = false;         // it reads its start values when the sequence reaches it
        child->extras->parent = handle.slot;
        entry.slot = tween.slot;
        // The generation is kept with the slot so that a slot reused by another tween can be told
        // apart.
        entry.generation = tween.generation;
        // Includes the tween's own delay and loops: delay 0.5 and 2 laps of 1 second take 2.5
        // seconds.
        entry.duration = child->timeline.Total();
    }
    sequence->extras->placement = entry.at;
    // An entry that ends earlier leaves the length alone: in a sequence of 4 seconds, 2.5 seconds
    // placed at 1 end at 3.5, and the duration stays 4.
    sequence->timeline.duration = std::max(sequence->timeline.duration, float(entry.at + entry.duration));
    sequence->extras->entries.push_back(std::move(entry));
}

TweenSequence& TweenSequence::Append(TweenHandle tween)
{
    Place(Duration(), tween, {});
    return *this;
}

TweenSequence& TweenSequence::Join(TweenHandle tween)
{
    // Checked here to read the placement; Place checks again, but is not reached on failure, so
    // the error is logged once.
    if (const TweenRecord* sequence = Building())
    {
        Place(sequence->extras->placement, tween, {});
    }
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, TweenHandle tween)
{
    Place(seconds, tween, {});
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds)
{
    if (TweenRecord* sequence = Building())
    {
        // A following Join starts with the gap, not after it: at duration 2, an interval of 1
        // gives placement 2 and duration 3.
        sequence->extras->placement = sequence->timeline.duration;
        sequence->timeline.duration += std::max(0.0f, seconds);
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback)
{
    if (callback)
    {
        Place(Duration(), {}, std::move(callback));
    }
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback)
{
    if (callback)
    {
        Place(seconds, {}, std::move(callback));
    }
    return *this;
}

// Gives 0 for a sequence that has ended; the delay is not part of it.
float TweenSequence::Duration() const
{
    const TweenRecord* sequence = manager ? manager->Find(handle) : nullptr;
    return sequence && sequence->kind == TweenKind::Sequence ? sequence->timeline.duration : 0.0f;
}

} // namespace engine
