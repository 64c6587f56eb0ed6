#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/time/routine.h"

namespace engine
{

class Node;
class Scene;
struct Collision;
class Collider;

/// Behaviour attached to a node. The node owns it. Lifecycle, all on the main thread:
/// Awake once, when the node is first active in the hierarchy; OnEnable each time it becomes
/// active and enabled; Start once, before its first Update; Update, FixedUpdate and LateUpdate
/// while active and enabled; OnDisable when it stops being either; OnDestroy once, when it or
/// its node is destroyed (only if it was awake). Routines it started end when its node is
/// deactivated or destroyed (disabling the component alone leaves them running).
class Component : public Object
{
public:
    Component() = default;
    ~Component() override;

    /// The node this component is attached to (never null while it is alive).
    Node* GetNode() const { return node; }

    bool Enabled() const { return enabled; }
    void SetEnabled(bool value);
    /// Enabled, alive and on a node that is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    /// The first component of type T on this component's node (defined in node.h).
    template <typename T>
    T* GetComponent() const;

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    /// Refused (an error is logged, a null handle returned) when the node is inactive.
    RoutineHandle StartRoutine(Routine routine, std::string name = {});
    void StopRoutine(RoutineHandle handle);
    /// Stops every routine of this component started under that name.
    void StopRoutine(std::string_view name);
    void StopAllRoutines();
    /// Number of routines of this component that are still running.
    std::size_t RunningRoutineCount() const { return routines.size(); }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

private:
    friend class Node;
    friend class Scene;
    friend class RoutineScheduler;

    Node* node = nullptr;
    bool enabled = true;
    bool awoken = false;
    bool started = false;
    bool startQueued = false;
    std::vector<RoutineHandle> routines;
};

} // namespace engine

// Component::GetComponent is defined in node.h, after Node.
