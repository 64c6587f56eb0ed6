#pragma once

#include "game/controllers/rope_controller.h"

namespace game
{

/// The ice rope: its first end freezes the robot it strikes; each end freezes the robot it holds when the rope
/// completes, and a frozen robot shatters on a hard hit.
class SpecialRopeIce final : public RopeController
{
public:
    using RopeController::RopeController;

    void CheckIfCanActivateEndsOfRope(ActiveObject* activeObject) override;
};

} // namespace game
