#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/tween/ease.h"

namespace engine
{

/// How a tween with more than one loop goes round again.
enum class LoopType : std::uint8_t
{
    /// Each lap starts again from the start value.
    Restart,
    /// Laps alternate forwards and backwards (the ease is played backwards too).
    Yoyo,
    /// Each lap continues from where the last one ended, moving by the same change again.
    Incremental,
};

/// The loop count of a tween that never ends by itself (kill it, or let its target go).
inline constexpr int InfiniteLoops = -1;

/// Whether an axis of an additive rotation is the node's own (local) axis or a world axis.
enum class Space : std::uint8_t
{
    Local,
    World,
};

/// Settings of a tween; every field has a usable default. Fields are in the order that
/// designated initializers must follow: `{.delay = 0.2f, .ease = Ease::OutBack, .onComplete = f}`.
struct TweenOptions
{
    /// Seconds before the tween starts (once, not per loop). The start value is read when it ends.
    float delay = 0.0f;
    /// Unset: the manager's default ease at the moment the tween is created (OutQuad unless changed).
    std::optional<Ease> ease{};
    /// Number of laps (1: play once); InfiniteLoops for ever.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// Runs on real time, unaffected by the time scale (game time otherwise).
    bool realTime = false;
    /// Called once when the last lap ends, or when the tween is killed with completion.
    std::function<void()> onComplete{};
};

/// Settings of a delayed call.
struct CallOptions
{
    bool realTime = false;
    /// The call dies, without being made, when this object is destroyed first. Deactivating the
    /// object does not stop it.
    Ref<Object> target{};
};

/// Settings of a sequence. A sequence plays its own timeline linearly (no ease of its own).
struct SequenceOptions
{
    float delay = 0.0f;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    /// The sequence is killed when this object is destroyed (it also dies with the target of any
    /// tween it holds).
    Ref<Object> target{};
    std::function<void()> onComplete{};
};

/// Shape of a path tween: a Catmull-Rom curve through the points, travelled at constant speed.
struct PathOptions
{
    /// Joins the last point back to the first.
    bool closed = false;
    /// Fraction of the path's length ahead of the node that it turns to look at; 0 keeps its rotation.
    float lookAhead = 0.0f;
    /// Pieces per curve segment that measure its length, and so keep the speed constant.
    int subdivisions = 10;
    /// The up direction of the look-ahead.
    Vec3 up{0.0f, 1.0f, 0.0f};
};

} // namespace engine
