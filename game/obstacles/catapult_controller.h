#pragma once

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/controllers/i_activable.h"

namespace engine
{
class Node;
class ParticleEffect;
} // namespace engine

namespace game
{

/// A catapult: while the player is on its platform it puts a new core in its cup every 4 s; each core is
/// launched 3 s after it appears (with the launch puff, the arm's swing and the catapult's thud) and flies off
/// along the catapult's aim. Rope a robot to a waiting core and the core carries it away.
class CatapultController : public engine::Component, public IActivable
{
public:
    static constexpr float ShootInterval = 4.0f;
    static constexpr float LaunchDelay = 3.0f;

    struct Settings
    {
        /// Template path of the core.
        std::string coreTemplate;
        /// Where cores appear, and their parent; its forward is the aim.
        engine::Ref<engine::Node> spawnTarget;
        /// The launch puff.
        engine::Ref<engine::ParticleEffect> vfx;
        /// The throwing arm, swung at each launch; may be absent.
        engine::Ref<engine::Node> arm;
    };

    CatapultController() = default;
    explicit CatapultController(Settings settings) : settings(std::move(settings)) {}

    void Activate(bool isActive) override;
    void ActivateCatapult();
    void DeactivateCatapult();

    /// Cores made so far.
    int CoresMade() const { return coresMade; }
    /// Turns the aim up from the horizontal by `degrees`.
    void SetAim(float degrees);
    const Settings& GetSettings() const { return settings; }

    void OnDisable() override;

private:
    engine::Routine Shoot();
    void Launch();

    Settings settings;
    engine::RoutineHandle shootRoutine;
    int coresMade = 0;
};

} // namespace game
