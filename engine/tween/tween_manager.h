#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/current.h"
#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_handle.h"
#include "engine/tween/tween_options.h"
#include "engine/tween/tween_property.h"
#include "engine/tween/tween_sequence.h"

namespace engine
{

class Node;
class Runtime;

namespace detail
{
struct TweenRecord;
struct TimelinePoint;
class TweenPool;
enum class TweenKind : std::uint8_t;
} // namespace detail

/// The tweens of one runtime: value animations over time, sequences and delayed calls. Make it with
/// `runtime.AddSystem<TweenManager>()` (or beside the runtime, destroyed first); while it lives it is
/// the current manager and updates
/// every tween once per frame in the runtime's tween stage (after routines, before LateUpdate), in
/// the order they were created. Game-time tweens follow the scaled game clock and stand still at
/// time scale 0; real-time ones follow the real clock. Times are measured from the clock, so the
/// time left over at the end of a lap carries into the next and loops and sequences do not drift.
///
/// A tween starts from the clock's time when it is created (inside a frame, that frame's time):
/// it reads its start values in the next tween stage and first moves in the frame after the one
/// it was created in. Node tweens are bound to their node, and any tween may be bound to a target
/// object: it is killed, silently, when that object is destroyed, and never touches it afterwards.
/// Tweens go on while their node is inactive; delayed calls in particular are not stopped by
/// deactivation. Handles and KillTweensOf are how the game stops them.
///
/// Callbacks (completion, sequence callbacks, delayed calls) run on the main thread inside the
/// tween stage or inside Kill; from them it is safe to create, kill and complete tweens and to
/// destroy targets. Records are pooled: tweens already running allocate nothing per frame.
class TweenManager
{
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    /// The manager created last and not yet destroyed; there must be one.
    static TweenManager& Current();
    static TweenManager* CurrentOrNull();

    /// The ease of tweens created without one (OutQuad at first).
    Ease DefaultEase() const { return defaultEase; }
    void SetDefaultEase(Ease ease) { defaultEase = ease; }

    // Node tweens, bound to the node. A null node logs an error and returns a null handle.

    /// Moves the node's world position to `to`.
    TweenHandle Move(Node* node, Vec3 to, float duration, TweenOptions options = {});
    /// Moves the node's local position to `to`.
    TweenHandle MoveLocal(Node* node, Vec3 to, float duration, TweenOptions options = {});
    /// Turns the node's world rotation to these Euler angles (degrees), the shortest way.
    TweenHandle Rotate(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options = {});
    /// Turns the node's local rotation to these Euler angles (degrees), the shortest way.
    TweenHandle RotateLocal(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options = {});
    /// Turns the node, the shortest way, until its forward axis faces `point` (the facing is worked
    /// out when the tween starts).
    TweenHandle LookAt(Node* node, Vec3 point, float duration, TweenOptions options = {},
                       Vec3 up = Vec3(0.0f, 1.0f, 0.0f));
    /// Adds a turn of `degrees` about `axis` to the node's rotation: any angle, 3600 is ten full
    /// turns. Space::Local turns about the node's own axis, Space::World about a world axis.
    TweenHandle Spin(Node* node, Vec3 axis, float degrees, Space space, float duration, TweenOptions options = {});
    /// Jumps the node's world position to `to`: `jumps` arcs rising `height` above the straight
    /// line; lands exactly on `to`.
    TweenHandle Jump(Node* node, Vec3 to, float height, int jumps, float duration, TweenOptions options = {});
    /// Scales the node's local scale to `to`.
    TweenHandle Scale(Node* node, Vec3 to, float duration, TweenOptions options = {});
    TweenHandle Scale(Node* node, float to, float duration, TweenOptions options = {})
    {
        return Scale(node, Vec3(to), duration, std::move(options));
    }
    /// Moves the node's world position along a curve through `points` (the node starts at the
    /// first) at constant speed, one lap in `duration` seconds.
    TweenHandle FollowPath(Node* node, std::span<const Vec3> points, float duration, PathOptions path,
                           TweenOptions options = {});

    // Property tweens

    /// Animates a property to `to`. Colour, fill, size and anchored-position tweens of materials
    /// and widgets are property tweens bound to their object (see BindProperty).
    template <TweenValue T>
    TweenHandle To(TweenProperty<T> property, T to, float duration, TweenOptions options = {});
    /// Animates only the alpha of a colour property to `alpha`, leaving its hue as it is.
    TweenHandle Fade(TweenProperty<Vec4> colour, float alpha, float duration, TweenOptions options = {});

    /// Calls `callback` once, `delay` seconds from now. Returns a handle to kill it.
    TweenHandle Call(float delay, std::function<void()> callback, CallOptions options = {});

    /// A new empty sequence; fill it through the returned builder at once (it starts playing in the
    /// next tween stage and takes nothing more after that).
    TweenSequence Sequence(SequenceOptions options = {});

    // Kill

    /// Stops the tween. With `complete`, it first jumps to its end (the end of its last lap, or of
    /// the current lap when it loops for ever) and its completion callback runs. A tween inside a
    /// sequence is killed with its sequence. Does nothing for a tween that has ended.
    void Kill(TweenHandle tween, bool complete = false);
    /// Kills every tween bound to `target`, and every sequence bound to it or holding a tween bound
    /// to it, in creation order. Returns how many it killed.
    int KillTweensOf(const Object* target, bool complete = false);
    /// Kills every tween, sequence and delayed call, without completing.
    void KillAll();

    /// Whether the tween is still running (see TweenHandle::IsActive).
    bool IsActive(TweenHandle tween) const;
    /// Tweens, sequences and delayed calls running on their own (tweens held by sequences not counted).
    std::size_t ActiveCount() const;

private:
    friend class TweenSequence;

    struct ActiveEntry
    {
        std::uint32_t slot;
        std::uint32_t generation;
    };
    /// Marks a stretch in which callbacks may run: records killed inside it keep their callbacks
    /// (one of them may be running) until the outermost stretch ends.
    struct CallbackScope
    {
        explicit CallbackScope(TweenManager& owner);
        ~CallbackScope();
        CallbackScope(const CallbackScope&) = delete;
        CallbackScope& operator=(const CallbackScope&) = delete;

        TweenManager& manager;
    };

    detail::TweenRecord& Record(std::uint32_t slot) const;
    detail::TweenRecord* Find(TweenHandle tween) const;
    TweenHandle HandleOf(std::uint32_t slot) const;
    double Now(bool realTime) const;
    /// A fresh record at the end of the running list, bound to `target`, starting now.
    std::uint32_t Allocate(detail::TweenKind kind, ObjectId target, bool realTime);
    /// A fresh node tween, or null (with an error naming `what`) when there is no node.
    detail::TweenRecord* AllocateForNode(detail::TweenKind kind, Node* node, const TweenOptions& options,
                                         const char* what);
    /// Applies the timing options and returns the tween's handle.
    TweenHandle Start(detail::TweenRecord& record, float duration, TweenOptions options);
    /// Logs a property without a getter or setter and returns a null handle.
    static TweenHandle RefuseProperty();
    TweenHandle StartValue(Ref<Object> target, std::function<Vec4()> get, std::function<void(const Vec4&)> set, Vec4 to,
                           float duration, TweenOptions options);

    void Update();
    /// Plays a standalone tween or sequence to `point` of its timeline and ends it past its end.
    void Advance(std::uint32_t slot, const detail::TimelinePoint& point);
    /// Renders a tween held by a sequence at `elapsed` seconds of its own timeline. False when
    /// its target is gone.
    bool AdvanceNested(std::uint32_t slot, double elapsed, std::int64_t extraLaps);
    void PlaySequence(std::uint32_t slot, std::int64_t lap, double local);
    /// Plays one lap of a sequence to `time` of its timeline. False when the sequence ended.
    bool PlayLap(std::uint32_t slot, double time, bool backward);
    bool BeginLap(std::uint32_t slot);
    void Finish(std::uint32_t slot);
    void Complete(std::uint32_t slot);
    bool HoldsTarget(const detail::TweenRecord& record, ObjectId target) const;
    /// Ends the record and the tweens it holds.
    void Free(std::uint32_t slot);
    void RemoveEnded();

    CurrentRegistration<TweenManager> current{this};
    Runtime& runtime;
    Ease defaultEase = Ease::OutQuad;
    std::unique_ptr<detail::TweenPool> pool;
    /// Standalone tweens in creation order; entries of ended ones are dropped after each update.
    std::vector<ActiveEntry> active;
    /// Tweens ended (or taken into sequences) since their entries were last dropped.
    std::size_t endedSinceCompaction = 0;
    int callbackDepth = 0;
};

template <TweenValue T>
TweenHandle TweenManager::To(TweenProperty<T> property, T to, float duration, TweenOptions options)
{
    auto widen = [](T value)
    {
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int>)
        {
            return Vec4(float(value), 0.0f, 0.0f, 0.0f);
        }
        else if constexpr (std::is_same_v<T, Vec2>)
        {
            return Vec4(value, 0.0f, 0.0f);
        }
        else if constexpr (std::is_same_v<T, Vec3>)
        {
            return Vec4(value, 0.0f);
        }
        else
        {
            return value;
        }
    };
    auto narrow = [](const Vec4& value)
    {
        if constexpr (std::is_same_v<T, int>)
        {
            return int(std::lround(value.x));
        }
        else if constexpr (std::is_same_v<T, float>)
        {
            return value.x;
        }
        else
        {
            return T(value);
        }
    };
    if (!property.get || !property.set)
    {
        return RefuseProperty();
    }
    return StartValue(
        property.target, [get = std::move(property.get), widen] { return widen(get()); },
        [set = std::move(property.set), narrow](const Vec4& value) { set(narrow(value)); }, widen(to), duration,
        std::move(options));
}

} // namespace engine
