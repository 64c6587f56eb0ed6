#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component_type.h"
#include "engine/core/object.h"
#include "engine/core/pool_allocator.h"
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

    /// This component as a T (a class, one of its bases or an interface it implements), or null. What the
    /// dynamic_cast answers is remembered per type, so asking again costs a bit test.
    template <typename T>
    T* As() const
    {
        using Plain = std::remove_cv_t<T>;
        if constexpr (std::is_base_of_v<Plain, Component>)
        {
            return const_cast<Component*>(this); // every component is one
        }
        const std::size_t type = ComponentType::Of<Plain>();
        if (type >= ComponentType::Remembered)
        {
            return dynamic_cast<Plain*>(const_cast<Component*>(this));
        }
        const std::uint64_t bit = std::uint64_t(1) << type;
        if ((typesKnown & bit) == 0)
        {
            typesKnown |= bit;
            if (dynamic_cast<const Plain*>(this))
            {
                typesMatched |= bit;
            }
        }
        if ((typesMatched & bit) == 0)
        {
            return nullptr;
        }
        if constexpr (std::is_base_of_v<Component, Plain>)
        {
            return static_cast<Plain*>(const_cast<Component*>(this));
        }
        else
        {
            return dynamic_cast<Plain*>(const_cast<Component*>(this)); // an interface beside Component
        }
    }

    /// Starts a routine owned by this component; it runs at once up to its first wait.
    /// Refused (an error is logged, a null handle returned) when the node is inactive.
    RoutineHandle StartRoutine(Routine routine, std::string_view name = {});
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
    // Per type number: whether this component's type was asked about, and the answer (see As).
    mutable std::uint64_t typesKnown = 0;
    mutable std::uint64_t typesMatched = 0;
    // In pooled memory: a scene built again reuses the lists of the one before.
    PooledVector<RoutineHandle> routines;
};

} // namespace engine

// Component::GetComponent is defined in node.h, after Node.
