/*
 * Creates tweens, sequences and delayed calls, and ends them on request. A creation call takes a
 * pool slot through Allocate, fills in the record for its kind and returns the slot with its
 * generation, which later lookups must match; input it can't animate is logged and answered with a
 * null handle. Slots are also listed in active, where ended entries stay until RemoveEnded, so the
 * loops over it check the generation first. Kills run inside a CallbackScope, which flushes the
 * pool once the outermost scope closes.
 */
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
using detail::TweenKind;
using detail::TweenRecord;

TweenManager::CallbackScope::CallbackScope(TweenManager& owner) : manager(owner)
{
    ++manager.callbackDepth;
}

// Scopes can nest, for example when a callback kills another tween. Only the last one to close
// flushes, so an inner kill can't flush the pool while outer code is still working with its
// records.
TweenManager::CallbackScope::~CallbackScope()
{
    if (--manager.callbackDepth == 0)
    {
        manager.pool->Flush();
    }
}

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

TweenManager::TweenManager(Runtime& owner) : runtime(owner), pool(std::make_unique<detail::TweenPool>())
{
    runtime.OnTweens.Add<&TweenManager::Update>(this);
}

// Unhooks Update, which the runtime would otherwise go on calling on a destroyed manager. The
// runtime destroys its systems in its destructor body, while OnTweens still exists.
TweenManager::~TweenManager()
{
    runtime.OnTweens.Remove<&TweenManager::Update>(this);
}

TweenManager& TweenManager::Current()
{
    return CurrentRegistration<TweenManager>::Require();
}

TweenManager* TweenManager::CurrentOrNull()
{
    return CurrentRegistration<TweenManager>::Get();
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

// Reads the clock's fields directly instead of asking Time. Inside a fixed step Time::GameTime
// gives the fixed-step clock, but a tween made there still starts from the frame's game time.
double TweenManager::Now(bool realTime) const
{
    const Clock& clock = runtime.GetClock();
    return realTime ? clock.realTime : clock.gameTime;
}

// Sets what all kinds share. The start time is taken now, so a delay counts from creation. Calls
// and sequences don't go through Start and keep the default ease set here.
std::uint32_t TweenManager::Allocate(TweenKind kind, ObjectId target, bool realTime)
{
    const std::uint32_t slot = pool->Allocate();
    TweenRecord& record = Record(slot);
    record.kind = kind;
    record.ease = defaultEase;
    record.realTime = realTime;
    record.startTime = Now(realTime);
    record.target = target;
    // The generation is stored with the slot so that this entry stops matching once the slot is
    // reused for another tween.
    active.push_back({slot, record.generation});
    return slot;
}

// Returns null for a missing node before a slot is taken, so callers can return an empty handle
// with nothing to undo. The record keeps the node's id, not its pointer.
TweenRecord* TweenManager::AllocateForNode(TweenKind kind, Node* node, const TweenOptions& options, const char* what)
{
    if (!node)
    {
        Log::Error(std::string(what) + " tween without a node: nothing to animate");
        return nullptr;
    }
    return &Record(Allocate(kind, node->Id(), options.realTime));
}

// Last step of the creation calls that have a duration. It brings the options into range (negative
// delay or duration becomes 0, loops of 0 become 1) and builds the handle from the record itself.
TweenHandle TweenManager::Start(TweenRecord& record, float duration, TweenOptions options)
{
    // InfiniteLoops is tested first so that the lower limit of 1 can't change it.
    int loops = options.loops == InfiniteLoops ? InfiniteLoops : std::max(1, options.loops);
    duration = std::max(0.0f, duration);
    // Endless loops of zero length would never use up any time, so such a tween is cut to a single
    // play.
    if (loops == InfiniteLoops && duration <= 0.0f)
    {
        Log::Error("A tween that loops for ever needs a duration above 0: it plays once");
        loops = 1;
    }
    record.timeline = {std::max(0.0f, options.delay), duration, loops, options.loopType};
    record.ease = options.ease.value_or(defaultEase);
    record.extras->onComplete = std::move(options.onComplete);
    return {record.slot, record.generation};
}

TweenHandle TweenManager::Move(Node* node, Vec3 to, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::Position, node, options, "Move");
    if (!record)
    {
        return {};
    }
    // Vector targets share the four-component field that value tweens use; the unused w is 0.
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
    record->extras->toRotation = EulerDegrees(eulerDegrees);
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::RotateLocal(Node* node, Vec3 eulerDegrees, float duration, TweenOptions options)
{
    TweenRecord* record = AllocateForNode(TweenKind::LocalRotation, node, options, "RotateLocal");
    if (!record)
    {
        return {};
    }
    record->extras->toRotation = EulerDegrees(eulerDegrees);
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
    // The axis field has a different meaning by kind: the up direction for LookAt and paths, the
    // turning axis for Spin.
    record->extras->axis = up;
    return Start(*record, duration, std::move(options));
}

TweenHandle TweenManager::Spin(Node* node, Vec3 axis, float degrees, Space space, float duration, TweenOptions options)
{
    // Tested on the squared length, so axes shorter than about 0.000001 are refused. Normalizing a
    // zero axis below would divide by zero.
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
    record->extras->axis = glm::normalize(axis);
    // The amount field also depends on the kind: degrees for Spin, height for Jump, look-ahead for
    // paths.
    record->extras->amount = degrees;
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
    record->extras->amount = height;
    // A count of 0 or less is treated as one jump.
    record->extras->jumps = std::max(1, jumps);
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
    // Checked before a slot is allocated, so a refused path leaves no half-filled record behind.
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
    record->extras->path.Build(points, path.closed, path.subdivisions);
    record->extras->amount = std::max(0.0f, path.lookAhead);
    record->extras->axis = path.up;
    return Start(*record, duration, std::move(options));
}

// Takes the getter and setter as they come, without checking them; Fade, for one, does so before
// it wraps its own.
TweenHandle TweenManager::StartValue(Ref<Object> target, std::function<Vec4()> get,
                                     std::function<void(const Vec4&)> set, Vec4 to, float duration,
                                     TweenOptions options)
{
    TweenRecord& record = Record(Allocate(TweenKind::Value, target.Id(), options.realTime));
    record.extras->get = std::move(get);
    record.extras->set = std::move(set);
    record.to = to;
    return Start(record, duration, std::move(options));
}

TweenHandle TweenManager::RefuseProperty()
{
    Log::Error("Property tween without a getter and a setter: nothing to animate");
    return {};
}

TweenHandle TweenManager::Fade(TweenProperty<Vec4> colour, float alpha, float duration, TweenOptions options)
{
    // Must be checked before the wrapping: the lambdas below are never empty themselves, so a
    // missing function would show up only as an exception when they are called.
    if (!colour.get || !colour.set)
    {
        return RefuseProperty();
    }
    TweenProperty<float> alphaOnly;
    alphaOnly.target = colour.target;
    alphaOnly.get = [get = colour.get] { return get().w; };
    // Reads the colour afresh on each write and replaces only w, so changes made to the other
    // channels during the fade survive. With (1, 0.5, 0, 1) and a value of 0.25 it writes (1, 0.5,
    // 0, 0.25).
    alphaOnly.set = [get = colour.get, set = std::move(colour.set)](float value)
    {
        Vec4 current = get();
        current.w = value;
        set(current);
    };
    return To(std::move(alphaOnly), alpha, duration, std::move(options));
}

// A delayed call is a tween of zero duration that plays once: the delay is the whole wait and the
// callback takes the place of onComplete. It isn't invoked from here, even for a delay of 0.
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
    record.extras->onComplete = std::move(callback);
    return HandleOf(slot);
}

TweenSequence TweenManager::Sequence(SequenceOptions options)
{
    const std::uint32_t slot = Allocate(TweenKind::Sequence, options.target.Id(), options.realTime);
    TweenRecord& record = Record(slot);
    const int loops = options.loops == InfiniteLoops ? InfiniteLoops : std::max(1, options.loops);
    // The duration is 0 because the sequence holds nothing yet. Start's check for endless loops of
    // zero length would therefore be too early here.
    record.timeline = {std::max(0.0f, options.delay), 0.0f, loops, options.loopType};
    record.extras->onComplete = std::move(options.onComplete);
    return TweenSequence(*this, HandleOf(slot));
}

// Queries and kills

bool TweenManager::IsActive(TweenHandle tween) const
{
    return Find(tween) != nullptr;
}

// Counts a sequence as one, whatever it holds, and skips ended entries that are still in the list.
std::size_t TweenManager::ActiveCount() const
{
    return std::size_t(std::count_if(active.begin(), active.end(),
                                     [this](const ActiveEntry& entry)
                                     {
                                         const TweenRecord& record = Record(entry.slot);
                                         return record.Matches(entry.generation) && !record.nested;
                                     }));
}

// A handle that no longer matches is ignored, so killing twice does no harm.
void TweenManager::Kill(TweenHandle tween, bool complete)
{
    TweenRecord* record = Find(tween);
    if (!record)
    {
        return;
    }
    CallbackScope scope(*this);
    // A tween held by a sequence isn't ended on its own; the kill goes to the sequence that holds
    // it.
    const std::uint32_t slot = record->nested ? record->extras->parent : tween.slot;
    if (complete)
    {
        Complete(slot);
    }
    else
    {
        Free(slot);
    }
}

// Returns how many top-level items were ended. A sequence counts once and ends as a whole, even if
// just one of its tweens animates the target.
int TweenManager::KillTweensOf(const Object* target, bool complete)
{
    if (!target)
    {
        return 0;
    }
    CallbackScope scope(*this);
    // Taken up front so that the loop never has to touch the target again.
    const ObjectId id = target->Id();
    int killed = 0;
    // The count is fixed before the loop, so tweens added to the list while it runs are left
    // alone.
    const std::size_t count = active.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Copied, not referenced: a tween created during the loop could make the vector
        // reallocate.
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

// Ends everything without completing it. Nested tweens aren't skipped; those already freed along
// with their sequence no longer match and are passed over.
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

// Looks at the record's own target, then at the tweens it directly holds. Entries with NoSlot hold
// no tween and are skipped.
bool TweenManager::HoldsTarget(const TweenRecord& record, ObjectId target) const
{
    if (record.target == target)
    {
        return true;
    }
    return std::any_of(record.extras->entries.begin(), record.extras->entries.end(),
                       [&](const SequenceEntry& entry)
                       { return entry.slot != NoSlot && Record(entry.slot).target == target; });
}

// Ends a record and, by recursion, whatever it holds. The check for live makes a second call on
// the same slot harmless.
void TweenManager::Free(std::uint32_t slot)
{
    TweenRecord& record = Record(slot);
    if (!record.live)
    {
        return;
    }
    // The loop below still reads this record's entries, so releasing a slot must leave them in
    // place until the pool is flushed.
    pool->Release(slot);
    ++endedSinceCompaction;
    for (const SequenceEntry& entry : record.extras->entries)
    {
        if (entry.slot != NoSlot && Record(entry.slot).Matches(entry.generation))
        {
            Free(entry.slot);
        }
    }
}

// Drops ended entries, and nested ones too, since those are reached through their sequence's
// entries. It shifts the list, so it must not run while a loop is walking active by index.
void TweenManager::RemoveEnded()
{
    endedSinceCompaction = 0;
    std::erase_if(active,
                  [this](const ActiveEntry& entry)
                  {
                      const TweenRecord& record = Record(entry.slot);
                      return !record.Matches(entry.generation) || record.nested;
                  });
}

} // namespace engine
