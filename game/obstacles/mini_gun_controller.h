#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/i_activable.h"

namespace engine
{
class Node;
}

namespace game
{

class BulletController;

/// A mini-gun on a tripod: while the player is on its platform it fires bursts along its forward, its barrel
/// cluster spinning up: every 4.5 s a burst of 30 volleys 0.05 s apart, one bullet from each barrel per
/// volley, then a spin-down and 3 s of rest. The bullets (see BulletController) knock robots down. Leaving
/// the platform stops the gun and removes every bullet of it at once.
///
/// The gun fills a pool of bullets from its template once, when it wakes, so firing allocates nothing: a
/// bullet "made" is taken from the pool (the one in flight longest when none is free) and a bullet
/// "destroyed" is recalled to it (hidden at once, no longer flying).
class MiniGunController : public engine::Component, public IActivable
{
public:
    static constexpr int VolleysPerBurst = 30;
    static constexpr float VolleyInterval = 0.05f;
    static constexpr float RestTime = 3.0f;
    static constexpr int PoolSize = 48;

    struct Settings
    {
        /// Template path of one bullet (a BulletController on its root).
        std::string bulletTemplate;
        /// One per barrel: where bullets start, facing their flight.
        std::vector<engine::Ref<engine::Node>> spawnTargets;
        /// The barrel cluster, spun about its local forward.
        engine::Ref<engine::Node> muzzle;
    };

    MiniGunController() = default;
    explicit MiniGunController(Settings settings) : settings(std::move(settings)) {}

    void Activate(bool isActive) override;
    void ActivateMiniGun();
    void DeactivateMiniGun();

    /// Bullets fired since the last deactivation that are still in flight.
    int BulletsInFlight() const;
    /// Bullets fired since the scene started.
    int BulletsFired() const { return bulletsFired; }
    const Settings& GetSettings() const { return settings; }

    void Awake() override;
    void OnDisable() override;

private:
    engine::Routine Shoot();
    void Volley();
    BulletController* TakeBullet();

    Settings settings;
    std::vector<engine::Ref<BulletController>> pool;
    std::vector<engine::Ref<BulletController>> bullets;
    engine::RoutineHandle shootRoutine;
    int bulletsFired = 0;
};

} // namespace game
