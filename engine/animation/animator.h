#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/animation/animator_key.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/pool_allocator.h"
#include "engine/core/ref.h"

namespace engine
{

class Node;

/// Plays a controller's state graph on the bones below its node, once per frame in Update, by game
/// time (it stops at time scale 0). Bones are found by the clips' paths below this node when the
/// animator starts; each frame it writes the local rotation (and, where a clip keys it, the local
/// position) of every bone the controller animates, and nothing else. A disabled animator writes
/// nothing and its clocks stand still: the bones stay where they are, and whatever moves them then
/// (a ragdoll, a get-up blend) keeps them. Enabled again, it goes on from where it stopped.
///
/// Per frame and layer: transitions are tried on the parameters as they stand (a trigger set before
/// the animator's Update, in FixedUpdate or a contact callback, starts its cross-fade in that frame's
/// Update), then the clocks advance by Time::DeltaTime() times the state's speed, then the pose is
/// blended and written, and then clip events are delivered to the node's AnimationEventReceiver
/// components. Events fire for the state that plays or is being faded into, never for the state
/// fading out (an attack cut short does not land its blow). Components that read the animated pose
/// in the same frame, such as a copy onto physics bones, do so in LateUpdate.
class Animator final : public Component
{
public:
    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    /// Replaces the controller: parameters take their defaults; once the animator has started, the
    /// bones are bound again and every layer enters its default state.
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    /// Unknown keys, and keys of another parameter type, are logged as errors and ignored (the
    /// getters then return false or 0). A trigger stays set until a transition takes it or it is reset.
    void SetTrigger(AnimatorKey key);
    void ResetTrigger(AnimatorKey key);
    void SetBool(AnimatorKey key, bool value);
    bool GetBool(AnimatorKey key) const;
    void SetFloat(AnimatorKey key, float value);
    float GetFloat(AnimatorKey key) const;

    /// The name of the clip of the state that `layer` plays, or fades into during a cross-fade; empty
    /// for an empty state, an unknown layer or before the animator has started.
    std::string_view CurrentClipName(int layer = 0) const;
    /// The name of that state (the same rule as CurrentClipName).
    std::string_view CurrentStateName(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    /// Layers above 0 override the bones they animate by this weight (0 to 1); layer 0 always counts fully.
    void SetLayerWeight(int layer, float weight);
    float LayerWeight(int layer) const;

    void Start() override;
    void Update() override;

private:
    /// Per-animator lists live in the object pool and are sized from the controller when it is bound, so that the
    /// animators of a scene built again take the memory of the scene before and play allocates nothing.
    template <typename T>
    using List = PooledVector<T>;

    struct Bone
    {
        Ref<Node> node;
        Quat bindRotation = IdentityRotation;
        Vec3 bindPosition{0.0f};
    };

    /// Where a state is in its clip: seconds of play since its clip's start (unwrapped).
    struct Playback
    {
        int state = -1;
        double time = 0;
        bool justEntered = true;
    };

    struct LayerRun
    {
        Playback current;
        /// The state being faded into; state -1 when no cross-fade runs.
        Playback next;
        float fadeElapsed = 0;
        float fadeDuration = 0;
        /// A cross-fade that interrupted another fades from the pose held when it began.
        bool fromHeldPose = false;
        float weight = 1;
        List<Quat> rotations; // the layer's pose of the last frame, one per bone slot
        List<Vec3> positions;
        List<Quat> heldRotations;
        List<Vec3> heldPositions;

        bool Fading() const { return next.state >= 0; }
    };

    struct PendingEvent
    {
        const AnimationClip* clip;
        const AnimationEvent* event;
    };

    using Layer = AnimatorController::Layer;
    using State = AnimatorController::State;
    using Transition = AnimatorController::Transition;

    void Bind();
    void Advance(float deltaTime);
    void StepLayer(std::size_t index, float deltaTime);
    const Transition* ChooseTransition(std::size_t index);
    void BeginTransition(std::size_t index, const Transition& transition);
    void ConsumeTriggers(const Transition& transition);
    bool Holds(const Transition& transition, const Layer& layer, const Playback& source) const;
    void AdvancePlayback(const Layer& layer, Playback& playback, float deltaTime);
    Playback Enter(const Layer& layer, int state) const;
    float Speed(const State& state) const;
    void Pose();
    void PoseLayer(std::size_t index);
    void Write();
    void DeliverEvents();
    const LayerRun* Run(int layer) const;
    int Parameter(AnimatorKey key, AnimatorParameterType type, std::string_view use) const;

    std::shared_ptr<const AnimatorController> controller;
    List<float> values; // one per controller parameter; bools and triggers as 0 or 1
    List<Bone> bones;   // one per controller bone slot
    List<LayerRun> layers;
    List<Quat> poseRotations; // the blended pose, layer by layer
    List<Vec3> posePositions;
    List<Quat> fadeRotations; // the state being faded into, sampled
    List<Vec3> fadePositions;
    List<PendingEvent> pending;
    bool started = false;
};

} // namespace engine
