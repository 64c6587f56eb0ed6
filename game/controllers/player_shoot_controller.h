#pragma once

#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "framework/core/bus_events.h"
#include "framework/core/game_state.h"

namespace engine
{
class Animator;
class Camera;
class Node;
} // namespace engine

namespace game
{

class RopeController;
class RopesManager;
class TutorialManager;

/// Turns taps into rope shots while shooting is allowed (the player controller switches it): the first tap of
/// a rope fires its first end from the hand towards the tapped point, the next tap its second end. In levels
/// 1 and 2 only the taps the tutorial asks for fire.
class PlayerShootController : public engine::Component
{
public:
    /// How far a tap's ray looks for something to aim at.
    static constexpr float AimDistance = 20.0f;
    /// A tap that meets nothing aims at the point this deep under the finger.
    static constexpr float MissDepth = 10.0f;
    /// The ordinary rope's template.
    static constexpr const char* RopeTemplatePath = "Ropes/Rope";

    struct Links
    {
        /// Counts the complete ropes.
        engine::Ref<game::RopesManager> ropesManager;
        /// The launch point (the hand): where ropes start and shots are aimed from.
        engine::Ref<engine::Node> spawnTarget;
        /// Parent of every rope made.
        engine::Ref<engine::Node> rootForRopes;
        /// "Shoot" is triggered on each shot; may be absent.
        engine::Ref<engine::Animator> animator;
        std::string ropeTemplate = RopeTemplatePath;
    };

    PlayerShootController() = default;
    explicit PlayerShootController(Links links) : links(std::move(links)) {}
    void SetLinks(Links value) { links = std::move(value); }

    bool CanShoot() const { return canShoot; }
    void SetCanShoot(bool value) { canShoot = value; }

    /// The tutorial of levels 1 and 2 (the level controller hands it over).
    void Initialize(TutorialManager* tutorialManager);
    TutorialManager* GetTutorialManager() const;
    /// Tutorial report of an end: the tag of what it hooked, "" when it flew out without hooking.
    void Hit(std::string_view tag);
    /// Shoots the special rope in force, or the ordinary one.
    void CheckRope();
    /// Debug switch to special rope `data.Rope` (from 1); other values change nothing.
    void ActivateSpecialRope(const vantrel::SpecialRopeSetEvent& data);
    void GameStateChange(vantrel::GameState gameState);

    /// The rope whose second end has not been fired yet, or null.
    RopeController* CurrentRope() const;
    const std::string& CurrentRopeTemplate() const { return currentRopeTemplate; }
    int ShootCount() const { return shootCount; }
    bool WaitHit() const { return waitHit; }
    engine::Node* SpawnTarget() const;
    engine::Node* RootForRopes() const;
    /// The node of the platform the player stands on (its things are the ones a rope can hook), or null.
    engine::Node* CurrentPlatform() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    /// Where a tap aims and whether it is the tap the tutorial waits for.
    struct Aim
    {
        engine::Vec3 direction{0.0f, 0.0f, 1.0f};
        bool qualifies = false;
    };

    /// The main camera, looked up once.
    engine::Camera* AimCamera();
    /// Where a tap at `screenPoint` aims and whether it is the tap the tutorial waits for; changes nothing.
    Aim AimAt(const engine::Camera* camera, engine::Vec2 screenPoint) const;
    /// The tap the tutorial waited for: its end's report is awaited and the step counted.
    void TakeTutorialStep();
    void Fire(engine::Vec3 direction);
    void WarmUp();
    void DestroyCurrentRope();
    engine::Vec3 LaunchPosition() const;
    void ResetTutorial();

    Links links;
    std::string currentRopeTemplate = RopeTemplatePath;
    engine::Ref<RopeController> currentRope;
    engine::Ref<TutorialManager> tutorialManager;
    engine::Ref<engine::Camera> myCamera;
    bool canShoot = false;
    int shootCount = 0;
    bool waitHit = false;
};

} // namespace game
