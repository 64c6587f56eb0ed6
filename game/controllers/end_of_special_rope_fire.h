#pragma once

#include "game/controllers/end_of_rope_controller.h"

namespace game
{

/// The end of the fire rope: it hooks in a burst of embers and sets a robot it takes hold of on fire.
class EndOfSpecialRopeFire final : public EndOfRopeController
{
public:
    using EndOfRopeController::EndOfRopeController;

    void ActivateHitTarget(int damage) override;

protected:
    void ShowHitVFX(engine::Vec3 position) override;
};

} // namespace game
