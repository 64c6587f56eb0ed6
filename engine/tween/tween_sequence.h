#pragma once

#include <functional>

#include "engine/tween/tween_handle.h"

namespace engine
{

class TweenManager;

namespace detail
{
struct TweenRecord;
} // namespace detail

/// Builds a sequence: tweens and callbacks placed on one timeline, played in order, looped as a
/// whole. Take tweens that were just created (they leave the manager's own list and play only
/// as part of the sequence, reading their start values when the sequence first reaches them;
/// their own delay, ease and loops still apply, and their completion callbacks run each time the
/// sequence plays them to their end). Build it at once, before the next tween stage plays it.
///
/// Each lap plays every callback it passes, however long the frame. Restart laps put the tweens
/// back at their start; yoyo laps play backwards on the way back, callbacks in reverse order (the
/// one standing at the turning point runs once); incremental laps carry every tween on by its
/// whole change. A sequence is killed, without completing, when the target of any tween it holds
/// is destroyed.
class TweenSequence
{
public:
    TweenSequence() = default;
    TweenSequence(TweenManager& owner, TweenHandle sequence) : manager(&owner), handle(sequence) {}

    /// Places the tween at the end of the timeline.
    TweenSequence& Append(TweenHandle tween);
    /// Places the tween at the start time of the last thing appended, joined or inserted.
    TweenSequence& Join(TweenHandle tween);
    /// Places the tween at `seconds` from the sequence's start (the timeline grows to hold it).
    TweenSequence& Insert(float seconds, TweenHandle tween);
    /// Adds an empty stretch of `seconds` at the end.
    TweenSequence& AppendInterval(float seconds);
    /// Calls `callback` when the timeline reaches its end as it stands now.
    TweenSequence& AppendCallback(std::function<void()> callback);
    /// Calls `callback` when the timeline reaches `seconds`.
    TweenSequence& InsertCallback(float seconds, std::function<void()> callback);

    /// Seconds of one lap, as built so far.
    float Duration() const;
    TweenHandle Handle() const { return handle; }
    operator TweenHandle() const { return handle; }

private:
    /// The sequence's record while it can still take more, or null (with an error logged).
    detail::TweenRecord* Building() const;
    /// Adds the tween (or, with a null handle, the callback) at `at` seconds.
    void Place(double at, TweenHandle tween, std::function<void()> callback);

    TweenManager* manager = nullptr;
    TweenHandle handle;
};

} // namespace engine
