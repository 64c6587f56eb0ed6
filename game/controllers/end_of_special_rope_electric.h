#pragma once

#include "game/controllers/end_of_rope_controller.h"

namespace game
{

/// The end of the electric rope: it hooks in a shower of sparks and electrifies a robot it takes hold of.
class EndOfSpecialRopeElectric final : public EndOfRopeController
{
public:
    using EndOfRopeController::EndOfRopeController;

    void ActivateHitTarget(int damage) override;

protected:
    void ShowHitVFX(engine::Vec3 position) override;
};

} // namespace game
