#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/active_object.h"

namespace engine
{
class Node;
class ParticleEffect;
class RigidBody;
class RopeBodyProxy;
} // namespace engine

namespace game
{

/// A gas bottle standing on a platform. The first rope hold sets it off like a rocket: its valve roars, its
/// exhaust flames, and it flies along its own up at 7 units a second for 1.5 s, dragging whatever the rope's
/// other end holds. Then its blast reach shows for one frame and it explodes, killing every robot inside
/// the reach. Further holds are counted but start no second flight.
class GasBottleController : public ActiveObject
{
public:
    static constexpr float FlightTime = 1.5f;
    static constexpr float FlightSpeed = 7.0f;

    struct Settings
    {
        /// The bottle's body, kinematic; moved every frame in flight.
        engine::Ref<engine::RigidBody> rigidBody;
        engine::Ref<engine::RopeBodyProxy> ropeBodyProxy;
        /// The exhaust flame.
        engine::Ref<engine::ParticleEffect> fireVfx;
        /// The blast's reach: a sphere, hidden until the frame before the explosion. Its world scale's x is
        /// the reach's radius.
        engine::Ref<engine::Node> explosionRange;
    };

    GasBottleController() = default;
    explicit GasBottleController(Settings settings) : settings(std::move(settings)) {}

    /// Counts the hold; the first sets the bottle off.
    void Activate(int damage) override;
    /// Releases a hold; with none left the rope's particles stop moving the body.
    void Deactivate() override;
    /// Blows up: robots inside the blast's reach die, and the bottle is removed.
    void Explosion();

    /// The blast's radius, in units.
    float BlastRadius() const;
    void SetBlastRadius(float radius);
    const Settings& GetSettings() const { return settings; }

    void OnDisable() override;

private:
    engine::Routine Fly();
    void KillRobotsInReach(engine::Vec3 centre, float radius);

    Settings settings;
    engine::RoutineHandle flyRoutine;
};

} // namespace game
