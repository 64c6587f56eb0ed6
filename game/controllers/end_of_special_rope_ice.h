#pragma once

#include "game/controllers/end_of_rope_controller.h"

namespace game
{

/// The end of the ice rope: it hooks in a puff of frost and freezes a robot it takes hold of, then hangs on to the frozen robot's main body (freezing merges its bodies into one).
class EndOfSpecialRopeIce final : public EndOfRopeController
{
public:
    using EndOfRopeController::EndOfRopeController;

    void ActivateHitTarget(int damage) override;

protected:
    void ShowHitVFX(engine::Vec3 position) override;
};

} // namespace game
