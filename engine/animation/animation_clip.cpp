/*
 * Builds keyframe clips and samples them. Keys and events are put in time order as they arrive,
 * which the binary searches rely on, and negative times are refused with a logged error. LocalTime
 * folds a running playback time into the clip, and the two samplers blend the keys around such a
 * time for one track.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine
{

namespace
{

/// Inserts a key in time order, replacing a key at the same time.
template <typename Key>
void InsertKey(std::vector<Key>& keys, Key key)
{
    auto at =
        std::lower_bound(keys.begin(), keys.end(), key.time, [](const Key& k, float time) { return k.time < time; });
    // Only an exactly equal time replaces a key, so no two keys in a list share a time.
    if (at != keys.end() && at->time == key.time)
    {
        *at = key;
        return;
    }
    keys.insert(at, key);
}

/// The two keys around `time` and the blend between them (0: the first).
template <typename Key>
std::pair<const Key*, const Key*> Bracket(const std::vector<Key>& keys, float time, float& blend)
{
    // Finds the first key strictly later than the time, so a time right on a key takes that key as
    // the first of the pair, with a blend of 0. The list must not be empty; both samplers check
    // that first.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    blend = 0;
    if (after == keys.begin())
    {
        return {&*after, &*after};
    }
    if (after == keys.end())
    {
        return {&keys.back(), &keys.back()};
    }
    const Key& before = *(after - 1);
    // Keys at 1 and 3 sampled at 1.5 give 0.5 / 2 = 0.25. The divisor is above zero because the
    // later key lies past the time and the earlier one does not.
    blend = (time - before.time) / (after->time - before.time);
    return {&before, &*after};
}

bool RefuseNegative(float time, std::string_view what, const std::string& clip)
{
    if (time >= 0)
    {
        return false;
    }
    Log::Error("Animation clip '" + clip + "': " + std::string(what) + " at a negative time is ignored");
    return true;
}

} // namespace

AnimationClip::AnimationClip(std::string clipName, bool isLooping) : name(std::move(clipName)), looping(isLooping)
{
}

AnimationClip& AnimationClip::SetLooping(bool value)
{
    looping = value;
    return *this;
}

float AnimationClip::Length() const
{
    // A length set by hand wins, even if shorter than the last key; otherwise the latest key or
    // event ends the clip.
    return length.value_or(latestTime);
}

AnimationClip& AnimationClip::SetLength(float seconds)
{
    if (!RefuseNegative(seconds, "a length", name))
    {
        length = seconds;
    }
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, Quat rotation)
{
    if (!RefuseNegative(time, "a rotation key", name))
    {
        InsertKey(TrackFor(path).rotations, RotationKey{time, glm::normalize(rotation)});
        latestTime = std::max(latestTime, time);
    }
    return *this;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, Vec3 position)
{
    if (!RefuseNegative(time, "a position key", name))
    {
        InsertKey(TrackFor(path).positions, PositionKey{time, position});
        latestTime = std::max(latestTime, time);
    }
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string eventName)
{
    if (!RefuseNegative(time, "an event", name))
    {
        // Unlike keys, events at the same time are all kept, in the order they were added.
        auto at = std::upper_bound(events.begin(), events.end(), time,
                                   [](float t, const AnimationEvent& e) { return t < e.time; });
        events.insert(at, AnimationEvent{time, std::move(eventName)});
        latestTime = std::max(latestTime, time);
    }
    return *this;
}

int AnimationClip::FindTrack(std::string_view path) const
{
    for (std::size_t i = 0; i < tracks.size(); ++i)
    {
        if (tracks[i].path == path)
        {
            return int(i);
        }
    }
    return -1;
}

float AnimationClip::LocalTime(double playback) const
{
    const double clipLength = Length();
    // Also keeps a clip of no length away from the fmod below.
    if (playback <= 0 || clipLength <= 0)
    {
        return 0;
    }
    if (!looping)
    {
        return float(std::min(playback, clipLength));
    }
    // With a length of 2, a playback of 5 gives 1, and exactly 2 gives 0 again; a clip that
    // doesn't loop would stay at 2 for both.
    return float(std::fmod(playback, clipLength));
}

Quat AnimationClip::SampleRotation(const BoneTrack& track, float time, Quat fallback)
{
    if (track.rotations.empty())
    {
        return fallback;
    }
    float blend = 0;
    const auto [before, after] = Bracket(track.rotations, time, blend);
    // A blend of 0 covers times outside the keys too, and returns the stored rotation without a
    // slerp.
    return blend <= 0 ? before->rotation : glm::slerp(before->rotation, after->rotation, blend);
}

Vec3 AnimationClip::SamplePosition(const BoneTrack& track, float time, Vec3 fallback)
{
    if (track.positions.empty())
    {
        return fallback;
    }
    float blend = 0;
    const auto [before, after] = Bracket(track.positions, time, blend);
    return glm::mix(before->position, after->position, blend);
}

BoneTrack& AnimationClip::TrackFor(std::string_view path)
{
    const int index = FindTrack(path);
    if (index >= 0)
    {
        return tracks[std::size_t(index)];
    }
    tracks.push_back(BoneTrack{std::string(path), {}, {}});
    return tracks.back();
}

} // namespace engine
