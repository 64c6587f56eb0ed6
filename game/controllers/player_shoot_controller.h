#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game
{

class TutorialManager;

/// Turns taps into rope shots while shooting is allowed (the player controller switches it).
class PlayerShootController : public engine::Component
{
public:
    bool CanShoot() const { return canShoot; }
    void SetCanShoot(bool value) { canShoot = value; }

    /// The tutorial of levels 1 and 2 (null elsewhere).
    TutorialManager* GetTutorialManager() const;
    void SetTutorialManager(TutorialManager* value);

private:
    bool canShoot = false;
    engine::Ref<TutorialManager> tutorialManager;
};

} // namespace game
