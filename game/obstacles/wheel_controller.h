#pragma once

#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/physics/layer_mask.h"
#include "engine/time/routine.h"
#include "game/controllers/active_object.h"
#include "game/controllers/gather.h"
#include "game/controllers/i_activable.h"

namespace engine
{
class Collider;
class ParticleEffect;
class RigidBody;
} // namespace engine

namespace game
{

/// A spiked wheel that patrols its platform in hops while the player is there: every 1.5 s it squashes,
/// springs to the next landing point (up to 2 units along its forward, or back the other way at an edge)
/// and squashes again on landing. While it hops its colliders are triggers; a rope's hold stops it for good
/// and turns it into a loose, solid body the rope can drag into robots.
class WheelController : public ActiveObject, public IActivable
{
public:
    static constexpr float HopInterval = 1.5f;
    static constexpr float HopHeight = 2.0f;
    static constexpr float HopTime = 0.5f;
    static constexpr float ReachAhead = 2.0f;
    static constexpr float RayHeight = 5.0f;
    static constexpr float RayLength = 10.0f;

    struct Settings
    {
        engine::Ref<engine::RigidBody> rigidBody;
        /// The layers that count as ground for a landing.
        engine::LayerMask layer = engine::LayerBit(0);
        /// The puff of dust at each landing; may be absent.
        engine::Ref<engine::ParticleEffect> landingVfx;
    };

    WheelController() = default;
    explicit WheelController(Settings settings) : settings(std::move(settings)) {}

    /// Switches the hopping on (true) or off (false).
    void Activate(bool isActive) override;
    /// A rope's hold: the wheel stops hopping and becomes a loose, solid body (once).
    void Activate(int damage) override;
    /// The next landing point (may reverse the direction).
    engine::Vec3 FindPosition();

    float Direction() const { return direction; }
    void SetDirection(float value) { direction = value < 0.0f ? -1.0f : 1.0f; }
    void SetGroundLayers(engine::LayerMask mask) { settings.layer = mask; }
    /// Hops started so far.
    int Hops() const { return hops; }
    const Settings& GetSettings() const { return settings; }

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Jump();
    void Hop(engine::Vec3 landing);
    void Land();
    /// The first ground hit of the three rays on the side `direction` points to.
    bool FindOnSide(engine::Vec3& landing) const;

    Settings settings;
    RefList<engine::Collider> colliders;
    float direction = 1.0f;
    int hops = 0;
};

} // namespace game
