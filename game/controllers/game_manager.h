#pragma once

#include "engine/core/component.h"
#include "engine/core/multicast.h"
#include "engine/core/ref.h"
#include "engine/time/routine.h"
#include "game/data/location_data.h"
#include "game/data/location_type.h"

namespace engine
{
class Node;
}

namespace game
{

class LocationManager;
class PlayerMoveController;
class PlayerShootController;

/// The controller of one level attempt: places the current location when the scene starts, counts the
/// enemies and their deaths, and runs the play-time tick and the progress snapshot. The attempt's counters
/// are class-wide, valid for the scene that is loaded; a new scene's controller resets them.
class GameManager : public engine::Component
{
public:
    GameManager(engine::Ref<PlayerMoveController> playerMoveController,
                engine::Ref<PlayerShootController> playerShootController);

    static int EnemiesCount() { return enemiesCount; }
    static int EnemiesDead() { return enemiesDead; }
    static int BossesDead() { return bossesDead; }
    static bool IsBossFightLevel() { return isBossFightLevel; }
    static const game::LocationData& LocationData() { return locationData; }
    static game::LocationType LocationType() { return locationType; }
    static bool IsFinish() { return isFinish; }
    /// Set by the end screens once the attempt's result is final; stops the progress snapshot.
    static void SetIsFinish(bool value) { isFinish = value; }

    /// Raised after every counted death (the HUD's progress bar listens).
    static inline engine::Multicast<> UpdateBar;
    /// A dying enemy raises it with whether it is a boss; bound to the current controller's EnemyDie.
    static inline engine::Multicast<bool> EnemyDieAction;
    /// Raised after a granted revive; the player, the enemies and the obstacles listen.
    static inline engine::Multicast<> ReviveAction;
    /// Shows (true) or hides the boss health panel; raised when the player reaches a living boss's platform.
    /// The latest HUD connects its handler here when it is created and lets go when it is destroyed.
    static inline engine::Multicast<bool> ActivateHpPanelAction;
    /// The boss's health, 0..1; raised by a boss when hit and with 0 when it dies.
    static inline engine::Multicast<float> UpdateHpPanelAction;

    /// The placed location, once the scene has started (null before, and after the scene is gone).
    static LocationManager* CurrentLocation();

    /// Counts one death; a boss's also starts the fireworks over the finish platform and their sound.
    void EnemyDie(bool isBoss);
    /// Starts the progress snapshot routine (the player has started the level).
    void ActivateTimerForSaveGamePlayProgress();

    /// Forgets the attempt and disconnects the notifications (registered with engine::ResetRegistry).
    static void ResetForTests();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine PlayTime();
    engine::Routine SaveGamePlayProgress();
    engine::Routine FireworksSound();

    engine::Ref<PlayerMoveController> playerMoveController;
    engine::Ref<PlayerShootController> playerShootController;
    engine::Ref<engine::Node> finishPlatform;

    static inline int enemiesCount = 0;
    static inline int enemiesDead = 0;
    static inline int bossesDead = 0;
    static inline bool isBossFightLevel = false;
    static inline game::LocationData locationData{};
    static inline game::LocationType locationType = game::LocationType::Port;
    static inline bool isFinish = false;
    static inline engine::Ref<LocationManager> currentLocation;
};

} // namespace game
