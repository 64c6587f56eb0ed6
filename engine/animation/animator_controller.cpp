/*
 * Builds the graph that animators share, turning names into indices as each piece is added.
 * Parameters, layers, states, transitions and bone slots go into vectors that are only appended
 * to, so a stored index keeps its meaning as the graph grows. A state looks up its float
 * parameters, and a transition its conditions and both its ends, at the moment of the call, so
 * what they name has to be there already. Input that fails a check is logged and left out, and
 * building goes on with the rest.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine
{

std::string_view ParameterTypeName(AnimatorParameterType type)
{
    switch (type)
    {
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Trigger:
        return "trigger";
    }
    return "parameter";
}

namespace
{

// A linear search keeps a slot to one entry, in first-seen order: two states whose clips both
// rotate one bone list it once for their layer.
void AddUnique(std::vector<int>& list, int value)
{
    if (std::find(list.begin(), list.end(), value) == list.end())
    {
        list.push_back(value);
    }
}

} // namespace

AnimatorController::AnimatorController()
{
    // Layer 0 exists from the start, so AnimatorState's default layer is valid without AddLayer,
    // and the first AddLayer call returns 1.
    layers.push_back(Layer{"Base Layer", 1, -1, {}, {}, {}, {}});
}

void AnimatorController::AddFloat(std::string name, float defaultValue)
{
    AddParameter(std::move(name), AnimatorParameterType::Float, defaultValue);
}

void AnimatorController::AddBool(std::string name, bool defaultValue)
{
    // Defaults of all three types share one float field: true is stored as 1.0 and false as 0.0.
    AddParameter(std::move(name), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f);
}

void AnimatorController::AddTrigger(std::string name)
{
    AddParameter(std::move(name), AnimatorParameterType::Trigger, 0);
}

// Identity is the key's hash, not the text, so two different names with equal hashes also clash.
// The earlier entry keeps its type and default even when the refused one asks for another type.
void AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue)
{
    const AnimatorKey key(name);
    if (const int existing = FindParameter(key); existing >= 0)
    {
        Log::Error("Animator parameter '" + name + "' is declared twice (or its key equals that of '" +
                   parameters[std::size_t(existing)].name + "'): the first one stays");
        return;
    }
    parameters.push_back(Parameter{std::move(name), key, type, defaultValue});
}

int AnimatorController::FindParameter(AnimatorKey key) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
    {
        if (parameters[i].key == key)
        {
            return int(i);
        }
    }
    return -1;
}

// A declared name of the wrong type fails just like an unknown one, so the index returned can be
// read as the requested type without another check.
int AnimatorController::ResolveParameter(std::string_view name, AnimatorParameterType type, std::string_view user) const
{
    const int index = FindParameter(name);
    if (index < 0 || parameters[std::size_t(index)].type != type)
    {
        Log::Error("Animator " + std::string(user) + ": no " + std::string(ParameterTypeName(type)) + " parameter '" +
                   std::string(name) + "' is declared");
        return -1;
    }
    return index;
}

int AnimatorController::AddLayer(std::string name, float weight)
{
    layers.push_back(Layer{std::move(name), weight, -1, {}, {}, {}, {}});
    return int(layers.size() - 1);
}

// Slots are shared by all layers: one path gives one index however many clips animate it, so
// tracks on different layers that drive the same bone meet at the same slot. A new slot has both
// flags false until AddState sets them.
int AnimatorController::SlotFor(std::string_view path)
{
    for (std::size_t i = 0; i < slots.size(); ++i)
    {
        if (slots[i].path == path)
        {
            return int(i);
        }
    }
    slots.push_back(BoneSlot{std::string(path), false, false});
    return int(slots.size() - 1);
}

// The layer is checked before anything changes, so a refused state leaves no bone slots behind. A
// speed or offset parameter that cannot be resolved does not refuse the state: its index stays -1,
// as when none is named.
AnimatorStateRef AnimatorController::AddState(AnimatorState definition)
{
    if (definition.layer < 0 || std::size_t(definition.layer) >= layers.size())
    {
        Log::Error("Animator state '" + definition.name + "': there is no layer " + std::to_string(definition.layer));
        return {};
    }
    // Copies the name out before `definition` is moved from on the next line.
    const std::string user = "state '" + definition.name + "'";
    State state{std::move(definition), {}, -1, -1, {}};
    const AnimatorState& def = state.definition;
    if (!def.speedParameter.empty())
    {
        state.speedParameter = ResolveParameter(def.speedParameter, AnimatorParameterType::Float, user);
    }
    if (!def.cycleOffsetParameter.empty())
    {
        state.cycleOffsetParameter = ResolveParameter(def.cycleOffsetParameter, AnimatorParameterType::Float, user);
    }
    Layer& layer = layers[std::size_t(def.layer)];
    if (def.clip)
    {
        for (const BoneTrack& track : def.clip->Tracks())
        {
            const int slot = SlotFor(track.path);
            // Pushed for every track, even one without keys, so that trackSlots[i] always belongs
            // to Tracks()[i].
            state.trackSlots.push_back(slot);
            // Only a channel with keys counts: a track that has rotations alone adds its slot to
            // rotationSlots and nothing to positionSlots.
            if (!track.rotations.empty())
            {
                slots[std::size_t(slot)].rotation = true;
                AddUnique(layer.rotationSlots, slot);
            }
            if (!track.positions.empty())
            {
                slots[std::size_t(slot)].position = true;
                AddUnique(layer.positionSlots, slot);
            }
        }
    }
    // Made before the push, while `def` still refers to an unmoved state and the size is the index
    // the state will get: the first state of layer 0 is {0, 0}.
    const AnimatorStateRef ref{def.layer, int(layer.states.size())};
    layer.states.push_back(std::move(state));
    // True only for a layer's first state, so adding more states does not undo a SetDefaultState.
    if (layer.defaultState < 0)
    {
        layer.defaultState = ref.state;
    }
    return ref;
}

bool AnimatorController::CheckState(AnimatorStateRef state, std::string_view user) const
{
    // The layer is tested before it is used as an index. A default reference, which a refused
    // AddState returns, is {-1, -1} and fails at IsValid, so passing it on costs only another
    // error line.
    if (state.IsValid() && std::size_t(state.layer) < layers.size() &&
        std::size_t(state.state) < layers[std::size_t(state.layer)].states.size())
    {
        return true;
    }
    Log::Error("Animator " + std::string(user) + ": no such state (layer " + std::to_string(state.layer) + ", state " +
               std::to_string(state.state) + ")");
    return false;
}

void AnimatorController::SetDefaultState(AnimatorStateRef state)
{
    if (CheckState(state, "default state"))
    {
        layers[std::size_t(state.layer)].defaultState = state.state;
    }
}

// All or nothing: one condition that cannot be resolved drops the whole transition, because
// without that condition it could be taken more readily than was asked.
std::optional<AnimatorController::Transition> AnimatorController::Resolve(AnimatorStateRef to,
                                                                          const AnimatorTransition& transition) const
{
    if (!CheckState(to, "transition"))
    {
        return std::nullopt;
    }
    const std::string user =
        "transition to '" + layers[std::size_t(to.layer)].states[std::size_t(to.state)].definition.name + "'";
    if (transition.conditions.empty() && !transition.exitTime)
    {
        Log::Error("Animator " + user + " has neither a condition nor an exit time: it is left out");
        return std::nullopt;
    }
    // A negative duration becomes 0; the exit time is kept as given.
    Transition resolved{
        to.state, {}, transition.exitTime, std::max(0.0f, transition.duration), transition.canTransitionToSelf};
    for (const AnimatorCondition& condition : transition.conditions)
    {
        // If and IfNot both need a Bool, so If on a trigger's name is refused by its type.
        const auto type = condition.kind == AnimatorCondition::Kind::Trigger ? AnimatorParameterType::Trigger
                                                                             : AnimatorParameterType::Bool;
        const int parameter = ResolveParameter(condition.parameter, type, user);
        if (parameter < 0)
        {
            return std::nullopt;
        }
        resolved.conditions.push_back({parameter, condition.kind});
    }
    return resolved;
}

void AnimatorController::AddTransition(AnimatorStateRef from, AnimatorStateRef to, const AnimatorTransition& transition)
{
    if (!CheckState(from, "transition source"))
    {
        return;
    }
    // A stored transition holds only the target's state index, which is read within the layer that
    // owns it; a target on another layer would turn into some unrelated state.
    if (from.layer != to.layer)
    {
        Log::Error("Animator transition: its two states are on different layers; it is left out");
        return;
    }
    if (auto resolved = Resolve(to, transition))
    {
        layers[std::size_t(from.layer)].states[std::size_t(from.state)].transitions.push_back(std::move(*resolved));
    }
}

// Stored on the target's own layer, so there is no source to check and the two cannot disagree.
void AnimatorController::AddAnyStateTransition(AnimatorStateRef to, const AnimatorTransition& transition)
{
    if (auto resolved = Resolve(to, transition))
    {
        layers[std::size_t(to.layer)].anyStateTransitions.push_back(std::move(*resolved));
    }
}

// Logs nothing on a miss, unlike CheckState. State names are not checked for duplicates, and the
// first one added wins.
AnimatorStateRef AnimatorController::FindState(std::string_view name, int layer) const
{
    if (layer < 0 || std::size_t(layer) >= layers.size())
    {
        return {};
    }
    const std::vector<State>& states = layers[std::size_t(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i)
    {
        if (states[i].definition.name == name)
        {
            return {layer, int(i)};
        }
    }
    return {};
}

} // namespace engine
