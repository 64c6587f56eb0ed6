#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/controllers/rope_controller.h"

namespace game
{

class BodyController;
class EnemyController;

/// What the fire and electric ropes share: the robot their first end set burning or electrified (its death
/// tears the rope down a frame later; the rope's end stops that robot's death timer), and the explosion
/// child switched on for two physics steps where the rope goes off.
class ElementalSpecialRope : public RopeController
{
public:
    /// The explosion child: a trigger volume, off at rest.
    void SetExplosion(engine::Node* value);
    engine::Node* Explosion() const;
    EnemyController* BurningEnemy() const;
    bool TimerActivated() const { return timerActivated; }

    /// Handler on the robot's EnemyDieAction: the rope goes one frame after the robot.
    void EnemyDie(EnemyController* enemy);

    void OnDestroy() override;

protected:
    using RopeController::RopeController;

    /// The first end has struck a robot: remember it and listen for its death.
    void Remember(EnemyController* enemy);
    /// The robot whose body an end holds, if it holds one.
    static EnemyController* HeldEnemy(const EndOfRopeController* end);
    /// Switches the explosion on at `position` for two physics steps, with `vfx` played there.
    engine::Routine Explode(engine::Vec3 position, void (*vfx)(engine::Vec3));

private:
    engine::Routine DestroyNextFrame();

    engine::Ref<engine::Node> explosion;
    engine::Ref<EnemyController> enemyController;
    bool timerActivated = false;
};

} // namespace game
