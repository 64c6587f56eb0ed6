/*
 * Turns a controller's state graph into bone transforms, one playback cursor or cross-fade per
 * layer. Binding resolves bone slots to nodes and records their transforms as the bind pose. After
 * that, each frame steps the layers, samples their clips into poses, blends these from layer 0
 * upwards, writes the result to the nodes and at last delivers the clip events gathered while
 * stepping. Parameter values sit in one array shared by the layers, so a trigger taken by one
 * layer is gone for the next. Poses are arrays indexed by the controller's bone slot, and the
 * order of those slots ties clips, layers and nodes together.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cstdio>
#include <span>
#include <string>
#include <utility>

#include "engine/animation/animation_event_receiver.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/time/time.h"

namespace engine
{

namespace
{

std::string KeyText(AnimatorKey key)
{
    // "0x", eight hex digits and the terminator take 11 characters, so a 32-bit key fits.
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", unsigned(key.Value()));
    return text;
}

/// Samples a state's clip at a playback time into per-slot poses; slots its clip does not key keep
/// what they hold.
void Sample(const AnimatorController::State& state, double time, std::span<Quat> rotations, std::span<Vec3> positions)
{
    const AnimationClip* clip = state.definition.clip.get();
    if (!clip)
    {
        return;
    }
    const float local = clip->LocalTime(time);
    const std::vector<BoneTrack>& tracks = clip->Tracks();
    for (std::size_t t = 0; t < tracks.size(); ++t)
    {
        // trackSlots runs parallel to the clip's tracks: entry t is the bone slot that track t
        // drives.
        const std::size_t slot = std::size_t(state.trackSlots[t]);
        // The slot's present value goes in as the fallback, so a track with position keys but no
        // rotation keys leaves the rotation as the caller filled it. Callers must therefore fill
        // both spans with a base pose first.
        rotations[slot] = AnimationClip::SampleRotation(tracks[t], local, rotations[slot]);
        positions[slot] = AnimationClip::SamplePosition(tracks[t], local, positions[slot]);
    }
}

/// Blends `into` towards `target` by `weight` on the listed slots.
void Blend(const std::vector<int>& rotationSlots, const std::vector<int>& positionSlots, float weight,
           std::span<Quat> intoRotations, std::span<const Quat> targetRotations, std::span<Vec3> intoPositions,
           std::span<const Vec3> targetPositions)
{
    // Slots outside the two lists are left untouched, which is how a layer covers part of a
    // skeleton. At weight 0.25 a position of 0 with target 8 becomes 2; at weight 1 the target
    // rotation is copied outright, without a slerp.
    for (const int slot : rotationSlots)
    {
        Quat& into = intoRotations[std::size_t(slot)];
        into = weight >= 1 ? targetRotations[std::size_t(slot)]
                           : glm::slerp(into, targetRotations[std::size_t(slot)], weight);
    }
    for (const int slot : positionSlots)
    {
        Vec3& into = intoPositions[std::size_t(slot)];
        into = glm::mix(into, targetPositions[std::size_t(slot)], weight);
    }
}

/// The events one step can raise in the usual case (each layer's playing state and the one it fades into passing
/// every event of its clip once): what the pending list keeps room for, so that a blow lands without allocating.
std::size_t EventsPerStepAtMost(const AnimatorController& controller)
{
    std::size_t total = 0;
    for (const AnimatorController::Layer& layer : controller.Layers())
    {
        std::size_t most = 0;
        for (const AnimatorController::State& state : layer.states)
        {
            most = std::max(most, state.definition.clip ? state.definition.clip->Events().size() : 0);
        }
        // Doubled for the two states a layer can play within a fade: a layer whose states have
        // clips with 3 and 1 events adds 6. This is a reservation, not a limit; a long step over a
        // short looping clip can pass more, and the list then grows.
        total += 2 * most;
    }
    return total;
}

} // namespace

Animator::Animator(std::shared_ptr<const AnimatorController> value)
{
    SetController(std::move(value));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> value)
{
    controller = std::move(value);
    // The values are refilled before Bind runs, because entering a default state may read its
    // cycle offset from them. They keep the order of the controller's parameters, so one index
    // serves both lists.
    values.clear();
    if (controller)
    {
        values.reserve(controller->Parameters().size());
        for (const AnimatorController::Parameter& parameter : controller->Parameters())
        {
            values.push_back(parameter.defaultValue);
        }
    }
    // Before Start there is nothing to rebind; Start then binds whichever controller is set by
    // that time.
    if (started)
    {
        Bind();
    }
}

void Animator::Start()
{
    started = true;
    Bind();
}

// Rebuilds all per-controller state. The bind pose is whatever local transform each bone has at
// this moment, so binding again in mid-play records the pose shown then. Without a controller the
// layer list stays empty, and Advance returns at once.
void Animator::Bind()
{
    bones.clear();
    layers.clear();
    if (!controller)
    {
        return;
    }
    bones.reserve(controller->BoneSlots().size());
    layers.reserve(controller->Layers().size());
    pending.reserve(EventsPerStepAtMost(*controller));
    for (const AnimatorController::BoneSlot& slot : controller->BoneSlots())
    {
        Node* bone = slot.path.empty() ? GetNode() : GetNode()->Find(slot.path);
        if (!bone)
        {
            Log::Warning("Animator on '" + GetNode()->Name() + "': no bone at '" + slot.path + "'");
        }
        // A bone that was not found still takes up its slot, with an empty node that Write skips.
        // Leaving it out would shift the later slots away from the controller's indices.
        bones.push_back(bone ? Bone{bone, bone->LocalRotation(), bone->LocalPosition()} : Bone{});
    }
    const std::size_t slotCount = bones.size();
    poseRotations.assign(slotCount, IdentityRotation);
    posePositions.assign(slotCount, Vec3(0.0f));
    // The pose of a fade is taken from the first cross-fade on: its memory is taken now, not in play.
    fadeRotations.reserve(slotCount);
    fadePositions.reserve(slotCount);
    for (const Layer& layer : controller->Layers())
    {
        LayerRun run;
        run.weight = layer.weight;
        // A layer without a default state keeps state -1: it is neither stepped nor posed, and its
        // any-state transitions are not tried.
        if (layer.defaultState >= 0)
        {
            run.current = Enter(layer, layer.defaultState);
        }
        run.rotations.assign(slotCount, IdentityRotation);
        run.positions.assign(slotCount, Vec3(0.0f));
        run.heldRotations.reserve(slotCount);
        run.heldPositions.reserve(slotCount);
        for (std::size_t s = 0; s < slotCount; ++s)
        {
            run.rotations[s] = bones[s].bindRotation;
            run.positions[s] = bones[s].bindPosition;
        }
        layers.push_back(std::move(run));
    }
}

void Animator::Update()
{
    Advance(Time::DeltaTime());
}

void Animator::Advance(float deltaTime)
{
    if (!controller || layers.empty())
    {
        return;
    }
    // A handler below may replace the controller: keep this one (and its clips' events) alive until done.
    const std::shared_ptr<const AnimatorController> playing = controller;
    pending.clear();
    // Every layer is stepped before any is posed, so pending events are ordered by layer first and
    // by time within a layer's step.
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        StepLayer(i, deltaTime);
    }
    // Handlers run last so that they see this frame's bones, and because one may call
    // SetController, which clears the layers and bones that Pose and Write work on.
    Pose();
    Write();
    DeliverEvents();
}

void Animator::StepLayer(std::size_t index, float deltaTime)
{
    LayerRun& run = layers[index];
    const Layer& layer = controller->Layers()[index];
    if (run.current.state < 0)
    {
        return;
    }
    // At most one transition starts per layer and step. The state it enters is advanced by this
    // same step's time below.
    if (const Transition* transition = ChooseTransition(index))
    {
        BeginTransition(index, *transition);
    }
    if (!run.Fading())
    {
        AdvancePlayback(layer, run.current, deltaTime);
        return;
    }
    if (!run.fromHeldPose)
    {
        // The state fading out keeps moving but fires no more events.
        run.current.time += double(deltaTime) * Speed(layer.states[std::size_t(run.current.state)]);
    }
    AdvancePlayback(layer, run.next, deltaTime);
    run.fadeElapsed += deltaTime;
    // A duration of 0 ends the fade within the step that began it, so the new state is shown at
    // full weight at once. With a duration of 0.5 s and steps of 0.25 s, the first step shows
    // weight 0.5 and the second completes the fade. The new state keeps the clip time it gained
    // while fading in.
    if (run.fadeElapsed >= run.fadeDuration)
    {
        run.current = run.next;
        run.next = Playback{};
        run.fromHeldPose = false;
    }
}

// Picks the first transition that holds, any-state ones before the state's own, each in list
// order. Exit times are measured on the state being faded into when a fade runs. The caller uses
// up the triggers of the transition returned.
const Animator::Transition* Animator::ChooseTransition(std::size_t index)
{
    LayerRun& run = layers[index];
    const Layer& layer = controller->Layers()[index];
    const Playback& playing = run.Fading() ? run.next : run.current;
    for (const Transition& transition : layer.anyStateTransitions)
    {
        if (!Holds(transition, layer, playing))
        {
            continue;
        }
        if (transition.to != playing.state || transition.canTransitionToSelf)
        {
            return &transition;
        }
        // The state asked for is already playing: the trigger is used up and nothing restarts.
        ConsumeTriggers(transition);
    }
    // During a fade only any-state transitions can interrupt; the target state's own transitions
    // wait until the fade is done.
    if (run.Fading())
    {
        return nullptr;
    }
    for (const Transition& transition : layer.states[std::size_t(run.current.state)].transitions)
    {
        if (Holds(transition, layer, run.current))
        {
            return &transition;
        }
    }
    return nullptr;
}

bool Animator::Holds(const Transition& transition, const Layer& layer, const Playback& source) const
{
    for (const Transition::Condition& condition : transition.conditions)
    {
        const bool set = values[std::size_t(condition.parameter)] != 0;
        // IfNot wants a zero value, the other kinds a non-zero one. All conditions must agree; a
        // transition with no conditions and no exit time holds at once.
        if (set != (condition.kind != AnimatorCondition::Kind::IfNot))
        {
            return false;
        }
    }
    if (!transition.exitTime)
    {
        return true;
    }
    const AnimationClip* clip = layer.states[std::size_t(source.state)].definition.clip.get();
    // The time is not wrapped: 3 s into a 2 s clip is 1.5, so an exit time of 0.75 is met from 1.5
    // s on and stays met in later loops. A state with no clip, or one of zero length, counts as
    // 1.0, having played through.
    const double normalised = clip && clip->Length() > 0 ? source.time / clip->Length() : 1.0;
    return normalised >= double(*transition.exitTime);
}

// Clears just the trigger conditions; bools keep their value. Layers step in index order, so
// layers above the one that took a trigger already read it as 0 in the same step.
void Animator::ConsumeTriggers(const Transition& transition)
{
    for (const Transition::Condition& condition : transition.conditions)
    {
        if (condition.kind == AnimatorCondition::Kind::Trigger)
        {
            values[std::size_t(condition.parameter)] = 0;
        }
    }
}

void Animator::BeginTransition(std::size_t index, const Transition& transition)
{
    LayerRun& run = layers[index];
    const Layer& layer = controller->Layers()[index];
    ConsumeTriggers(transition);
    if (run.Fading())
    {
        // Interrupted: fade from the pose shown last frame, whatever two states made it.
        run.heldRotations = run.rotations;
        run.heldPositions = run.positions;
        run.fromHeldPose = true;
        // The old target takes the place of the current state to keep the layer active. While the
        // held pose is in use this state is neither advanced nor sampled.
        run.current = run.next;
    }
    run.next = Enter(layer, transition.to);
    run.fadeElapsed = 0;
    run.fadeDuration = transition.duration;
}

Animator::Playback Animator::Enter(const Layer& layer, int state) const
{
    const State& entered = layer.states[std::size_t(state)];
    const AnimatorState& definition = entered.definition;
    const float offset =
        entered.cycleOffsetParameter >= 0 ? values[std::size_t(entered.cycleOffsetParameter)] : definition.cycleOffset;
    const double length = definition.clip ? definition.clip->Length() : 0.0;
    // An offset of 0.25 in a 2 s clip starts at 0.5 s; a negative offset starts at 0. The entered
    // flag lets an event lying exactly on the start time fire in the first step.
    return Playback{state, std::max(0.0, double(offset) * length), true};
}

float Animator::Speed(const State& state) const
{
    const float factor = state.speedParameter >= 0 ? values[std::size_t(state.speedParameter)] : 1.0f;
    // Never negative: ForEachEventPassed needs time that does not run backwards. A state speed of
    // 1.5 with a parameter of 2 plays at 3.
    return std::max(0.0f, state.definition.speed * factor);
}

void Animator::AdvancePlayback(const Layer& layer, Playback& playback, float deltaTime)
{
    const State& state = layer.states[std::size_t(playback.state)];
    const double from = playback.time;
    playback.time += double(deltaTime) * Speed(state);
    if (const AnimationClip* clip = state.definition.clip.get())
    {
        clip->ForEachEventPassed(from, playback.time, playback.justEntered,
                                 [this, clip](const AnimationEvent& event) {
                                     // Stores pointers into the clip, not copies. They stay valid
                                     // through delivery because Advance holds on to the controller
                                     // it started with.
                                     pending.push_back({clip, &event});
                                 });
    }
    // Cleared even when the step moved no time, so an event on the start time fires once and not
    // again while the speed is 0.
    playback.justEntered = false;
}

void Animator::Pose()
{
    for (std::size_t s = 0; s < bones.size(); ++s)
    {
        // Each frame starts afresh from the bind pose, so a blend does not build on the previous
        // frame's result.
        poseRotations[s] = bones[s].bindRotation;
        posePositions[s] = bones[s].bindPosition;
    }
    for (std::size_t i = 0; i < layers.size(); ++i)
    {
        PoseLayer(i);
    }
}

// Builds the layer's own pose at full strength, cross-fade included, and then mixes it over the
// layers below. The unweighted pose stays in the layer's run, where BeginTransition picks it up if
// the next step interrupts a fade.
void Animator::PoseLayer(std::size_t index)
{
    LayerRun& run = layers[index];
    const Layer& layer = controller->Layers()[index];
    if (run.current.state < 0)
    {
        return;
    }
    // What the layer's clips do not key comes from the layers below (the bind pose under layer 0).
    if (run.fromHeldPose)
    {
        run.rotations = run.heldRotations;
        run.positions = run.heldPositions;
    }
    else
    {
        run.rotations = poseRotations;
        run.positions = posePositions;
        Sample(layer.states[std::size_t(run.current.state)], run.current.time, run.rotations, run.positions);
    }
    if (run.Fading())
    {
        // The target state starts from the same base as the other side of the fade, so bones its
        // clip does not key fade towards the layers below.
        fadeRotations = poseRotations;
        fadePositions = posePositions;
        Sample(layer.states[std::size_t(run.next.state)], run.next.time, fadeRotations, fadePositions);
        const float weight = run.fadeDuration > 0 ? std::min(1.0f, run.fadeElapsed / run.fadeDuration) : 1.0f;
        Blend(layer.rotationSlots, layer.positionSlots, weight, run.rotations, fadeRotations, run.positions,
              fadePositions);
    }
    // Layer 0 ignores its stored weight; for the others the clamp is made here, not where the
    // weight is set.
    const float layerWeight = index == 0 ? 1.0f : std::clamp(run.weight, 0.0f, 1.0f);
    Blend(layer.rotationSlots, layer.positionSlots, layerWeight, poseRotations, run.rotations, posePositions,
          run.positions);
}

void Animator::Write()
{
    const std::vector<AnimatorController::BoneSlot>& slots = controller->BoneSlots();
    for (std::size_t s = 0; s < bones.size(); ++s)
    {
        Node* bone = bones[s].node.Get();
        if (!bone)
        {
            continue;
        }
        // Only the channels flagged for the slot are written, so a bone animated in rotation alone
        // keeps the position other code gives it.
        if (slots[s].rotation)
        {
            bone->SetLocalRotation(poseRotations[s]);
        }
        if (slots[s].position)
        {
            bone->SetLocalPosition(posePositions[s]);
        }
    }
}

void Animator::DeliverEvents()
{
    // Walks by index because a handler may replace the controller, and binding again can
    // reallocate this list. Events already gathered from the old controller are still delivered;
    // destroying the animator stops the rest.
    for (std::size_t e = 0; e < pending.size() && !IsDestroyed(); ++e)
    {
        const AnimationEvent& event = *pending[e].event;
        bool taken = false;
        for (Component* component : GetNode()->GetComponents<Component>())
        {
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(component);
            if (receiver && component->Enabled() && !component->IsDestroyed())
            {
                // The call stands left of the || so that later receivers still get the event after
                // one has taken it.
                taken = receiver->OnAnimationEvent(event.name) || taken;
            }
        }
        if (!taken)
        {
            Log::Warning("Animator on '" + GetNode()->Name() + "': no receiver takes the event '" + event.name +
                         "' of clip '" + pending[e].clip->Name() + "'");
        }
    }
    pending.clear();
}

// Null for an index out of range, and for any index before binding, when the layer list is empty.
const Animator::LayerRun* Animator::Run(int layer) const
{
    return layer >= 0 && std::size_t(layer) < layers.size() ? &layers[std::size_t(layer)] : nullptr;
}

std::string_view Animator::CurrentStateName(int layer) const
{
    const LayerRun* run = Run(layer);
    if (!run || run->current.state < 0)
    {
        return {};
    }
    const int state = run->Fading() ? run->next.state : run->current.state;
    return controller->Layers()[std::size_t(layer)].states[std::size_t(state)].definition.name;
}

std::string_view Animator::CurrentClipName(int layer) const
{
    const LayerRun* run = Run(layer);
    if (!run || run->current.state < 0)
    {
        return {};
    }
    const int state = run->Fading() ? run->next.state : run->current.state;
    const AnimationClip* clip =
        controller->Layers()[std::size_t(layer)].states[std::size_t(state)].definition.clip.get();
    // The view refers to the string held by the clip, so it must not outlive that clip.
    return clip ? std::string_view(clip->Name()) : std::string_view{};
}

bool Animator::IsInTransition(int layer) const
{
    const LayerRun* run = Run(layer);
    return run && run->Fading();
}

void Animator::SetLayerWeight(int layer, float weight)
{
    if (layer >= 0 && std::size_t(layer) < layers.size())
    {
        // Stored as given: 1.5 blends as 1 but reads back as 1.5. Binding again restores the
        // controller's weight.
        layers[std::size_t(layer)].weight = weight;
    }
    else
    {
        Log::Error("Animator on '" + GetNode()->Name() + "': no layer " + std::to_string(layer));
    }
}

float Animator::LayerWeight(int layer) const
{
    const LayerRun* run = Run(layer);
    return run ? run->weight : 0.0f;
}

// The common gate of the setters and getters: gives the index into the values, or -1 after logging
// an unknown key or a wrong type. `use` is the caller's name for the message.
int Animator::Parameter(AnimatorKey key, AnimatorParameterType type, std::string_view use) const
{
    const int index = controller ? controller->FindParameter(key) : -1;
    if (index < 0)
    {
        Log::Error("Animator on '" + GetNode()->Name() + "': " + std::string(use) + " of an unknown parameter (key " +
                   KeyText(key) + ")");
        return -1;
    }
    const AnimatorController::Parameter& parameter = controller->Parameters()[std::size_t(index)];
    if (parameter.type != type)
    {
        Log::Error("Animator on '" + GetNode()->Name() + "': " + std::string(use) + " of '" + parameter.name +
                   "', which is a " + std::string(ParameterTypeName(parameter.type)) + ", not a " +
                   std::string(ParameterTypeName(type)));
        return -1;
    }
    return index;
}

void Animator::SetTrigger(AnimatorKey key)
{
    if (const int index = Parameter(key, AnimatorParameterType::Trigger, "SetTrigger"); index >= 0)
    {
        // A flag, not a count: setting it twice before a transition takes it starts one
        // transition.
        values[std::size_t(index)] = 1;
    }
}

void Animator::ResetTrigger(AnimatorKey key)
{
    if (const int index = Parameter(key, AnimatorParameterType::Trigger, "ResetTrigger"); index >= 0)
    {
        values[std::size_t(index)] = 0;
    }
}

void Animator::SetBool(AnimatorKey key, bool value)
{
    if (const int index = Parameter(key, AnimatorParameterType::Bool, "SetBool"); index >= 0)
    {
        values[std::size_t(index)] = value ? 1.0f : 0.0f;
    }
}

bool Animator::GetBool(AnimatorKey key) const
{
    const int index = Parameter(key, AnimatorParameterType::Bool, "GetBool");
    return index >= 0 && values[std::size_t(index)] != 0;
}

void Animator::SetFloat(AnimatorKey key, float value)
{
    if (const int index = Parameter(key, AnimatorParameterType::Float, "SetFloat"); index >= 0)
    {
        // A speed parameter acts from the next step on, while a cycle offset parameter is read
        // only when a state is entered, so changing it does not move a state already playing.
        values[std::size_t(index)] = value;
    }
}

float Animator::GetFloat(AnimatorKey key) const
{
    const int index = Parameter(key, AnimatorParameterType::Float, "GetFloat");
    return index >= 0 ? values[std::size_t(index)] : 0.0f;
}

} // namespace engine
