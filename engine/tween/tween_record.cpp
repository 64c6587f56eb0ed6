/*
 * Turns elapsed time into a lap and a progress, and writes the matching value to a tween's target.
 * Timeline::Locate finds the lap and the seconds into it, and Progress makes that a 0..1 value.
 * TweenRecord::Capture has to run before the first Render: it stores the start values, and Render
 * blends from them to the end values. Both switch on kind. Reset and Clear share the return to a
 * blank record: settings in one, callbacks and lists in the other.
 */
#include "engine/tween/tween_record.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine::detail
{

namespace
{

Vec3 Lerp(Vec3 from, Vec3 to, float eased, std::int64_t extraLaps)
{
    if (eased == 1.0f && extraLaps == 0)
    {
        return to; // lands exactly on the end value
    }
    // Whole laps add to the progress: from 2 to 5 at eased 0.5 with 2 extra laps gives 2 + 3 * 2.5
    // = 9.5.
    return from + (to - from) * (eased + float(extraLaps));
}

Vec4 Lerp(Vec4 from, Vec4 to, float eased, std::int64_t extraLaps)
{
    // Rounding in from + (to - from) can miss the end value slightly, so the end is returned as it
    // is.
    if (eased == 1.0f && extraLaps == 0)
    {
        return to;
    }
    return from + (to - from) * (eased + float(extraLaps));
}

Quat Slerp(Quat from, Quat to, float eased, std::int64_t extraLaps)
{
    Quat result = eased == 1.0f ? to : glm::slerp(from, to, eased); // the short way round
    if (extraLaps != 0)
    {
        // Incremental laps repeat the whole turn from the lap's start.
        const Quat turn = to * glm::inverse(from);
        // Scaling the angle lets laps add up past half a turn: a 90 degree turn at eased 0.5 with
        // 2 extra laps ends 180 + 45 = 225 degrees from the start.
        const Quat repeated = glm::angleAxis(glm::angle(turn) * float(extraLaps), glm::axis(turn));
        // turn * from equals to, so the repeated turn has to multiply from the left as well.
        result = repeated * result;
    }
    return result;
}

// The direction must not have zero length, since normalizing it would give NaN; Capture checks
// that before calling.
Quat FacingRotation(Vec3 direction, Vec3 up)
{
    direction = glm::normalize(direction);
    if (glm::length(glm::cross(direction, up)) < 1e-6f)
    {
        // Looking along the up direction itself: any roll will do, pick one that is defined.
        up = std::abs(direction.z) < 0.9f ? Vec3(0, 0, 1) : Vec3(1, 0, 0);
    }
    return glm::quatLookAtLH(direction, up); // +Z along the direction, as Node::Forward
}

float JumpArc(float eased, int jumps)
{
    // Clamped, so that an eased value beyond 0..1 does not begin another jump.
    const float progress = std::clamp(eased, 0.0f, 1.0f) * float(jumps);
    // With 2 jumps, eased 0.25 gives progress 0.5 and phase 0.5, the first apex: 4 * 0.5 * 0.5 =
    // 1.
    const float phase = progress - std::floor(progress);
    if (progress >= float(jumps))
    {
        return 0.0f;
    }
    return 4.0f * phase * (1.0f - phase); // 1 at the apex of each jump
}

} // namespace

// With delay 1, duration 2 and 3 loops, elapsed 4.5 has played 3.5 seconds: lap 1, local 1.5. From
// elapsed 7 on it is finished and stays at lap 2, local 2.
TimelinePoint Timeline::Locate(double elapsed) const
{
    TimelinePoint point;
    if (elapsed < double(delay))
    {
        point.waiting = true;
        return point;
    }
    const double played = elapsed - double(delay);
    const double lapDuration = double(duration);
    // A lap without length ends as soon as the delay is over, even with infinite loops, and never
    // reaches the division below.
    if (lapDuration <= 0.0)
    {
        point.lap = loops > 0 ? loops - 1 : 0;
        point.finished = true;
    }
    else if (played < lapDuration)
    {
        point.local = played; // the first lap: most tweens never leave it
    }
    else
    {
        const double laps = std::floor(played / lapDuration);
        if (loops > 0 && laps >= double(loops))
        {
            point.lap = loops - 1;
            point.local = lapDuration;
            point.finished = true;
        }
        else
        {
            point.lap = std::int64_t(laps);
            // Rounding in the division can put the remainder just outside the lap, hence the
            // clamp.
            point.local = std::clamp(played - laps * lapDuration, 0.0, lapDuration);
        }
    }
    point.backward = loopType == LoopType::Yoyo && (point.lap % 2) == 1;
    return point;
}

float Timeline::Progress(const TimelinePoint& point) const
{
    // A zero duration counts as fully played, so the tween still lands on its end value, or on its
    // start if the last lap is backward.
    const float progress = duration > 0.0f ? float(point.local / double(duration)) : 1.0f;
    return point.backward ? 1.0f - progress : progress;
}

std::int64_t Timeline::NetLaps() const
{
    const int laps = loops > 0 ? loops : 1;
    switch (loopType)
    {
    case LoopType::Incremental:
        return laps;
    case LoopType::Yoyo:
        // Each pair of yoyo laps cancels out: 4 laps leave 0, 3 leave 1.
        return laps % 2;
    default:
        return 1;
    }
}

void TweenRecord::Capture(Object* object)
{
    captured = true;
    // Relies on the order of TweenKind: the kinds up to Path move a node, and their object must be
    // a non-null Node. A new node kind belongs before Value.
    Node* node = kind <= TweenKind::Path ? static_cast<Node*>(object) : nullptr;
    TweenExtras& x = *extras;
    switch (kind)
    {
    case TweenKind::Position:
    case TweenKind::Jump:
        from = Vec4(node->Position(), 0.0f);
        break;
    case TweenKind::LocalPosition:
        from = Vec4(node->LocalPosition(), 0.0f);
        break;
    case TweenKind::Scale:
        from = Vec4(node->LocalScale(), 0.0f);
        break;
    case TweenKind::Rotation:
        x.fromRotation = node->Rotation();
        break;
    case TweenKind::LocalRotation:
        x.fromRotation = node->LocalRotation();
        break;
    case TweenKind::LookAt:
    {
        x.fromRotation = node->Rotation();
        // For this kind `to` holds a point. The rotation is worked out once here, so later
        // movement of the node does not change it.
        const Vec3 direction = Vec3(to) - node->Position();
        // A point within about 1e-6 units of the node gives no usable direction, so the node keeps
        // its rotation.
        x.toRotation = glm::dot(direction, direction) > 1e-12f ? FacingRotation(direction, x.axis) : x.fromRotation;
        break;
    }
    case TweenKind::Spin:
        x.fromRotation = space == Space::Local ? node->LocalRotation() : node->Rotation();
        break;
    case TweenKind::Value:
        from = x.get();
        break;
    default:
        break;
    }
}

void TweenRecord::Render(Object* object, float eased, std::int64_t extraLaps)
{
    Node* node = kind <= TweenKind::Path ? static_cast<Node*>(object) : nullptr;
    switch (kind)
    {
    case TweenKind::Position:
        node->SetPosition(Lerp(Vec3(from), Vec3(to), eased, extraLaps));
        break;
    case TweenKind::LocalPosition:
        node->SetLocalPosition(Lerp(Vec3(from), Vec3(to), eased, extraLaps));
        break;
    case TweenKind::Scale:
        node->SetLocalScale(Lerp(Vec3(from), Vec3(to), eased, extraLaps));
        break;
    case TweenKind::Rotation:
    case TweenKind::LookAt:
        node->SetRotation(Slerp(extras->fromRotation, extras->toRotation, eased, extraLaps));
        break;
    case TweenKind::LocalRotation:
        node->SetLocalRotation(Slerp(extras->fromRotation, extras->toRotation, eased, extraLaps));
        break;
    case TweenKind::Spin:
        RenderSpin(*node, eased, extraLaps);
        break;
    case TweenKind::Jump:
    {
        Vec3 position = Lerp(Vec3(from), Vec3(to), eased, extraLaps);
        // The height is added on top of the straight line, so each incremental lap hops again from
        // its shifted start.
        position.y += extras->amount * JumpArc(eased, extras->jumps);
        node->SetPosition(position);
        break;
    }
    case TweenKind::Path:
        RenderPath(*node, eased, extraLaps);
        break;
    case TweenKind::Value:
        extras->set(Lerp(from, to, eased, extraLaps));
        break;
    default:
        break;
    }
}

void TweenRecord::RenderSpin(Node& node, float eased, std::int64_t extraLaps) const
{
    // Degrees are scaled directly instead of using Slerp, which would cut a spin of 360 or more to
    // the short way: 360 at eased 0.25 with 1 extra lap is 450.
    const float degrees = extras->amount * (eased + float(extraLaps));
    const Quat turn = glm::angleAxis(glm::radians(degrees), extras->axis);
    if (space == Space::Local)
    {
        // Multiplying on the right turns about the node's own axis; the other branch multiplies on
        // the left, for a world axis.
        node.SetLocalRotation(extras->fromRotation * turn);
    }
    else
    {
        node.SetRotation(turn * extras->fromRotation);
    }
}

void TweenRecord::RenderPath(Node& node, float eased, std::int64_t extraLaps) const
{
    const TweenPath& path = extras->path;
    const float length = path.Length();
    const float distance = eased * length;
    // Incremental laps continue from where the path ended: each one moves it by its last point
    // minus its first.
    const Vec3 lapShift = (path.LastPoint() - path.FirstPoint()) * float(extraLaps);
    node.SetPosition(path.PointAtDistance(distance) + lapShift);
    if (extras->amount > 0.0f)
    {
        // The look-ahead is a fraction of the whole length: 0.05 on a path of 20 units looks 1
        // unit ahead. The point gets the same lap shift as the position, or the node would look
        // back to the first lap.
        node.LookAt(path.PointAtDistance(distance + extras->amount * length) + lapShift, extras->axis);
    }
}

// Leaves callbacks, path and entries alone, as well as slot and extras; Clear empties the first
// three.
void TweenRecord::Reset()
{
    live = false;
    captured = false;
    nested = false;
    realTime = false;
    kind = TweenKind::Call;
    ease = Ease::Linear;
    space = Space::Local;
    timeline = {};
    startTime = 0;
    target = {};
    from = to = Vec4(0.0f);
    TweenExtras& x = *extras;
    x.fromRotation = x.toRotation = IdentityRotation;
    x.axis = Vec3(0.0f, 1.0f, 0.0f);
    x.amount = 0;
    x.jumps = 1;
    x.parent = NoSlot;
    x.playedLap = -1;
    x.playedLocal = 0;
    x.placement = 0;
}

void TweenRecord::Clear()
{
    // Assigning null destroys what the callback captured, so objects held only by it are released
    // here.
    extras->onComplete = nullptr;
    extras->get = nullptr;
    extras->set = nullptr;
    extras->entries.clear();
    extras->path.Build({}, false, 1);
}

} // namespace engine::detail
