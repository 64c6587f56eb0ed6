#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace game
{

/// A mini-gun's bullet: a glowing tracer that flies straight along its forward at 30 units a second for at most
/// 0.6 s (18 units), looking one step ahead each physics step. What it meets ends it with a spark. A living
/// robot it meets is knocked down as if another robot had been thrown into it, and the hit part is shoved
/// along the bullet's flight at 4 units a second. It never hooks, never kills and never hurts the player.
/// Bullets are pooled by their gun: a spent bullet shrinks to nothing where it is and waits to be fired again
/// (its node stays active: switching nodes on and off is work the gun would do twenty times a second).
class BulletController : public engine::Component
{
public:
    static constexpr float Speed = 30.0f;
    static constexpr float LifeTime = 0.6f;
    static constexpr float ShoveSpeed = 4.0f;

    /// Starts a flight from where the node is now, along its forward.
    void Fire();
    /// Ends the flight at once and hides the bullet.
    void Recall();
    bool InFlight() const { return inFlight; }
    /// Robots knocked down by this bullet since it was made.
    int Knocks() const { return knocks; }

    void Awake() override;
    void FixedUpdate() override;
    void OnDisable() override { inFlight = false; }

private:
    void Impact(engine::Node& hit, engine::Vec3 point);

    float age = 0.0f;
    bool inFlight = false;
    int knocks = 0;
};

} // namespace game
