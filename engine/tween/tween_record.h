#pragma once

// The pooled state of one tween. Private to the tween library: only its sources include this.

#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_path.h"

namespace engine
{

class Node;

namespace detail
{

inline constexpr std::uint32_t NoSlot = std::numeric_limits<std::uint32_t>::max();

enum class TweenKind : std::uint8_t
{
    Position,
    LocalPosition,
    Rotation,
    LocalRotation,
    LookAt,
    Spin,
    Jump,
    Scale,
    Path,
    Value,
    Call,
    Sequence,
};

/// Where a timeline stands at some elapsed time.
struct TimelinePoint
{
    std::int64_t lap = 0;
    /// Seconds into the lap, 0 to the lap's duration.
    double local = 0;
    bool waiting = false;  // still in its delay
    bool finished = false; // past the end of its last lap
    bool backward = false; // an odd lap of a yoyo
};

/// Delay, lap duration and loops of a tween or sequence.
struct Timeline
{
    float delay = 0;
    float duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;

    /// Seconds from the start to the end of the last lap (with the delay); infinite loops count once.
    double Total() const { return double(delay) + double(duration) * (loops > 0 ? loops : 1); }
    TimelinePoint Locate(double elapsed) const;
    /// Progress 0..1 within the lap at that point, mirrored on backward laps.
    float Progress(const TimelinePoint& point) const;
    /// Laps of net change a whole run leaves behind: each lap for incremental loops, one for
    /// restart loops, the odd one out for yoyo loops.
    std::int64_t NetLaps() const;
};

/// One thing a sequence plays: a tween from `at` for `duration` seconds, or a callback at `at`.
struct SequenceEntry
{
    double at = 0;
    double duration = 0;
    std::uint32_t slot = NoSlot; // NoSlot: a callback
    std::uint32_t generation = 0;
    std::function<void()> callback;
    bool done = false; // reached its end (forward) or its start (backward) in the current lap
};

/// What only some kinds of tween use, or use only now and then: kept apart from the records so
/// that what the update walks through every frame stays small.
struct TweenExtras
{
    Quat fromRotation = IdentityRotation;
    Quat toRotation = IdentityRotation;
    Vec3 axis{0.0f, 1.0f, 0.0f}; // spin axis; look-at and path-look-ahead up direction
    float amount = 0;            // spin degrees, jump height, path look-ahead fraction
    int jumps = 1;
    std::uint32_t parent = NoSlot; // the sequence holding the tween

    std::function<void()> onComplete;
    std::function<Vec4()> get;
    std::function<void(const Vec4&)> set;
    TweenPath path;

    // Sequences: the entries in the order added, and where the sequence last stood.
    std::vector<SequenceEntry> entries;
    std::int64_t playedLap = -1; // -1: not started
    double playedLocal = 0;
    double placement = 0; // start time of the last thing placed (where Join places)
};

struct TweenRecord
{
    std::uint32_t slot = 0; // its own place in the pool
    std::uint32_t generation = 1;
    bool live = false;
    bool captured = false; // start values read
    bool nested = false;   // held by a sequence
    bool realTime = false;
    TweenKind kind = TweenKind::Call;
    Ease ease = Ease::Linear;
    Space space = Space::Local;
    Timeline timeline;
    double startTime = 0;
    ObjectId target;
    TweenExtras* extras = nullptr; // its own, set once by the pool
    // Values: positions and scales in from/to (xyz), properties in all four components.
    Vec4 from{0.0f};
    Vec4 to{0.0f};

    bool Matches(std::uint32_t expectedGeneration) const { return live && generation == expectedGeneration; }
    /// Looks the target up: false when it is bound to one that is gone; `object` is null when unbound.
    bool ResolveTarget(Object*& object) const
    {
        object = target.IsNull() ? nullptr : Object::Find(target);
        return object || target.IsNull();
    }

    /// Reads the start values from the target, as resolved just before.
    void Capture(Object* object);
    /// Writes the value at eased progress `eased` of a lap, moved on by `extraLaps` whole changes
    /// (incremental loops), to the target as resolved just before.
    void Render(Object* object, float eased, std::int64_t extraLaps);
    void RenderSpin(Node& node, float eased, std::int64_t extraLaps) const;
    void RenderPath(Node& node, float eased, std::int64_t extraLaps) const;
    /// Every setting back to its default (the generation and the storage are kept).
    void Reset();
    /// Lets go of callbacks, points and entries (the storage is kept for reuse).
    void Clear();
};

} // namespace detail
} // namespace engine
