#include "engine/tween/tween_manager.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/time/runtime.h"
#include "engine/tween/tween_pool.h"
#include "engine/tween/tween_record.h"

namespace engine
{

using detail::NoSlot;
using detail::SequenceEntry;
using detail::TimelinePoint;
using detail::TweenKind;
using detail::TweenRecord;

namespace
{

TweenManager*& CurrentManager()
{
    static TweenManager* current = nullptr;
    return current;
}

} // namespace

struct TweenManager::CallbackScope
{
    explicit CallbackScope(TweenManager& owner) : manager(owner) { ++manager.callbackDepth; }
    ~CallbackScope()
    {
        if (--manager.callbackDepth == 0)
        {
            manager.pool->Flush();
        }
    }
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;

    TweenManager& manager;
};

bool TweenHandle::IsActive() const
{
    const TweenManager* manager = TweenManager::CurrentOrNull();
    return manager && manager->IsActive(*this);
}

void TweenHandle::Kill(bool complete) const
{
    if (TweenManager* manager = TweenManager::CurrentOrNull())
    {
        manager->Kill(*this, complete);
    }
}

TweenManager::TweenManager(Runtime& owner)
    : runtime(owner), previousCurrent(CurrentManager()), pool(std::make_unique<detail::TweenPool>())
{
    CurrentManager() = this;
    runtime.OnTweens.Add<&TweenManager::Update>(this);
}

TweenManager::~TweenManager()
{
    runtime.OnTweens.Remove<&TweenManager::Update>(this);
    CurrentManager() = previousCurrent;
}

TweenManager& TweenManager::Current()
{
    TweenManager* current = CurrentManager();
    if (!current)
    {
        Log::Error("No tween manager is running: create an engine::TweenManager beside the runtime");
        std::abort();
    }
    return *current;
}

TweenManager* TweenManager::CurrentOrNull()
{
    return CurrentManager();
}

// Creation

TweenRecord& TweenManager::Record(std::uint32_t slot) const
{
    return (*pool)[slot];
}

TweenRecord* TweenManager::Find(TweenHandle tween) const
{
    return pool->Find(tween.slot, tween.generation);
}

TweenHandle TweenManager::HandleOf(std::uint32_t slot) const
{
    return {slot, Record(slot).generation};
}

double TweenManager::Now(bool realTime) const
{
    const Clock& clock = runtime.GetClock();
    return realTime ? clock.realTime : clock.gameTime;
}

std::uint32_t TweenManager::Allocate(TweenKind kind, ObjectId target, bool realTime)
{
    const std::uint32_t slot = pool->Allocate();
    TweenRecord& record = Record(slot);
    record.kind = kind;
    record.ease = defaultEase;
    record.realTime = realTime;
    record.startTime = Now(realTime);
    record.target = target;
    active.push_back({slot, record.generation});
    return slot;
}

TweenRecord* TweenManager::AllocateForNode(TweenKind kind, Node* node, const TweenOptions& options, const char* what)
{
    if (!node)
    {
        Log::Error(std::string(what) + " tween without a node: nothing to animate");
        return nullptr;
    }
    return &Record(Allocate(kind, node->Id(), options.realTime));
}

TweenHandle TweenManager::Start(TweenRecord& record, float duration, TweenOptions options)
{
    int loops = options.loops == InfiniteLoops ? InfiniteLoops : std::max(1, options.loops);
    duration = std::max(0.0f, duration);
    if (loops == InfiniteLoops && duration <= 0.0f)
    {
        Log::Error("A tween that loops for ever needs a duration above 0: it plays once");
        loops = 1;
    }
    record.timeline = {std::max(0.0f, options.delay), duration, loops, options.loopType};
    record.ease = options.ease.value_or(defaultEase);
    record.onComplete = std::move(options.onComplete);
    return {record.slot, record.generation};
}

TweenHandle TweenManager::Move(Node* node, Vec3 to, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::Position, node, options, "Move");
    if (!record)
    {
        return {};
    }
    record->to = Vec4(to, 0.0f);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::MoveLocal(Node* node, Vec3 to, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::LocalPosition, node, options, "MoveLocal");
    if (!record)
    {
        return {};
    }
    record->to = Vec4(to, 0.0f);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::Rotate(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::Rotation, node, options, "Rotate");
    if (!record)
    {
        return {};
    }
    record->toRotation = EulerDegrees(eulerDegrees);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::RotateLocal(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::LocalRotation, node, options, "RotateLocal");
    if (!record)
    {
        return {};
    }
    record->toRotation = EulerDegrees(eulerDegrees);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::LookAt(Node* node, Vec3 point, float duration, TweenOptions options, Vec3 up)
{
    TweenRecord* record = AllocateForNode(TweenKind::LookAt, node, options, "LookAt");
    if (!record)
    {
        return {};
    }
    record->to = Vec4(point, 0.0f);
    record->axis = up;
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::Spin(Node* node, Vec3 axis, float degrees, Space space, float duration, TweenOptions options)
{
    if (glm::dot(axis, axis) < 1e-12f)
    {
        Log::Error("Spin tween about a zero axis: nothing to turn about");
        return {};
    }
    TweenRecord* record = AllocateForNode(TweenKind::Spin, node, options, "Spin");
    if (!record)
    {
        return {};
    }
    record->axis = glm::normalize(axis);
    record->amount = degrees;
    record->space = space;
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::Jump(Node* node, Vec3 to, float height, int jumps, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::Jump, node, options, "Jump");
    if (!record)
    {
        return {};
    }
    record->to = Vec4(to, 0.0f);
    record->amount = height;
    record->jumps = std::max(1, jumps);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::Scale(Node* node, Vec3 to, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::Scale, node, options, "Scale");
    if (!record)
    {
        return {};
    }
    record->to = Vec4(to, 0.0f);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::FollowPath(Node* node, std::span<const Vec3> points, float duration, PathOptions path,
                                     TweenOptions options)
{
    if (points.empty())
    {
        Log::Error("Path tween without points: nowhere to go");
        return {};
    }
    TweenRecord* record = AllocateForNode(TweenKind::Path, node, options, "Path");
    if (!record)
    {
        return {};
    }
    record->path.Build(points, path.closed, path.subdivisions);
    record->amount = std::max(0.0f, path.lookAhead);
    record->axis = path.up;
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::StartValue(Ref<Object> target, std::function<Vec4()> get,
                                     std::function<void(const Vec4&)> set, Vec4 to, float duration,
                                     TweenOptions options)
{
    TweenRecord& record = Record(Allocate(TweenKind::Value, target.Id(), options.realTime));
    record.get = std::move(get);
    record.set = std::move(set);
    record.to = to;
    return Start(record, duration, std::move(options));
}

TweenHandle TweenManager::Fade(TweenProperty<Vec4> colour, float alpha, float duration, TweenOptions options)
{
    if (!colour.get || !colour.set)
    {
        Log::Error("Fade tween without a getter and a setter: nothing to animate");
        return {};
    }
    TweenProperty<float> alphaOnly;
    alphaOnly.target = colour.target;
    alphaOnly.get = [get = colour.get] { return get().w; };
    alphaOnly.set = [get = colour.get, set = std::move(colour.set)](float value)
    {
        Vec4 current = get();
        current.w = value;
        set(current);
    };
    return To(std::move(alphaOnly), alpha, duration, std::move(options));
}

TweenHandle TweenManager::Call(float delay, std::function<void()> callback, CallOptions options)
{
    if (!callback)
    {
        Log::Error("Delayed call without a callback: nothing to call");
        return {};
    }
    const std::uint32_t slot = Allocate(TweenKind::Call, options.target.Id(), options.realTime);
    TweenRecord& record = Record(slot);
    record.timeline = {std::max(0.0f, delay), 0.0f, 1, LoopType::Restart};
    record.onComplete = std::move(callback);
    return HandleOf(slot);
}

TweenSequence TweenManager::Sequence(SequenceOptions options)
{
    const std::uint32_t slot = Allocate(TweenKind::Sequence, options.target.Id(), options.realTime);
    TweenRecord& record = Record(slot);
    const int loops = options.loops == InfiniteLoops ? InfiniteLoops : std::max(1, options.loops);
    record.timeline = {std::max(0.0f, options.delay), 0.0f, loops, options.loopType};
    record.onComplete = std::move(options.onComplete);
    return TweenSequence(*this, HandleOf(slot));
}

// Queries and kills

bool TweenManager::IsActive(TweenHandle tween) const
{
    return Find(tween) != nullptr;
}

std::size_t TweenManager::ActiveCount() const
{
    return std::size_t(std::count_if(active.begin(), active.end(),
                                     [this](const ActiveEntry& entry)
                                     {
                                         const TweenRecord& record = Record(entry.slot);
                                         return record.Matches(entry.generation) && !record.nested;
                                     }));
}

void TweenManager::Kill(TweenHandle tween, bool complete)
{
    TweenRecord* record = Find(tween);
    if (!record)
    {
        return;
    }
    CallbackScope scope(*this);
    const std::uint32_t slot = record->nested ? record->parent : tween.slot;
    if (complete)
    {
        Complete(slot);
    }
    else
    {
        Free(slot);
    }
}

int TweenManager::KillTweensOf(const Object* target, bool complete)
{
    if (!target)
    {
        return 0;
    }
    CallbackScope scope(*this);
    const ObjectId id = target->Id();
    int killed = 0;
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ActiveEntry entry = active[i];
        const TweenRecord& record = Record(entry.slot);
        if (!record.Matches(entry.generation) || record.nested || !HoldsTarget(record, id))
        {
            continue;
        }
        ++killed;
        if (complete)
        {
            Complete(entry.slot);
        }
        else
        {
            Free(entry.slot);
        }
    }
    return killed;
}

void TweenManager::KillAll()
{
    CallbackScope scope(*this);
    for (std::size_t i = 0; i < active.size(); ++i)
    {
        const ActiveEntry entry = active[i];
        if (Record(entry.slot).Matches(entry.generation))
        {
            Free(entry.slot);
        }
    }
}

bool TweenManager::HoldsTarget(const TweenRecord& record, ObjectId target) const
{
    if (record.target == target)
    {
        return true;
    }
    return std::any_of(record.entries.begin(), record.entries.end(),
                       [&](const SequenceEntry& entry)
                       { return entry.slot != NoSlot && Record(entry.slot).target == target; });
}

void TweenManager::Free(std::uint32_t slot)
{
    TweenRecord& record = Record(slot);
    if (!record.live)
    {
        return;
    }
    pool->Release(slot);
    for (const SequenceEntry& entry : record.entries)
    {
        if (entry.slot != NoSlot && Record(entry.slot).Matches(entry.generation))
        {
            Free(entry.slot);
        }
    }
}

void TweenManager::RemoveEnded()
{
    std::erase_if(active,
                  [this](const ActiveEntry& entry)
                  {
                      const TweenRecord& record = Record(entry.slot);
                      return !record.Matches(entry.generation) || record.nested;
                  });
}

// Playing

void TweenManager::Update()
{
    CallbackScope scope(*this);
    // Tweens created from here on (in callbacks) start with the next update.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        const ActiveEntry entry = active[i];
        const TweenRecord& record = Record(entry.slot);
        if (!record.Matches(entry.generation) || record.nested)
        {
            continue;
        }
        Advance(entry.slot, record.timeline.Locate(Now(record.realTime) - record.startTime));
    }
    RemoveEnded();
}

void TweenManager::Advance(std::uint32_t slot, const TimelinePoint& point)
{
    TweenRecord& record = Record(slot);
    const std::uint32_t generation = record.generation;
    if (!record.TargetAlive())
    {
        Free(slot);
        return;
    }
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
            record.Capture();
        }
        const std::int64_t extraLaps = record.timeline.loopType == LoopType::Incremental ? point.lap : 0;
        record.Render(EaseValue(record.ease, record.timeline.Progress(point)), extraLaps);
    }
    if (point.finished && record.Matches(generation))
    {
        Finish(slot);
    }
}

bool TweenManager::AdvanceNested(std::uint32_t slot, double elapsed, std::int64_t extraLaps)
{
    TweenRecord& record = Record(slot);
    if (!record.TargetAlive())
    {
        return false;
    }
    TimelinePoint point = record.timeline.Locate(elapsed);
    if (point.waiting)
    {
        if (!record.captured)
        {
            return true;
        }
        point = TimelinePoint{}; // rewound into its delay: back at its start
    }
    if (record.kind == TweenKind::Call)
    {
        return true;
    }
    if (!record.captured)
    {
        record.Capture();
    }
    if (record.timeline.loopType == LoopType::Incremental)
    {
        extraLaps += point.lap;
    }
    record.Render(EaseValue(record.ease, record.timeline.Progress(point)), extraLaps);
    return true;
}

void TweenManager::PlaySequence(std::uint32_t slot, std::int64_t lap, double local)
{
    TweenRecord& sequence = Record(slot);
    const std::uint32_t generation = sequence.generation;
    if (sequence.playedLap < 0)
    {
        sequence.playedLap = 0;
        sequence.playedLocal = 0.0;
        BeginLap(slot);
    }
    const double duration = sequence.timeline.duration;
    // Lap by lap up to the point: every lap passed plays to its end, so no callback is skipped.
    while (sequence.playedLap <= lap)
    {
        const bool backward = sequence.timeline.loopType == LoopType::Yoyo && sequence.playedLap % 2 == 1;
        const double reached = sequence.playedLap == lap ? local : duration;
        if (!PlayLap(slot, backward ? duration - reached : reached, backward) || !sequence.Matches(generation))
        {
            return;
        }
        sequence.playedLocal = reached;
        if (sequence.playedLap == lap)
        {
            return;
        }
        ++sequence.playedLap;
        sequence.playedLocal = 0.0;
        if (!BeginLap(slot) || !sequence.Matches(generation))
        {
            return;
        }
    }
}

bool TweenManager::BeginLap(std::uint32_t slot)
{
    TweenRecord& sequence = Record(slot);
    const LoopType loopType = sequence.timeline.loopType;
    const std::int64_t lap = sequence.playedLap;
    const bool backward = loopType == LoopType::Yoyo && lap % 2 == 1;
    // A yoyo turns round at an end of the timeline: what stands there was just played.
    const double turningPoint = backward ? sequence.timeline.duration : 0.0;
    for (SequenceEntry& entry : sequence.entries)
    {
        const double point = backward ? entry.at + entry.duration : entry.at;
        entry.done = loopType == LoopType::Yoyo && lap > 0 && entry.slot == NoSlot && point == turningPoint;
    }
    if (loopType != LoopType::Restart || lap == 0)
    {
        return true;
    }
    // Restart: put every tween back at its start, latest first, so the earliest start wins.
    for (std::size_t i = sequence.entries.size(); i-- > 0;)
    {
        const SequenceEntry& entry = sequence.entries[i];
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
    const std::uint32_t generation = sequence.generation;
    const std::int64_t sequenceLap = sequence.timeline.loopType == LoopType::Incremental ? sequence.playedLap : 0;
    const std::size_t count = sequence.entries.size();
    for (std::size_t n = 0; n < count; ++n)
    {
        SequenceEntry& entry = sequence.entries[backward ? count - 1 - n : n];
        const bool reached = backward ? time <= entry.at + entry.duration : time >= entry.at;
        if (entry.done || !reached)
        {
            continue;
        }
        if (entry.slot == NoSlot)
        {
            entry.done = true;
            entry.callback();
        }
        else
        {
            TweenRecord& child = Record(entry.slot);
            const double childTime = std::clamp(time - entry.at, 0.0, entry.duration);
            if (!AdvanceNested(entry.slot, childTime, sequenceLap * child.timeline.NetLaps()))
            {
                Free(slot); // a target went: the sequence cannot play on without it
                return false;
            }
            entry.done = backward ? childTime <= 0.0 : childTime >= entry.duration;
            if (entry.done && !backward && child.onComplete && sequence.Matches(generation))
            {
                child.onComplete();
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
    if (record.onComplete)
    {
        record.onComplete();
    }
}

void TweenManager::Complete(std::uint32_t slot)
{
    const TweenRecord& record = Record(slot);
    const TimelinePoint now = record.timeline.Locate(Now(record.realTime) - record.startTime);
    TimelinePoint end;
    end.finished = true;
    end.local = record.timeline.duration;
    end.lap = record.timeline.loops > 0 ? record.timeline.loops - 1 : (now.waiting ? 0 : now.lap);
    end.backward = record.timeline.loopType == LoopType::Yoyo && end.lap % 2 == 1;
    Advance(slot, end);
}

} // namespace engine
