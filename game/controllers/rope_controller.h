#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"

namespace engine
{
class Node;
class Rope;
class RopeRenderer;
} // namespace engine

namespace game
{

class ActiveObject;
class EndOfRopeController;
class PlayerShootController;
class RopesManager;

/// One rope: two ends joined by a simulated rope. The first shot fires the first end and pays rope out for a
/// second; the second shot cuts the rope to RopeMinLength and fires the second end, so that once both ends
/// have hooked and been given physics the rope drags what they hold together. Ends farther apart than
/// MaxDistance tear the rope. Special ropes derive from it and override CheckIfCanActivateEndsOfRope.
class RopeController : public engine::Component
{
public:
    /// Units: the rope tears when its ends are farther apart.
    static constexpr float MaxDistance = 20.0f;
    /// Units per second paid out during the first second after the first shot.
    static constexpr float RopeExtendedSpeed = 20.0f;
    /// Units of rope left when the second end is fired.
    static constexpr float RopeMinLength = 1.0f;
    /// Units of rope left once a complete rope has one end fixed in scenery: it reels what the other end holds
    /// right up to that point (into the saw's blade, onto the fence's wires, over the edge), where a rope of
    /// RopeMinLength would leave it hanging a unit short.
    static constexpr float AnchoredLength = 0.01f;

    /// What the template wires: the two ends (the rope's extremities are attached to their bodies), the
    /// simulated rope (its cursor pays out and reels in) and its drawing.
    struct Links
    {
        engine::Ref<EndOfRopeController> endOfRopeControllerFirst;
        engine::Ref<EndOfRopeController> endOfRopeControllerSecond;
        engine::Ref<engine::Rope> simulatedRope;
        engine::Ref<engine::RopeRenderer> ropeRenderer;
        /// Damage each end deals to what it holds when the rope completes.
        int damage = 1;
    };

    RopeController() = default;
    explicit RopeController(Links links) : links(std::move(links)) {}
    void SetLinks(Links value) { links = std::move(value); }

    /// A rope shot by the player: both ends report to the shoot controller, and the tear check runs.
    void Initialize(PlayerShootController* playerShootController);
    /// Fires the next end along `direction` (unit length): the first end, then the second.
    void Shoot(engine::Vec3 direction);
    /// Tears the rope down with both its ends (once; later calls do nothing).
    void DestroyRope();
    /// Hides the rope and its ends (the player left its platform); the ends let go of what they activated.
    virtual void Deactivate();
    /// An end has hooked, holding `activeObject` (null for scenery). Once both ends have hooked, each
    /// activates what it holds and the rope is counted by its manager.
    virtual void CheckIfCanActivateEndsOfRope(ActiveObject* activeObject);

    /// How many of its two ends have been fired.
    int ShotCount() const { return shotCount; }
    int HitCount() const { return hitCount; }
    bool IsDestroyed() const { return isDestroyed; }
    bool CanExtended() const { return canExtended; }
    int Damage() const { return links.damage; }

    engine::Node* SpawnTarget() const;
    void SetSpawnTarget(engine::Node* value);
    game::RopesManager* RopesManager() const;
    void SetRopesManager(game::RopesManager* value);

    EndOfRopeController* FirstEnd() const;
    EndOfRopeController* SecondEnd() const;
    engine::Rope* SimulatedRope() const;

    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

protected:
    /// Sets the rope's rest length at its cursor.
    void SetLength(float length);
    /// Both ends have hooked: reels in to AnchoredLength when one of them holds scenery and the other a thing.
    void ReelInToAnchor();

    Links links;
    int hitCount = 0;

private:
    engine::Routine CheckDistance();
    engine::Routine StopExtending();

    bool canExtended = false;
    bool isDestroyed = false;
    int shotCount = 0;
    engine::RoutineHandle checkDistanceRoutine;
    engine::Ref<engine::Node> spawnTarget;
    engine::Ref<game::RopesManager> ropesManager;
};

} // namespace game
