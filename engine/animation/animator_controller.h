#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator_key.h"

namespace engine
{

enum class AnimatorParameterType
{
    Float,
    Bool,
    /// A bool that a transition taking it clears again: each SetTrigger starts at most one transition.
    Trigger,
};

/// "float", "bool" or "trigger", for messages.
std::string_view ParameterTypeName(AnimatorParameterType type);

/// One condition of a transition: a trigger that is set, or a bool that is true (If) or false (IfNot).
struct AnimatorCondition
{
    enum class Kind
    {
        Trigger,
        If,
        IfNot,
    };

    Kind kind = Kind::Trigger;
    std::string parameter{};

    static AnimatorCondition Trigger(std::string name) { return {Kind::Trigger, std::move(name)}; }
    static AnimatorCondition If(std::string name) { return {Kind::If, std::move(name)}; }
    static AnimatorCondition IfNot(std::string name) { return {Kind::IfNot, std::move(name)}; }
};

/// A state of a layer: the clip it plays and how fast, and where in the clip it starts.
struct AnimatorState
{
    std::string name{};
    /// Null: an empty state, which leaves its layer's bones to the layers below.
    std::shared_ptr<const AnimationClip> clip{};
    int layer = 0;
    /// Playback rate; multiplied by the float `speedParameter` when one is named. Below 0 counts as 0.
    float speed = 1;
    std::string speedParameter{};
    /// Where the state starts, as a fraction of its clip's length; the float `cycleOffsetParameter`,
    /// when one is named, replaces it (read each time the state is entered).
    float cycleOffset = 0;
    std::string cycleOffsetParameter{};
};

/// How a state is left: when every condition holds, and (with an exit time) once the source state's
/// normalised time (1 = the end of the clip's first play) has reached the exit time; then a cross-fade
/// of `duration` game seconds. A transition needs a condition or an exit time.
struct AnimatorTransition
{
    std::vector<AnimatorCondition> conditions{};
    std::optional<float> exitTime{};
    float duration = 0.25f;
    /// Any-state transitions only: may restart the state that is playing (or being faded into).
    /// Without it, a trigger asking for that state is used up without a restart.
    bool canTransitionToSelf = false;
};

/// Names a state of a controller: its layer and its index in that layer.
struct AnimatorStateRef
{
    int layer = -1;
    int state = -1;

    bool IsValid() const { return layer >= 0 && state >= 0; }
};

/// The shared definition behind animators: parameters, layers, and per layer a graph of states and
/// transitions. Built in code once (declare the parameters first, then states, then transitions) and
/// shared, unchanged, by every animator that uses it (`std::shared_ptr<const AnimatorController>`).
/// Mistakes in the graph (unknown parameters or states) are logged as errors and the faulty part is
/// left out. Layer 0 ("Base Layer") always exists; later layers override the bones their clips animate,
/// by the layer's weight.
class AnimatorController
{
public:
    /// A transition with its parameter names resolved to parameter indices.
    struct Transition
    {
        struct Condition
        {
            int parameter = -1;
            AnimatorCondition::Kind kind = AnimatorCondition::Kind::Trigger;
        };

        int to = -1;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;
        float duration = 0;
        bool canTransitionToSelf = false;
    };

    struct State
    {
        AnimatorState definition;
        /// For each track of the clip, the controller's bone slot it animates.
        std::vector<int> trackSlots;
        int speedParameter = -1;
        int cycleOffsetParameter = -1;
        std::vector<Transition> transitions;
    };

    struct Layer
    {
        std::string name;
        float weight = 1;
        int defaultState = -1;
        std::vector<State> states;
        std::vector<Transition> anyStateTransitions;
        /// The bone slots whose rotation (position) some clip of this layer animates.
        std::vector<int> rotationSlots;
        std::vector<int> positionSlots;
    };

    struct Parameter
    {
        std::string name;
        AnimatorKey key;
        AnimatorParameterType type;
        float defaultValue = 0;
    };

    /// A bone path that some clip of the controller animates.
    struct BoneSlot
    {
        std::string path;
        bool rotation = false;
        bool position = false;
    };

    AnimatorController();

    void AddFloat(std::string name, float defaultValue = 0);
    void AddBool(std::string name, bool defaultValue = false);
    void AddTrigger(std::string name);

    /// Adds a layer above the others and returns its index.
    int AddLayer(std::string name, float weight = 1);
    /// Adds a state to its layer. The first state of a layer is its default state.
    AnimatorStateRef AddState(AnimatorState state);
    /// The state a layer starts in.
    void SetDefaultState(AnimatorStateRef state);
    void AddTransition(AnimatorStateRef from, AnimatorStateRef to, const AnimatorTransition& transition);
    /// A transition taken from whatever state the layer is in, even during a cross-fade; any-state
    /// transitions are tried before the state's own, in the order they were added.
    void AddAnyStateTransition(AnimatorStateRef to, const AnimatorTransition& transition);

    const std::vector<Parameter>& Parameters() const { return parameters; }
    /// The index of the parameter with that key, or -1.
    int FindParameter(AnimatorKey key) const;
    const std::vector<Layer>& Layers() const { return layers; }
    const std::vector<BoneSlot>& BoneSlots() const { return slots; }
    /// The state with that name on a layer, or an invalid reference.
    AnimatorStateRef FindState(std::string_view name, int layer = 0) const;

private:
    void AddParameter(std::string name, AnimatorParameterType type, float defaultValue);
    int ResolveParameter(std::string_view name, AnimatorParameterType type, std::string_view user) const;
    int SlotFor(std::string_view path);
    bool CheckState(AnimatorStateRef state, std::string_view user) const;
    std::optional<Transition> Resolve(AnimatorStateRef to, const AnimatorTransition& transition) const;

    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<BoneSlot> slots;
};

} // namespace engine
