#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/tags.h"

namespace engine
{
class Node;
class RigidBody;
class RopeBodyProxy;
class SphereCollider;
} // namespace engine

namespace game
{

class EnemyController;

class ActiveObject;
class PlayerShootController;
class RopeController;

/// The hook at either extremity of a rope: fired, it flies straight for half a second and hooks into what it
/// meets; once both ends of its rope have hooked it activates what it holds and becomes a body hinged to it.
/// Special ends override ActivateHitTarget and ShowHitVFX.
class EndOfRopeController : public engine::Component
{
public:
    /// Flight speed, units per second.
    static constexpr float Force = 30.0f;
    /// Tag of every rope end; ends never hook into ends.
    static constexpr const char* Tag = Tags::EndOfRope;

    /// What the end template wires on the end's node.
    struct Links
    {
        engine::Ref<engine::SphereCollider> sphereCollider;
        engine::Ref<engine::RigidBody> rigidBody;
        engine::Ref<engine::RopeBodyProxy> ropeBodyProxy;
    };

    EndOfRopeController() = default;
    explicit EndOfRopeController(Links links) : links(std::move(links)) {}
    virtual ~EndOfRopeController() override = default;

    /// Starts the flight along `direction` (unit length): at most 0.5 s of game time, Force units a second.
    void Shoot(engine::Vec3 direction);
    /// Both ends of the rope have hooked: the held object takes `damage` and the end becomes a body hinged
    /// to it. An end that hooked scenery stays where it is.
    virtual void ActivateHitTarget(int damage);
    /// True: passive (trigger collider, kinematic body, kinematic for rope particles); false: physical.
    void ActivatePhysic(bool isInActive);
    /// Destroys this end's rope, if it still exists.
    void DestroyTarget();
    /// Tutorial reports go to this shoot controller (levels 1 and 2).
    void Initialize(PlayerShootController* playerShootController);

    game::ActiveObject* ActiveObject() const;
    void SetActiveObject(game::ActiveObject* value);
    engine::Node* StaticObjectTransform() const;
    void SetStaticObjectTransform(engine::Node* value);
    bool IsActivated() const { return isActivated; }
    /// Flying and not yet hooked.
    bool CanTriggered() const { return canTriggered; }
    engine::RigidBody* Body() const;

    RopeController* Rope() const;
    void SetRope(RopeController* value);

    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Plays the hook's effect at the point it hooked.
    virtual void ShowHitVFX(engine::Vec3 position);
    /// The robot whose body part this end holds, or null when it holds something else (or nothing).
    EnemyController* HeldEnemy() const;

    Links links;
    engine::Ref<game::ActiveObject> activeObject;
    engine::Ref<engine::Node> staticObjectTransform;
    engine::Ref<RopeController> ropeController;
    engine::Ref<PlayerShootController> playerShootController;
    bool isActivated = false;

private:
    engine::Routine Move(engine::Vec3 direction);
    /// Looks `2 × step` ahead along the flight; hooks into what it meets. True when it hooked.
    bool CheckTrigger(float step, engine::Vec3 direction);
    void Hook(engine::Node& hit, engine::Vec3 point);
    engine::Routine ReportHit(std::string tag);
    /// Tells the held object that an activated end let go of it.
    void NotifyRelease();

    engine::RoutineHandle moveRoutine;
    bool canTriggered = false;
};

} // namespace game
