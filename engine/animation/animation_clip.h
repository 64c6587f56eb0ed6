#pragma once

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace engine
{

/// A bone's local rotation at a time of the clip (seconds).
struct RotationKey
{
    float time = 0;
    Quat rotation = IdentityRotation;
};

/// A bone's local position at a time of the clip (seconds); clips key positions for the root bone.
struct PositionKey
{
    float time = 0;
    Vec3 position{0.0f};
};

/// A named moment of a clip. The Animator playing the clip calls the operation of that name on the
/// receivers of its node when playback passes the time (see AnimationEventReceiver).
struct AnimationEvent
{
    float time = 0;
    std::string name;
};

/// The keys of one bone, named by its path of node names below the animated node ("Pelvis/Spine");
/// the empty path is the animated node itself. Keys are kept in time order.
struct BoneTrack
{
    std::string path;
    std::vector<RotationKey> rotations;
    std::vector<PositionKey> positions;
};

/// Keyframed bone poses over time, built in code and then shared, unchanged, by every animator
/// that plays it (hold it as `std::shared_ptr<const AnimationClip>`). Between two keys a rotation
/// is slerped and a position lerped; before the first key and after the last the nearest key
/// holds. A looping clip wraps at its length and does not blend its last key into its first: close
/// a loop by repeating the first pose at the end.
class AnimationClip
{
public:
    explicit AnimationClip(std::string name, bool looping = false);

    const std::string& Name() const { return name; }
    bool IsLooping() const { return looping; }
    AnimationClip& SetLooping(bool value);

    /// Seconds: the length set by SetLength, else the latest key or event time.
    float Length() const;
    /// Sets the length in seconds (negative values are refused with an error).
    AnimationClip& SetLength(float seconds);

    /// Adds (or, at a time already keyed, replaces) a key of the bone at `path`. Negative times are
    /// refused with an error.
    AnimationClip& AddRotationKey(std::string_view path, float time, Quat rotation);
    AnimationClip& AddPositionKey(std::string_view path, float time, Vec3 position);
    /// Adds an event at `time` seconds (0 to the length); events at equal times keep their order.
    AnimationClip& AddEvent(float time, std::string eventName);

    const std::vector<BoneTrack>& Tracks() const { return tracks; }
    /// The index of the track of that bone path, or -1.
    int FindTrack(std::string_view path) const;
    /// Events in time order.
    const std::vector<AnimationEvent>& Events() const { return events; }

    /// The clip time shown after `playback` seconds of play: wrapped into [0, length) when looping,
    /// clamped to [0, length] otherwise.
    float LocalTime(double playback) const;
    /// The track's rotation at a clip time; its bone's `fallback` when it has no rotation keys.
    static Quat SampleRotation(const BoneTrack& track, float time, Quat fallback);
    static Vec3 SamplePosition(const BoneTrack& track, float time, Vec3 fallback);

    /// Calls `fire(event)` for every event that playback passes going from `from` to `to` seconds of
    /// play (unwrapped, to >= from): once per loop for a looping clip, in time order. An event exactly
    /// at `from` counts only when `includeFrom` (the first step after entering the clip), so an event
    /// never fires twice on the boundary between two steps.
    template <typename Fire>
    void ForEachEventPassed(double from, double to, bool includeFrom, Fire&& fire) const
    {
        const double length = Length();
        if (!looping || length <= 0)
        {
            for (const AnimationEvent& event : events)
            {
                if (Passes(event.time, from, to, includeFrom))
                {
                    fire(event);
                }
            }
            return;
        }
        const double lastLoop = std::floor(to / length);
        for (double loop = std::floor(from / length); loop <= lastLoop; ++loop)
        {
            for (const AnimationEvent& event : events)
            {
                if (Passes(loop * length + event.time, from, to, includeFrom))
                {
                    fire(event);
                }
            }
        }
    }

private:
    BoneTrack& TrackFor(std::string_view path);
    static bool Passes(double at, double from, double to, bool includeFrom)
    {
        return (at > from || (includeFrom && at == from)) && at <= to;
    }

    std::string name;
    bool looping;
    std::optional<float> length;
    float latestTime = 0;
    std::vector<BoneTrack> tracks;
    std::vector<AnimationEvent> events;
};

} // namespace engine
